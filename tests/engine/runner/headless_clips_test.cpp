// Headless runs make no sound, yet sources time their clips by the synthesised clips' lengths.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/clip_catalog.h"
#include "engine/render/procedural/default_materials.h"
#include "engine/runner/runner.h"
#include "tests/engine/scene/content_fixture.h"

namespace engine {
namespace {

class HeadlessClipsTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    DataFolders::SetContentFolder({});  // the game's own content: Level 1 and the player template
    AudioClips::Clear();
    RegisterDefaultMaterials();  // Level 1 names the game's looks; a test before may have emptied them
  }
  void TearDown() override {
    AudioClips::Clear();
    ContentFixture::TearDown();
  }
};

TEST_F(HeadlessClipsTest, APlayerFootstepPlaysForItsLengthWithNoSamples) {
  auto player = ContentFiles::ReadJson("templates/player.json");
  ASSERT_TRUE(player);
  std::string step;
  for (auto& c : (*player)["components"])
    if (c.contains("m_FootstepSounds")) step = c["m_FootstepSounds"][0].get<std::string>();
  const ClipRecipe* recipe = FindClipRecipe(step);
  ASSERT_NE(recipe, nullptr) << step;
  // The first half of the clip still plays, the moment after its end it is over.
  std::ostringstream script;
  script << "load \"Level 1\"\nwait 0.2\n"
         << "set Player.AudioSource.clip \"" << step << "\"\n"
         << "call Player.AudioSource.Play\n"
         << "wait " << recipe->seconds * 0.5f << "\n"
         << "call Player.AudioSource.isPlaying\n"
         << "wait " << recipe->seconds * 0.5f + 0.05f << "\n"
         << "call Player.AudioSource.isPlaying\n";
  std::ostringstream out, err;
  ASSERT_EQ(RunScriptText("clips.txt", script.str(), {}, out, err), 0) << out.str() << err.str();
  std::string printed = out.str();
  size_t playing = printed.find("isPlaying = true"), over = printed.find("isPlaying = false");
  EXPECT_NE(playing, std::string::npos) << printed;
  EXPECT_NE(over, std::string::npos) << printed;
  EXPECT_LT(playing, over) << printed;
  const AudioClip* clip = AudioClips::Find(step);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length, recipe->seconds, 1e-3f);
  EXPECT_TRUE(clip->samples.empty());
  EXPECT_GE(AudioClips::Names().size(), ClipCatalog().size());
  EXPECT_FALSE(Log::Contains("is not registered"));
}

}  // namespace
}  // namespace engine
