// Phantom footsteps through the pool, the ambience volume, and the fades' timings.
#include "atmosphere/footsteps.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/world.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace {

// Drives the sound components frame by frame and judges them by pool objects, captured log lines,
// volumes and elapsed time. Playing, waiting and fading advance with the world's frames, so
// durations are counted in steps of 0.02 s and no real time is waited for. The fixture must
// register the clips before a test names one, and it clears the log capture because several tests
// count messages by their exact text. The fade tests build on the same fixture and add a looping
// source.
constexpr float kFrame = 0.02f;

class FootstepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Log::ClearCapture();
    // A fixed seed makes random draws the same from run to run.
    engine::Random::InitState(3);
    engine::SynthesizedClips::RegisterAll({.samples = false});
  }
  void TearDown() override { engine::World::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
  // The added half rounds to the nearest frame; a quotient just under a whole number would
  // otherwise lose one.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // A pooled object is active while its sound plays and inactive when free, so the active ones are
  // the busy ones. Empty references are skipped.
  static int Busy(const FootStepAuto* f) {
    int n = 0;
    for (const auto& r : f->soundObjectPool) n += r && Live(r).activeSelf();
    return n;
  }
};

struct PoolCase {
  int poolSize;
  int mostBusy;
  int skipped;  // in 30 seconds: six sounds
};

class PoolTest : public FootstepsTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolTest, LongSoundsOverlapUntilThePoolRunsOut) {
  engine::GameObject* go = engine::GameObject::Create("Phantom");
  go->transform().SetPosition({3, 0, 4});
  auto* steps = go->AddComponent<FootStepAuto>();
  steps->sounds = {engine::AudioClipRef{"drone_office"}};  // 12 s
  steps->poolSize = GetParam().poolSize;
  Frames(1);
  ASSERT_EQ(steps->soundObjectPool.size(), static_cast<size_t>(GetParam().poolSize));
  EXPECT_EQ(Busy(steps), 0);
  int most = 0;
  // 1510 frames are 30.2 s, just enough to take in the sixth sound at 30 s.
  for (int i = 0; i < 1510; ++i) {
    Frames(1);
    most = std::max(most, Busy(steps));
  }
  EXPECT_EQ(most, GetParam().mostBusy);
  int skipped = 0;
  for (const auto& e : engine::Log::Captured()) skipped += e.text == "No available object in pool.";
  EXPECT_EQ(skipped, GetParam().skipped);
  engine::GameObject* used = steps->soundObjectPool[0].Get();
  EXPECT_EQ(used->name, "PooledSoundObject");
  EXPECT_EQ(used->transform().position(), (engine::Vec3{3, 0, 4}));
  EXPECT_FLOAT_EQ(used->GetComponent<engine::AudioSource>()->maxDistance, 50);
}

// Sounds at 5, 10, 15, 20, 25, 30 s, each busy 12 s.
INSTANTIATE_TEST_SUITE_P(Pools, PoolTest, ::testing::Values(PoolCase{10, 3, 0}, PoolCase{2, 2, 2}));

TEST_F(FootstepsTest, NoSoundsIsReportedEveryDelay) {
  auto* steps = engine::GameObject::Create("Phantom")->AddComponent<FootStepAuto>();
  steps->playDelay = 1;
  Frames(1);
  // The warnings fall at 1, 2 and 3 s; the extra 0.1 s keeps the third off the edge. Three of them
  // show that the loop goes on after finding nothing to play.
  Seconds(3.1f);
  int warnings = 0;
  for (const auto& e : engine::Log::Captured()) warnings += e.text == "Sound array is empty or null.";
  EXPECT_EQ(warnings, 3);
}

TEST_F(FootstepsTest, TheAmbienceStartsOnceForThePlayer) {
  engine::GameObject* ambience = engine::GameObject::Create("Ambience");
  ambience->SetActive(false);
  engine::GameObject* volume = engine::GameObject::Create("Volume");
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  auto* trigger = volume->AddComponent<AmbienceTrigger>();
  trigger->toActivateAmbience = ambience;
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  // The handler is called directly, without physics. An untagged visitor must not use up the
  // trigger, or the player would later find it disabled.
  trigger->OnTriggerEnter(crate->AddComponent<engine::BoxCollider>());
  EXPECT_FALSE(ambience->activeSelf());
  EXPECT_TRUE(box->enabled());
  engine::GameObject* player = engine::GameObject::Create("Player");
  player->tag = "Player";
  trigger->OnTriggerEnter(player->AddComponent<engine::BoxCollider>());
  EXPECT_TRUE(ambience->activeSelf());
  EXPECT_FALSE(box->enabled()) << "spent after its first activation";
}

class FadeTest : public FootstepsTest {
 protected:
  void SetUp() override {
    FootstepsTest::SetUp();
    source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    source->clip = {"chase_music"};
    // Looping keeps the clip's own length from ending playback during a fade.
    source->loop = true;
  }
  // Seconds until the fade's sequence ends.
  float Run(engine::Task fade) {
    engine::Coroutine c = source->StartCoroutine(std::move(fade));
    int frames = 0;
    // The cap of 5000 frames, 100 s, turns a fade that never ends into a failed check instead of a
    // hang.
    while (c.IsRunning() && frames < 5000) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) * kFrame;
  }
  engine::AudioSource* source = nullptr;
};

TEST_F(FadeTest, FadingInTakesMaxVolumeOverAFifthTimesItsTime) {
  // The volume climbs 0.2 / 2 = 0.1 a second, so reaching 1 takes 10 s and reaching 0.5 takes 5 s.
  EXPECT_NEAR(Run(AudioFadeScript::FadeIn(source, 2, 1)), 10, 0.05f);
  EXPECT_FLOAT_EQ(source->volume, 1);
  EXPECT_TRUE(source->isPlaying());
  source->volume = 0;
  EXPECT_NEAR(Run(AudioFadeScript::FadeIn(source, 2, 0.5f)), 5, 0.05f);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  // Volume stops at 1, so a fade waiting to read 3 would never finish.
  EXPECT_LT(Run(AudioFadeScript::FadeIn(source, 2, 3)), 11) << "a target above full volume ends at full volume";
  EXPECT_FLOAT_EQ(source->volume, 1);
}

TEST_F(FadeTest, FadingOutStopsTheSourceAndRestoresItsVolume) {
  source->volume = 0.8f;
  source->Play();
  EXPECT_NEAR(Run(AudioFadeScript::FadeOut(source, 2)), 2, 0.05f);
  EXPECT_FALSE(source->isPlaying());
  // The old volume comes back after the stop, so the next Play is not silent.
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

TEST_F(FadeTest, FadingDownToAVolumeKeepsPlaying) {
  source->volume = 0.8f;
  source->Play();
  // The rate comes from the starting volume, 0.8 / 2 = 0.4 a second, so the drop of 0.6 takes 1.5
  // s.
  EXPECT_NEAR(Run(AudioFadeScript::FadeOutToVolume(source, 2, 0.2f)), 1.5f, 0.05f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
}

}  // namespace
