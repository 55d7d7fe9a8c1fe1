/*
 * Checks how AudioSource keeps its own clock and drives a backend. Each fixture test has one
 * object with a listener and a source, sets a clip and steps the world in frames of 1/60 s, then
 * compares the source's time and state with what a recording backend was told. The clips have a
 * length but no samples, so the results rest on time alone. The world, the clip registry, the
 * captured log, the listener's statics and the current backend are shared by the whole process, so
 * SetUp puts them into a known state before each fixture test.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// Records what the device is told.
class RecordingBackend : public NullAudioBackend {
 public:
  // Counts the call, then lets the null backend keep the voice, so LiveVoices and Voice go on
  // working beside the counters.
  VoiceId StartVoice(const VoiceParams& p) override {
    ++starts;
    return NullAudioBackend::StartVoice(p);
  }
  void StopVoice(VoiceId id) override {
    ++stops;
    NullAudioBackend::StopVoice(id);
  }
  // Only counted, not passed on: a pause goes to one counter and a resume to the other.
  void PauseVoice(VoiceId id, bool paused) override { paused ? ++pauses : ++resumes; }
  int starts = 0, stops = 0, pauses = 0, resumes = 0;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Log::ClearCapture();
    AudioListener::volume = 1.f;
    AudioListener::pause = false;
    // Set before the source is added, so every voice the source starts lands in the recording
    // backend.
    AudioSystem::Get().SetBackend(&backend);
    AudioClips::Clear();
    // Lengths are in seconds: at 60 frames a second Scream lasts 60 frames and Step 15.
    AudioClips::Register("Scream", 1.f);
    AudioClips::Register("Step", 0.25f);
    go = GameObject::Create("Monster");
    go->AddComponent<AudioListener>();
    src = go->AddComponent<AudioSource>();
  }
  void TearDown() override {
    // The backend is a member of the fixture and dies with it, so the system has to let go of the
    // pointer here.
    AudioSystem::Get().SetBackend(nullptr);
    // The listener is process-wide: a paused one would hold the sounds of the tests that follow.
    AudioListener::pause = false;
    AudioListener::volume = 1.f;
  }
  // Fixed steps let frame counts stand for time: 15 frames are 0.25 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(1 / 60.f);
  }
  static int CountObjects(const std::string& name) {
    int n = 0;
    World::Get().ForEachObject([&](GameObject* g) { n += g->name == name; });
    return n;
  }
  RecordingBackend backend;
  GameObject* go = nullptr;
  AudioSource* src = nullptr;
};

// For the 1 s clip, frames = 60 / pitch: pitch 2 gives 30, pitch 0.5 gives 120.
struct PitchCase {
  float pitch;
  int frames;  // at 60 frames a second, the frame on which a 1 s clip ends
};
class AudioPitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitchTest, PlaysForTheClipLengthOverThePitch) {
  src->clip = {"Scream"};
  src->pitch = GetParam().pitch;
  src->Play();
  // Stops one frame short of the end, so the test pins the very frame on which the clip ends, not
  // just an upper bound.
  Frames(GetParam().frames - 1);
  EXPECT_TRUE(src->isPlaying());
  Frames(1);
  EXPECT_FALSE(src->isPlaying());
  // Running out rewinds time to 0 and releases the voice, without a call to Stop.
  EXPECT_FLOAT_EQ(src->time, 0);
  EXPECT_EQ(backend.LiveVoices(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioPitchTest,
                         ::testing::Values(PitchCase{1, 60}, PitchCase{2, 30}, PitchCase{0.5f, 120}));

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsTime) {
  src->clip = {"Step"};
  src->loop = true;
  src->Play();
  // 100 frames are about 1.67 s, more than six rounds of the 0.25 s clip. The single start shows
  // that wrapping does not start a new voice.
  Frames(100);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_LT(src->time, 0.25f);
  EXPECT_EQ(backend.starts, 1);
}

TEST_F(AudioSourceTest, PlaysOnInRealTimeWhileTheGameIsPaused) {
  src->clip = {"Scream"};
  src->Play();
  // Scale 0 freezes game time, yet 30 frames still move the source by 0.5 s.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(src->time, 0.5f, 1e-4);
  Frames(30);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayResumesTheSameClip) {
  src->clip = {"Scream"};
  src->Play();
  Frames(15);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  // Longer than the 45 frames the clip has left: if time ran on, it would end here instead of
  // staying at 15 / 60 = 0.25 s.
  Frames(60);
  EXPECT_NEAR(src->time, 0.25f, 1e-4);
  EXPECT_EQ(backend.pauses, 1);
  src->Play();  // same clip: resumes
  EXPECT_TRUE(src->isPlaying());
  Frames(15);
  EXPECT_NEAR(src->time, 0.5f, 1e-4);
  EXPECT_EQ(backend.resumes, 1);

  src->Pause();
  // If the held position were kept, Play would go on from 0.5 s, past the end of the 0.25 s clip.
  src->clip = {"Step"};
  src->Play();  // another clip: starts from the beginning
  EXPECT_FLOAT_EQ(src->time, 0);
  Frames(15);
  EXPECT_FALSE(src->isPlaying()) << "the 0.25 s step has ended";
}

TEST_F(AudioSourceTest, StopEndsEverythingAndRewinds) {
  src->clip = {"Scream"};
  src->Play();
  src->PlayOneShot({"Step"});
  Frames(5);
  // The clip and the one-shot hold a voice each, and Stop has to end both.
  ASSERT_EQ(backend.LiveVoices(), 2u);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time, 0);
  EXPECT_EQ(backend.LiveVoices(), 0u);
}

TEST_F(AudioSourceTest, UnregisteredOrMissingClipsDoNotPlay) {
  src->clip = {"Nope"};
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(Log::Contains("clip 'Nope' is not registered"));
  // A clip with no name is refused with a message of its own, apart from the one for an unknown
  // name.
  src->PlayOneShot({});
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(Log::Contains("PlayOneShot with no clip"));
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
  src->clip = {"Scream"};
  src->PlayOneShot({"Step"}, 0.5f);
  src->PlayOneShot({"Step"});
  // One-shots count as playing, although the clip itself was set but never started.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip.name, "Scream");
  Frames(1);
  ASSERT_EQ(backend.LiveVoices(), 2u);
  // Relies on ids running from 1 in a fresh backend. Comparing the sum, 0.5 + 1, keeps the test
  // free of the order in which the two voices reach the device.
  float v0 = backend.Voice(1)->volume, v1 = backend.Voice(2)->volume;
  EXPECT_FLOAT_EQ(v0 + v1, 1.5f);
  // 16 frames in all, one more than Step lasts.
  Frames(15);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakeStartsAgain) {
  src->clip = {"Scream"};
  src->playOnAwake = true;
  src->Play();
  Frames(5);
  // Ends the voice instead of holding it, so switching on again begins at 0 and not at 5 / 60 s.
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(backend.LiveVoices(), 0u);
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time, 0);
}

TEST_F(AudioSourceTest, SettingsClampToTheirRanges) {
  // Each write clamps, whether a plain assignment or a compound one.
  src->volume = 1.5f;
  EXPECT_FLOAT_EQ(src->volume, 1);
  src->volume = -0.2f;
  EXPECT_FLOAT_EQ(src->volume, 0);
  src->volume = 0.9f;
  src->volume += 0.3f;  // a fade-in that oversteps stops at full volume
  EXPECT_FLOAT_EQ(src->volume, 1);
  src->pitch = 5;
  EXPECT_FLOAT_EQ(src->pitch, 3);
  std::string err;
  // Reads the value as scene loading would, through the type's field table: 4 has to become 1.
  ASSERT_TRUE(TypeOf<AudioSource>().FindField("spatialBlend")->read(static_cast<Component*>(src), Json(4), nullptr, err));
  EXPECT_FLOAT_EQ(src->spatialBlend, 1) << "scene values clamp as well";
}

TEST_F(AudioSourceTest, DeviceSeesVolumeMuteAndTheListener) {
  src->clip = {"Scream"};
  src->volume = 0.4f;
  src->loop = true;
  src->Play();
  Frames(2);
  EXPECT_FLOAT_EQ(backend.Voice(1)->volume, 0.4f);
  // Mute reaches the device as volume 0 on a voice that stays alive.
  src->mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(backend.Voice(1)->volume, 0);
  AudioListener::volume = 0.3f;
  Frames(1);
  EXPECT_FLOAT_EQ(backend.ListenerGain(), 0.3f);
  go->GetComponent<AudioListener>()->SetEnabled(false);
  Frames(1);
  EXPECT_FLOAT_EQ(backend.ListenerGain(), 0) << "with no listener nothing is heard";
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
  GameObject* menu = GameObject::Create("MenuMusic");
  auto* music = menu->AddComponent<AudioSource>();
  music->ignoreListenerPause = true;
  for (AudioSource* s : {src, music}) {
    // Both play before the pause is set, so only the flag can tell them apart afterwards.
    s->clip = {"Scream"};
    s->Play();
  }
  AudioListener::pause = true;
  Frames(30);
  AudioListener::pause = false;  // a process-wide flag: the tests after this one play again
  EXPECT_FLOAT_EQ(src->time, 0);
  EXPECT_NEAR(music->time, 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, PlayClipAtPointRemovesItsObjectAfterTheClip) {
  AudioSource* s = AudioSource::PlayClipAtPoint({"Scream"}, {3, 0, 1}, 0.7f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->transform().position(), (Vec3{3, 0, 1}));
  EXPECT_FLOAT_EQ(s->spatialBlend, 1);
  EXPECT_EQ(CountObjects("One shot audio"), 1);
  // The object is still there at frame 59 of the clip's 60. The two frames after that leave one to
  // spare for the removal.
  Frames(59);
  EXPECT_EQ(CountObjects("One shot audio"), 1);
  Frames(2);
  EXPECT_EQ(CountObjects("One shot audio"), 0);
  EXPECT_EQ(AudioSource::PlayClipAtPoint({"Nope"}, {}, 1), nullptr);
  EXPECT_EQ(CountObjects("One shot audio"), 0);
}

TEST_F(AudioSourceTest, AnotherBackendTakesOverPlayingVoices) {
  src->clip = {"Scream"};
  src->loop = true;
  src->Play();
  Frames(3);
  RecordingBackend other;
  // The old backend loses its voices at the switch itself; the new one gets its voice on the next
  // frame.
  AudioSystem::Get().SetBackend(&other);
  EXPECT_EQ(backend.LiveVoices(), 0u);
  EXPECT_TRUE(src->isPlaying());
  Frames(1);
  EXPECT_EQ(other.LiveVoices(), 1u);
  // The other backend is a local that is destroyed before TearDown runs, so the system must stop
  // pointing at it first.
  AudioSystem::Get().SetBackend(&backend);
}

TEST(AudioClipsTest, RegistryRefusesBadClipsAndBadDefinitionLists) {
  // Runs without the fixture, so it empties the shared registry itself.
  AudioClips::Clear();
  EXPECT_FALSE(AudioClips::Register("Bad", -1));
  EXPECT_EQ(AudioClips::Find("Bad"), nullptr);
  std::string err;
  // The second entry has no length, and the error has to name its index, 1.
  EXPECT_FALSE(AudioClips::LoadDefinitions(Json::parse(R"([{"name": "A", "length": 1}, {"name": "B"}])"), err));
  EXPECT_NE(err.find("[1]"), std::string::npos);
  EXPECT_EQ(AudioClips::Find("A"), nullptr) << "a bad list registers nothing";
  ASSERT_TRUE(AudioClips::LoadDefinitions(Json::parse(R"([{"name": "A", "length": 1.5}])"), err));
  EXPECT_FLOAT_EQ(AudioClips::Length({"A"}), 1.5f);
}

}  // namespace
