/*
 * Plays sounds around a listener and checks which caption line appears. Each test starts a source,
 * runs two frames and reads the line through Shown, which gives an empty string while the line is
 * hidden. The sound's clip picks a term, and the source's place relative to the listener's facing
 * picks the template wrapped around it. The fixture writes the terms, registers the clips and
 * switches captions on, so a test changes only the part it is about.
 */
#include "atmosphere/sound_captions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/packages/localization_terms.h"
#include "engine/store/preference_store.h"
#include "tests/engine/scene/content_fixture.h"

using engine::GameObject;
using engine::PreferenceStore;
using engine::Vec3;

namespace {

// A player at the origin facing +z, his ears on his head, and the caption line of the template.
class SoundCaptionsTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::LocalizationTerms::Reset();
    // The {0} in the side templates is where the sound's own word goes: "Door" in "{0} (left)"
    // becomes "Door (left)".
    Write("terms/English.json", R"j({"CaptionDoor": "Door", "CaptionSteps": "Footsteps", "CaptionBite": "Bite",
      "CaptionLeft": "{0} (left)", "CaptionRight": "{0} (right)", "CaptionBehind": "{0} (behind)", "CaptionAhead": "{0} (ahead)"})j");
    Write("terms/German.json", R"j({"CaptionDoor": "Tür", "CaptionAhead": "{0} (vor dir)"})j");
    // The hum is registered as a clip but missing from the caption list below, which gives the
    // case of a sound without a caption.
    for (const char* clip : {"door_open", "step_carpet_1", "bite", "hum_fluorescent"}) engine::AudioClips::Register(clip, 1.f);
    player_ = GameObject::Create("Player");
    GameObject* head = GameObject::Create("Head");
    head->transform().SetParent(&player_->transform());
    head->transform().SetLocalPosition({0, 1.6f, 0});
    head->AddComponent<engine::AudioListener>();
    GameObject* canvas = GameObject::Create("Captions");
    line_ = GameObject::Create("CaptionLine");
    line_->transform().SetParent(&canvas->transform());
    captions_ = canvas->AddComponent<SoundCaptions>();
    captions_->captionLine = line_;
    captions_->captionText = line_->AddComponent<engine::Text>();
    captions_->captions = {Caption("door_open", "CaptionDoor"), Caption("step_carpet_1", "CaptionSteps", true),
                           Caption("bite", "CaptionBite")};
    // Needed because captions count as off while the key has not been stored.
    PreferenceStore::SetInt("Captions", 1);
  }
  // Terms and clips are global, so they are emptied here before the base fixture cleans up its own
  // part.
  void TearDown() override {
    engine::LocalizationTerms::Reset();
    engine::AudioClips::Clear();
    ContentFixture::TearDown();
  }
  static SoundCaption Caption(const char* clip, const char* term, bool notFromListener = false) {
    SoundCaption c;
    c.clip = clip;
    c.term = term;
    c.notFromListener = notFromListener;
    return c;
  }
  static void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(dt);
  }
  // A sound source at a point (world), playing once; spatial unless told otherwise.
  static engine::AudioSource* Play(const char* clip, Vec3 at, float spatialBlend = 1, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Source");
    if (parent) go->transform().SetParent(&parent->transform());
    // Set after the parent, so that the point is a world position even for a source under the
    // player.
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = spatialBlend;
    s->clip = engine::AudioClipRef{clip};
    s->Play();
    return s;
  }
  // The text may outlast the line, so a hidden line counts as showing nothing whatever its text
  // holds.
  std::string Shown() const { return line_->activeSelf() ? captions_->captionText.Get()->text : ""; }

  GameObject* player_ = nullptr;
  GameObject* line_ = nullptr;
  SoundCaptions* captions_ = nullptr;
};

struct HeardCase {
  const char* clip;
  Vec3 at;
  float spatialBlend;
  const char* line;
};

class CaptionLine : public SoundCaptionsTest, public ::testing::WithParamInterface<HeardCase> {};

TEST_P(CaptionLine, NamesTheSoundAndItsSide) {
  const HeardCase& c = GetParam();
  Play(c.clip, c.at, c.spatialBlend);
  Frames(2);
  EXPECT_EQ(Shown(), c.line);
}

// The larger horizontal offset decides the side: (6, 0, -4) is partly behind but reads as right,
// and (1, 0, -6) reads as behind.
INSTANTIATE_TEST_SUITE_P(
    Sounds, CaptionLine,
    ::testing::Values(HeardCase{"door_open", {0.5f, 1.6f, 6}, 1, "Door (ahead)"},
                      HeardCase{"step_carpet_1", {1, 0, -6}, 1, "Footsteps (behind)"},
                      HeardCase{"step_carpet_1", {-6, 0, 1}, 1, "Footsteps (left)"},
                      HeardCase{"door_open", {6, 0, -4}, 1, "Door (right)"},
                      HeardCase{"bite", {0, 1.6f, 0.2f}, 1, "Bite"},      // at the head: no side
                      HeardCase{"bite", {9, 0, 9}, 0, "Bite"},            // not placed in the world
                      HeardCase{"hum_fluorescent", {0, 0, 3}, 1, ""}));   // carries no caption

TEST_F(SoundCaptionsTest, TheSideTurnsWithTheListener) {
  // The sound stays at +z while the player turns by 90 degrees, so what was ahead is now on his
  // left.
  player_->transform().SetRotation(engine::Quat::Euler(0, 90, 0));  // now facing +x
  Play("door_open", {0, 1.6f, 6}, 1);
  Frames(2);
  EXPECT_EQ(Shown(), "Door (left)");
}

TEST_F(SoundCaptionsTest, ThePlayersOwnStepsAreNotCaptioned) {
  // The source hangs under the player, and the steps caption is the one marked notFromListener.
  // The same clip from a free source is captioned in the cases above.
  Play("step_carpet_1", {0, 0, -1}, 1, player_);
  Frames(2);
  EXPECT_EQ(Shown(), "");
}

TEST_F(SoundCaptionsTest, TheLineGoesAfterItsTimeAndAtOnceWhenSwitchedOff) {
  Play("door_open", {0, 0, 6});
  Frames(2);
  // At 60 frames a second these 150 frames are 2.5 s; the 40 after them bring it to about 3.2 s,
  // so the line must go somewhere between.
  Frames(2 * 60 + 30);  // 2.5 s more: still there
  EXPECT_EQ(Shown(), "Door (ahead)");
  Frames(40);
  EXPECT_EQ(Shown(), "");
  Play("door_open", {0, 0, 6});
  Frames(2);
  ASSERT_EQ(Shown(), "Door (ahead)");
  PreferenceStore::SetInt("Captions", 0);
  // One frame is enough: switching off does not wait for the line's remaining time.
  Frames(1);
  EXPECT_EQ(Shown(), "");
}

TEST_F(SoundCaptionsTest, NothingIsShownWhileCaptionsAreOff) {
  // The first round deletes the key that SetUp stored, the second stores a zero; both must keep
  // the line hidden.
  for (bool stored : {false, true}) {
    if (stored) PreferenceStore::SetInt("Captions", 0);
    else PreferenceStore::DeleteKey("Captions");
    Play("door_open", {0, 0, 6});
    Frames(2);
    EXPECT_EQ(Shown(), "") << (stored ? "switched off" : "never set");
  }
}

TEST_F(SoundCaptionsTest, TheLineIsInTheChosenLanguage) {
  engine::LocalizationTerms::SetCurrentLanguage("German");
  Play("door_open", {0, 0, 6});
  Frames(2);
  // Both the word and the template around it come from the German terms.
  EXPECT_EQ(Shown(), "Tür (vor dir)");
}

}  // namespace
