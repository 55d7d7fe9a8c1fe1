/*
 * Drives OpenALBackend against a fake OpenAL that keeps sources, buffers and listener values in
 * memory, where the tests read back what the backend set. Voices are bound to a limited pool of
 * sources, so a voice can be live without a source and gain one later; much of the code here
 * checks who holds a source and when. A test sets the configure hook if it needs one, calls Make,
 * then starts, updates, pauses or stops voices and looks up the source behind a voice id. Clip
 * samples come from the process-wide registry, which SetUp fills.
 */
#include "engine/audio/openal/openal_backend.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "tests/engine/audio/openal/fake_al.h"

using namespace engine;
using engine::test::FakeAl;

namespace {

class OpenALBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioClips::Clear();
    Log::ClearCapture();
    // A sawtooth that repeats every 100 samples: sample 0 is -0.5, sample 50 is 0 and the last,
    // 44099, is 0.49. As first and last differ, a reversed copy can be told from a forward one.
    std::vector<float> ramp(44100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 100) / 100.f - 0.5f;
    AudioClips::Register("tone", 1.f, ramp);
    AudioClips::Register("short", 0.1f, std::vector<float>(4410, 0.25f));
    // Has a length but no samples, so there is nothing to upload for it.
    AudioClips::Register("lengthonly", 2.f);
  }
  void TearDown() override { AudioClips::Clear(); }

  // The backend takes ownership of the fake, and al is only a borrowed pointer to it. Calling Make
  // again destroys the earlier fake, so references into its sources and buffers must not be kept
  // across calls.
  void Make(int limit = OpenALBackend::kDefaultSourceLimit) {
    auto fake = std::make_unique<FakeAl>();
    al = fake.get();
    configure(*al);
    backend = std::make_unique<OpenALBackend>(std::move(fake), limit);
  }
  static VoiceParams Voice(const char* clip, float volume = 1, Vec3 at = {}, float blend = 0) {
    VoiceParams p;
    p.clip = clip;
    p.volume = volume;
    p.position = at;
    p.spatialBlend = blend;
    return p;
  }
  // Meant for a voice that holds a source. The backend gives 0 for one that does not, so tests
  // check for that first where it is in doubt.
  FakeAl::Source& SourceOf(VoiceId id) { return al->S(backend->SourceOf(id)); }

  // Runs on the new fake before the backend is built around it, so a test must set it before Make.
  std::function<void(FakeAl&)> configure = [](FakeAl&) {};
  FakeAl* al = nullptr;
  std::unique_ptr<OpenALBackend> backend;
};

TEST_F(OpenALBackendTest, UploadsEachClipOnceAsMono16) {
  Make();
  // Two voices of one clip share a single buffer, while each plays it through a source of its own.
  VoiceId a = backend->StartVoice(Voice("tone")), b = backend->StartVoice(Voice("tone"));
  ASSERT_EQ(al->buffers.size(), 1u);
  const FakeAl::Buffer& buf = al->buffers.begin()->second;
  EXPECT_EQ(buf.frequency, 44100);
  ASSERT_EQ(buf.pcm.size(), 44100u);
  EXPECT_EQ(buf.pcm[0], -16384);  // -0.5 * 32767, rounded
  EXPECT_EQ(buf.pcm[50], 0);
  int id = static_cast<int>(al->buffers.begin()->first);
  EXPECT_EQ(SourceOf(a).i[AL_BUFFER], id);
  EXPECT_EQ(SourceOf(b).i[AL_BUFFER], id);
  EXPECT_EQ(SourceOf(a).state, AL_PLAYING);
}

TEST_F(OpenALBackendTest, HandsTheVoicesParametersToItsSource) {
  Make();
  VoiceParams p = Voice("tone", 0.7f, {1, 2, 3}, 1);
  p.pitch = 1.5f;
  p.loop = true;
  p.time = 0.25f;
  p.minDistance = 2;
  p.maxDistance = 40;
  p.rolloff = AudioRolloffMode::Linear;
  FakeAl::Source& s = SourceOf(backend->StartVoice(p));
  EXPECT_FLOAT_EQ(s.f[AL_GAIN], 0.7f);
  EXPECT_FLOAT_EQ(s.f[AL_PITCH], 1.5f);
  EXPECT_EQ(s.i[AL_LOOPING], AL_TRUE);
  EXPECT_FLOAT_EQ(s.f[AL_SEC_OFFSET], 0.25f);
  // With blend 1 the position is a place in the world, not an offset from the listener.
  EXPECT_EQ(s.i[AL_SOURCE_RELATIVE], AL_FALSE);
  // Z changes sign on the way: the world's forward is +z, while OpenAL is right-handed and looks
  // along -z.
  EXPECT_EQ(s.v[AL_POSITION], (Vec3{1, 2, -3}));
  EXPECT_EQ(s.i[AL_DISTANCE_MODEL], AL_LINEAR_DISTANCE_CLAMPED);
  EXPECT_FLOAT_EQ(s.f[AL_REFERENCE_DISTANCE], 2);
  EXPECT_FLOAT_EQ(s.f[AL_MAX_DISTANCE], 40);
  EXPECT_FLOAT_EQ(s.f[AL_ROLLOFF_FACTOR], 1);
}

TEST_F(OpenALBackendTest, UpdatesFollowTheSourceAndTheListener) {
  Make();
  VoiceParams p = Voice("tone", 1, {0, 0, 5}, 1);
  VoiceId id = backend->StartVoice(p);
  p.position = {3, 0, 5};
  p.volume = 0.2f;
  // About one frame of progress, too small a step to be taken for a jump. The one offset counted
  // below is the one StartVoice set.
  p.time = 0.02f;
  backend->UpdateVoice(id, p);
  EXPECT_EQ(SourceOf(id).v[AL_POSITION], (Vec3{3, 0, -5}));
  EXPECT_FLOAT_EQ(SourceOf(id).f[AL_GAIN], 0.2f);
  EXPECT_EQ(SourceOf(id).offsetSets, 1);  // time moving on is no seek

  // A yaw of 90 degrees turns forward from +z to +x. Flipping z does not touch that direction, so
  // the listener faces (1, 0, 0) with up still +y.
  backend->SetListener({1, 2, 3}, Quat::Euler(0, 90, 0), 0.6f);
  EXPECT_EQ(al->listenerV[AL_POSITION], (Vec3{1, 2, -3}));
  EXPECT_NEAR(al->at.x, 1, 1e-5f);  // facing the world's +x
  EXPECT_NEAR(al->at.z, 0, 1e-5f);
  EXPECT_NEAR(al->up.y, 1, 1e-5f);
  EXPECT_FLOAT_EQ(al->listenerF[AL_GAIN], 0.6f);
}

// One update from a start time to a new time, and whether the backend should move the source's
// offset for it.
struct SeekCase {
  const char* what;
  bool loop;
  float from, to;
  bool seeks;
};
class OpenALSeekTest : public OpenALBackendTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(OpenALSeekTest, MovesTheSourceOnlyWhenTheGameJumps) {
  Make();
  VoiceParams p = Voice("tone");
  p.loop = GetParam().loop;
  p.time = GetParam().from;
  VoiceId id = backend->StartVoice(p);
  p.time = GetParam().to;
  backend->UpdateVoice(id, p);
  // StartVoice sets the offset once, so an update that seeks brings the count to 2.
  EXPECT_EQ(SourceOf(id).offsetSets, GetParam().seeks ? 2 : 1);
  if (GetParam().seeks) {
    EXPECT_FLOAT_EQ(SourceOf(id).f[AL_SEC_OFFSET], GetParam().to);
  }
}

// The clip lasts 1 s. In a loop, 0.99 to 0.01 is a step of 0.02 s across the seam and no jump,
// whereas 0.6 to 0.2 would be 0.6 s forward, far more than a frame, and so counts as a seek.
INSTANTIATE_TEST_SUITE_P(Cases, OpenALSeekTest,
                         ::testing::Values(SeekCase{"frame", false, 0.1f, 0.117f, false},
                                           SeekCase{"back", false, 0.5f, 0.f, true},
                                           SeekCase{"loop_wraps", true, 0.99f, 0.01f, false},
                                           SeekCase{"loop_back", true, 0.6f, 0.2f, true}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(OpenALBackendTest, SourceLimitIsTheSmallerOfOursAndTheDevices) {
  // The default limit is not below 255, so the device's number holds here; with a limit of 16 ours
  // is the smaller.
  configure = [](FakeAl& f) { f.monoLimit = 255; };
  Make();
  EXPECT_EQ(backend->SourceLimit(), 255);
  configure = [](FakeAl& f) { f.monoLimit = 255; };
  Make(16);
  EXPECT_EQ(backend->SourceLimit(), 16);
}

TEST_F(OpenALBackendTest, StoppedVoicesGiveTheirSourceBackForReuse) {
  Make();
  VoiceId a = backend->StartVoice(Voice("tone"));
  backend->StartVoice(Voice("tone"));
  // Read before the stop, since the voice gives up its source there.
  AlId freed = backend->SourceOf(a);
  backend->StopVoice(a);
  EXPECT_EQ(al->S(freed).state, AL_STOPPED);
  EXPECT_EQ(al->S(freed).i[AL_BUFFER], 0);  // detached, or the buffer could not be deleted
  VoiceId c = backend->StartVoice(Voice("short"));
  EXPECT_EQ(backend->SourceOf(c), freed);
  // Three voices were started with two sources made: the freed one is used before a new one is
  // created.
  EXPECT_EQ(al->sources.size(), 2u);
  EXPECT_EQ(backend->SourcesInUse(), 2);
}

TEST_F(OpenALBackendTest, PlayedOutOneShotFreesItsSourceAndDoesNotReplay) {
  Make();
  VoiceParams p = Voice("short");
  VoiceId id = backend->StartVoice(p);
  AlId s = backend->SourceOf(id);
  // The test plays the device's part here and sets the state OpenAL reports when a buffer has run
  // out.
  al->S(s).state = AL_STOPPED;  // the device reached the clip's end
  // The game's clock lags the device: 0.09 and then 0.095 s are still short of the 0.1 s clip. If
  // these updates gave the voice a source again, the end of the clip would be heard twice.
  p.time = 0.09f;
  backend->UpdateVoice(id, p);
  EXPECT_EQ(backend->SourceOf(id), 0u);
  EXPECT_EQ(backend->SourcesInUse(), 0);
  p.time = 0.095f;
  backend->UpdateVoice(id, p);
  EXPECT_EQ(backend->SourceOf(id), 0u);
  EXPECT_EQ(backend->LiveVoices(), 1u);  // AudioSource still owns it until it stops it
  // Wound back by the game: it plays again from there.
  p.time = 0.f;
  backend->UpdateVoice(id, p);
  ASSERT_NE(backend->SourceOf(id), 0u);
  EXPECT_EQ(SourceOf(id).state, AL_PLAYING);
}

TEST_F(OpenALBackendTest, FullPoolStealsTheQuietestVoiceAndTheOldestAmongEquals) {
  Make(3);
  VoiceId loud = backend->StartVoice(Voice("tone", 0.9f));
  VoiceId quiet = backend->StartVoice(Voice("tone", 0.2f));
  VoiceId mid = backend->StartVoice(Voice("tone", 0.5f));
  // All three sources are taken, so the newcomer at 0.6 has to displace a voice, and 0.2 is the
  // quietest.
  VoiceId next = backend->StartVoice(Voice("tone", 0.6f));
  EXPECT_EQ(backend->SourceOf(quiet), 0u);
  EXPECT_NE(backend->SourceOf(next), 0u);
  EXPECT_NE(backend->SourceOf(loud), 0u);
  EXPECT_NE(backend->SourceOf(mid), 0u);
  EXPECT_EQ(backend->StolenCount(), 1);
  EXPECT_EQ(backend->SourcesInUse(), 3);

  // mid (0.5) is now the quietest; two at 0.5: the older goes.
  VoiceId also = backend->StartVoice(Voice("tone", 0.5f));
  // The newcomer only equals mid and still wins, so a voice need not be louder than the one it
  // displaces.
  EXPECT_EQ(backend->SourceOf(mid), 0u);
  EXPECT_NE(backend->SourceOf(also), 0u);
}

TEST_F(OpenALBackendTest, DistanceAndPauseCountAsQuiet) {
  Make(2);
  // Loud but far beyond its range (linear: silent there), and a paused one: both lose to a near voice.
  VoiceParams far = Voice("tone", 1, {0, 0, 100}, 1);
  far.rolloff = AudioRolloffMode::Linear;
  far.maxDistance = 50;
  VoiceId farId = backend->StartVoice(far);
  VoiceId paused = backend->StartVoice(Voice("tone", 1));
  backend->PauseVoice(paused, true);
  // Ranked by their plain volume of 1, the two holders would keep their sources against 0.3. They
  // rank as silent instead, so each newcomer takes one of them and b does not have to displace a.
  VoiceId a = backend->StartVoice(Voice("tone", 0.3f));
  VoiceId b = backend->StartVoice(Voice("tone", 0.3f));
  EXPECT_EQ(backend->SourceOf(farId), 0u);
  EXPECT_EQ(backend->SourceOf(paused), 0u);
  EXPECT_NE(backend->SourceOf(a), 0u);
  EXPECT_NE(backend->SourceOf(b), 0u);
}

TEST_F(OpenALBackendTest, QuieterThanEveryoneWaitsAndTakesTheNextFreeSourceWhereItHasGotTo) {
  Make(1);
  VoiceId playing = backend->StartVoice(Voice("tone", 1));
  VoiceParams p = Voice("tone", 0.1f);
  p.loop = true;
  // At 0.1 against 1 the newcomer is itself the quietest, so nothing is stolen and it lives on
  // without a source.
  VoiceId waiting = backend->StartVoice(p);
  EXPECT_EQ(backend->SourceOf(waiting), 0u);
  EXPECT_NE(backend->SourceOf(playing), 0u);
  EXPECT_EQ(backend->StolenCount(), 0);

  backend->StopVoice(playing);
  p.time = 0.4f;
  // The update finds the free source and starts the voice at 0.4 s, the point its clock has
  // reached, not at the clip's beginning.
  backend->UpdateVoice(waiting, p);
  ASSERT_NE(backend->SourceOf(waiting), 0u);
  EXPECT_FLOAT_EQ(SourceOf(waiting).f[AL_SEC_OFFSET], 0.4f);
  EXPECT_EQ(SourceOf(waiting).state, AL_PLAYING);
}

TEST_F(OpenALBackendTest, DeviceWithFewerSourcesThanAskedSetsTheLimit) {
  // The fake gives out two sources and then no more. The third voice runs into that: the limit
  // drops to 2, and at 0.9 the voice steals from one of the two at 0.5.
  configure = [](FakeAl& f) { f.deviceSources = 2; };
  Make();
  backend->StartVoice(Voice("tone", 0.5f));
  backend->StartVoice(Voice("tone", 0.5f));
  VoiceId third = backend->StartVoice(Voice("tone", 0.9f));
  EXPECT_NE(backend->SourceOf(third), 0u);
  EXPECT_EQ(backend->SourceLimit(), 2);
  EXPECT_EQ(backend->StolenCount(), 1);
}

TEST_F(OpenALBackendTest, PauseAndPitchZeroHoldTheSource) {
  Make();
  VoiceParams p = Voice("tone");
  VoiceId id = backend->StartVoice(p);
  backend->PauseVoice(id, true);
  EXPECT_EQ(SourceOf(id).state, AL_PAUSED);
  backend->PauseVoice(id, false);
  EXPECT_EQ(SourceOf(id).state, AL_PLAYING);
  // A source runs only while its voice is unpaused and its pitch is not 0. The two holds are
  // separate, so lifting one does not lift the other.
  p.pitch = 0;
  backend->UpdateVoice(id, p);
  EXPECT_EQ(SourceOf(id).state, AL_PAUSED);
  // Unpausing the voice while its pitch is 0 keeps it held.
  backend->PauseVoice(id, true);
  backend->PauseVoice(id, false);
  EXPECT_EQ(SourceOf(id).state, AL_PAUSED);
  p.pitch = 1;
  backend->UpdateVoice(id, p);
  EXPECT_EQ(SourceOf(id).state, AL_PLAYING);
}

TEST_F(OpenALBackendTest, NegativePitchPlaysTheReversedClip) {
  Make();
  VoiceParams p = Voice("tone");
  // OpenAL cannot play a buffer backward, so a reversed copy is uploaded and played at pitch 2.
  p.pitch = -2;
  p.time = 0.3f;
  VoiceId id = backend->StartVoice(p);
  const FakeAl::Buffer& buf = al->buffers.at(static_cast<AlId>(SourceOf(id).i[AL_BUFFER]));
  // 0.49 * 32767 = 16055.83, which rounds to 16056.
  EXPECT_EQ(buf.pcm.front(), 16056);  // the last sample, 0.49, first
  EXPECT_FLOAT_EQ(SourceOf(id).f[AL_PITCH], 2);
  EXPECT_FLOAT_EQ(SourceOf(id).f[AL_SEC_OFFSET], 0.3f);  // the time played, counted in the reversed copy
  // Turning forward again swaps back to the forward copy.
  p.pitch = 1;
  backend->UpdateVoice(id, p);
  // The reversed copy stays uploaded beside the forward one after the swap.
  EXPECT_EQ(al->buffers.size(), 2u);
  const FakeAl::Buffer& fwd = al->buffers.at(static_cast<AlId>(SourceOf(id).i[AL_BUFFER]));
  EXPECT_EQ(fwd.pcm.front(), -16384);
}

TEST_F(OpenALBackendTest, ClipWithoutSamplesPlaysSilentlyButIsAVoice) {
  Make();
  VoiceId id = backend->StartVoice(Voice("lengthonly"));
  EXPECT_NE(id, 0);  // 0 would make AudioSource start it again every frame
  EXPECT_EQ(backend->SourceOf(id), 0u);
  EXPECT_TRUE(al->buffers.empty());
  // Updating a voice that has no source must leave it live, since it ends only when it is stopped.
  backend->UpdateVoice(id, Voice("lengthonly"));
  EXPECT_EQ(backend->LiveVoices(), 1u);
  EXPECT_NE(backend->StartVoice(Voice("unregistered")), 0);
}

TEST_F(OpenALBackendTest, ClipRegisteredAgainIsUploadedAgain) {
  Make();
  VoiceId id = backend->StartVoice(Voice("short"));
  AlId oldBuffer = static_cast<AlId>(SourceOf(id).i[AL_BUFFER]);
  // Replaces the samples under the same name while a voice is still bound to the buffer made from
  // the old ones.
  AudioClips::Register("short", 0.1f, std::vector<float>(4410, -0.5f));
  VoiceParams p = Voice("short");
  VoiceId again = backend->StartVoice(p);
  // OpenAL refuses to delete a buffer that is attached to a source, so the first voice has to be
  // parted from its source before this can hold.
  EXPECT_EQ(al->buffers.count(oldBuffer), 0u);
  ASSERT_EQ(al->buffers.size(), 1u);
  EXPECT_EQ(al->buffers.begin()->second.pcm[0], -16384);
  EXPECT_NE(backend->SourceOf(again), 0u);
  // The voice on the old buffer lost its source with it and takes the new one on its next update.
  p.time = 0.01f;
  backend->UpdateVoice(id, p);
  EXPECT_EQ(SourceOf(id).i[AL_BUFFER], static_cast<int>(al->buffers.begin()->first));
}

TEST_F(OpenALBackendTest, WithoutADeviceItSaysSoAndTakesCallsHarmlessly) {
  configure = [](FakeAl& f) { f.openSucceeds = false; };
  Make();
  EXPECT_FALSE(backend->IsOpen());
  EXPECT_FALSE(backend->OpenError().empty());
  // Voices get ids even with no device, so the game can make the same calls with or without sound.
  // None of them creates a source.
  VoiceId id = backend->StartVoice(Voice("tone"));
  EXPECT_NE(id, 0);
  backend->UpdateVoice(id, Voice("tone"));
  backend->PauseVoice(id, true);
  backend->SetListener({}, Quat::Identity(), 1);
  backend->StopVoice(id);
  EXPECT_TRUE(al->sources.empty());
  EXPECT_EQ(al->opens, 1);  // never open, so nothing to reopen
}

TEST_F(OpenALBackendTest, DisconnectedDeviceIsReopenedAndVoicesResumeWhereTheyAre) {
  Make();
  VoiceParams p = Voice("tone");
  p.loop = true;
  VoiceId id = backend->StartVoice(p);
  VoiceId held = backend->StartVoice(Voice("tone"));
  backend->PauseVoice(held, true);
  // The backend has to remember the values of the latest update, because the voice is restarted
  // from them on the new device.
  p.time = 0.6f;
  backend->UpdateVoice(id, p);

  al->connected = false;
  // The lost connection is noticed here: this one call closes the device, opens it again and gives
  // the running voice a source.
  backend->SetListener({}, Quat::Identity(), 1);
  EXPECT_EQ(al->closes, 1);
  EXPECT_EQ(al->opens, 2);
  EXPECT_TRUE(backend->IsOpen());
  EXPECT_TRUE(Log::Contains("disconnected"));
  ASSERT_NE(backend->SourceOf(id), 0u);
  EXPECT_EQ(SourceOf(id).state, AL_PLAYING);
  EXPECT_FLOAT_EQ(SourceOf(id).f[AL_SEC_OFFSET], 0.6f);
  EXPECT_EQ(al->buffers.size(), 1u);  // uploaded again to the new device
  EXPECT_EQ(backend->SourceOf(held), 0u);  // paused: gets a source when it resumes
  // Resuming binds a source at once, without waiting for an update.
  backend->PauseVoice(held, false);
  EXPECT_EQ(SourceOf(held).state, AL_PLAYING);
}

TEST_F(OpenALBackendTest, LostDeviceIsRetriedNowAndThen) {
  Make();
  VoiceId id = backend->StartVoice(Voice("tone"));
  al->connected = false;
  al->openSucceeds = false;
  // The loss is noticed and the first attempt to reopen fails within this call, which leaves the
  // backend closed but keeps its voices.
  backend->SetListener({}, Quat::Identity(), 1);
  EXPECT_FALSE(backend->IsOpen());
  int opens = al->opens;
  // Each SetListener call counts as a frame. None of these may try to open the device; the first
  // call after them does.
  for (int f = 0; f < OpenALBackend::kReopenRetryFrames; ++f) backend->SetListener({}, Quat::Identity(), 1);
  EXPECT_EQ(al->opens, opens);  // not every frame
  al->openSucceeds = true;
  backend->SetListener({}, Quat::Identity(), 1);
  EXPECT_EQ(al->opens, opens + 1);
  EXPECT_TRUE(backend->IsOpen());
  // The voice from before the loss is bound in the same call that reopens the device, with no
  // update in between.
  EXPECT_NE(backend->SourceOf(id), 0u);
}

TEST_F(OpenALBackendTest, ClosingDeletesEverySourceAndBufferBeforeTheDevice) {
  FakeAl::Tally tally;
  // The tally lives in the test because the fake is destroyed with the backend, before its counts
  // could be read.
  configure = [&](FakeAl& f) { f.tally = &tally; };
  Make();
  backend->StartVoice(Voice("tone"));
  VoiceId stopped = backend->StartVoice(Voice("short"));
  backend->StopVoice(stopped);
  backend->StartVoice(Voice("tone", 1, {}, 1));  // on the stopped voice's source
  // Three voices but two sources, because the third took over the stopped one's. The two buffers
  // are those of the two clips.
  EXPECT_EQ(tally.sources, 2);
  EXPECT_EQ(tally.buffers, 2);
  backend.reset();
  EXPECT_EQ(tally.sources, 0);
  EXPECT_EQ(tally.buffers, 0);
  // Sources and buffers belong to the device's context, so they have to be deleted while it is
  // still open.
  EXPECT_TRUE(tally.closedAfterDeletes);
}

TEST_F(OpenALBackendTest, AudioSourcesPlayThroughIt) {
  Make();
  World::Get().Reset();
  // From here on the audio system makes the backend calls, driven by the world's frames, and the
  // test only looks at the outcome.
  AudioSystem::Get().SetBackend(backend.get());
  GameObject* go = GameObject::Create("Radio");
  go->AddComponent<AudioListener>();
  auto* src = go->AddComponent<AudioSource>();
  src->clip = {"tone"};
  src->loop = true;
  src->Play();
  World::Get().Frame(1 / 60.f);
  World::Get().Frame(1 / 60.f);
  EXPECT_EQ(backend->LiveVoices(), 1u);
  ASSERT_EQ(backend->SourcesInUse(), 1);
  EXPECT_EQ(al->sources.begin()->second.state, AL_PLAYING);
  EXPECT_EQ(al->sources.begin()->second.i[AL_LOOPING], AL_TRUE);
  // No frame is stepped after this, so the voice and its source must be gone as soon as Stop
  // returns.
  src->Stop();
  EXPECT_EQ(backend->LiveVoices(), 0u);
  EXPECT_EQ(backend->SourcesInUse(), 0);
  // The system must drop its pointer before the fixture destroys the backend.
  AudioSystem::Get().SetBackend(nullptr);
  World::Get().Reset();
}

}  // namespace
