// Against real OpenAL: the default output device where there is one (skipped otherwise), and a
// loopback device, which mixes into memory and needs no sound card.
#include "engine/audio/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/openal/openal_backend.h"

using namespace engine;

namespace {

// One second of a 440 Hz sine at amplitude 0.5. A whole number of cycles fits the clip, so it
// loops without a step at the seam.
void RegisterTone() {
  std::vector<float> tone(44100);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / 44100.f);
  AudioClips::Register("tone", 1.f, tone);
}

// Loops so that the tone cannot run out while a test is listening.
VoiceParams Tone(Vec3 at, float blend) {
  VoiceParams p;
  p.clip = "tone";
  p.loop = true;
  p.position = at;
  p.spatialBlend = blend;
  return p;
}

TEST(OpenALDefaultDeviceTest, PlaysAVoiceWithTheValuesItWasGiven) {
  RegisterTone();
  std::unique_ptr<OpenALBackend> backend = OpenALBackend::OpenDefault();
  if (!backend)
    GTEST_SKIP() << "no audio output device: alcOpenDevice failed (ALSOFT_DRIVERS=null gives OpenAL Soft's silent one)";
  EXPECT_GT(backend->SourceLimit(), 0);
  EXPECT_LE(backend->SourceLimit(), OpenALBackend::kDefaultSourceLimit);
  VoiceParams p = Tone({2, 0, 3}, 1);
  p.volume = 0.5f;
  p.rolloff = AudioRolloffMode::Linear;
  VoiceId id = backend->StartVoice(p);
  AlId src = backend->SourceOf(id);
  ASSERT_NE(src, 0u);
  // A cast to a reference throws on a mismatch, so the test fails here if the backend runs on
  // another implementation.
  auto& al = dynamic_cast<OpenALDevice&>(backend->al());
  EXPECT_EQ(al.GetSourceI(src, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_FLOAT_EQ(al.GetSourceF(src, AL_GAIN), 0.5f);
  EXPECT_EQ(al.GetSourceI(src, AL_LOOPING), AL_TRUE);
  EXPECT_EQ(al.GetSourceI(src, AL_SOURCE_RELATIVE), AL_FALSE);
  // A distance model for each source is an OpenAL extension; without it there is no such value to
  // read back.
  if (al.PerSourceDistanceModel()) {
    EXPECT_EQ(al.GetSourceI(src, AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
  }
  // OpenAL holds on to an error until it is read, so one check covers the calls made since the
  // last read.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  backend->StopVoice(id);
  AudioClips::Clear();
}

// Mixes through a loopback device and measures each ear.
class OpenALLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTone();
    auto device = OpenALDevice::Loopback();
    // Taken before the move: the backend owns the device, and Listen still needs it to render.
    device_ = device.get();
    backend_ = std::make_unique<OpenALBackend>(std::move(device));
    if (!backend_->IsOpen()) GTEST_SKIP() << "OpenAL loopback unavailable: " << backend_->OpenError();
  }
  void TearDown() override {
    // Destroys the device as well, so device_ must not be used after this.
    backend_.reset();
    AudioClips::Clear();
  }
  struct Ears {
    double left, right;
  };
  // Renders interleaved stereo, left sample first, and returns the root mean square of each ear
  // over 8820 frames. For scale, a sine of amplitude 0.5 has 0.5 / sqrt(2), about 0.35. Each call
  // moves the playing voices on by two blocks.
  Ears Listen() {
    std::vector<float> mix(2 * 8820);
    device_->Render(mix);  // the first block settles gains
    device_->Render(mix);
    double l = 0, r = 0;
    for (size_t i = 0; i < mix.size(); i += 2) {
      l += mix[i] * mix[i];
      r += mix[i + 1] * mix[i + 1];
    }
    return {std::sqrt(l / 8820), std::sqrt(r / 8820)};
  }
  OpenALDevice* device_ = nullptr;
  std::unique_ptr<OpenALBackend> backend_;
};

TEST_F(OpenALLoopbackTest, PositionedVoiceIsHeardFromItsSide) {
  backend_->SetListener({}, Quat::Identity(), 1);
  backend_->StartVoice(Tone({3, 0, 0}, 1));  // on the right of a listener facing +z
  Ears e = Listen();
  // Compares the ears with each other and not with fixed levels, which depend on how the mixer
  // pans.
  EXPECT_GT(e.right, 2 * e.left) << e.left << " " << e.right;
  backend_->SetListener({}, Quat::Euler(0, 180, 0), 1);  // turned round: now on the left
  e = Listen();
  EXPECT_GT(e.left, 2 * e.right) << e.left << " " << e.right;
}

TEST_F(OpenALLoopbackTest, FlatVoiceIsInBothEarsWhereverItIs) {
  backend_->SetListener({}, Quat::Identity(), 1);
  // Positioned, a voice 30 units to the right would lean to that ear; blend 0 must cancel this.
  backend_->StartVoice(Tone({30, 0, 0}, 0));
  Ears e = Listen();
  // Without this floor, two silent ears would pass as equal.
  EXPECT_GT(e.left, 0.05);
  EXPECT_NEAR(e.left, e.right, 0.1 * e.left);
}

TEST_F(OpenALLoopbackTest, LinearRolloffIsSilentPastMaxDistanceAndListenerGainScalesAll) {
  backend_->SetListener({}, Quat::Identity(), 1);
  VoiceParams far = Tone({0, 0, 60}, 1);
  far.rolloff = AudioRolloffMode::Linear;
  far.maxDistance = 50;
  VoiceId id = backend_->StartVoice(far);
  Ears e = Listen();
  EXPECT_LT(e.left + e.right, 1e-4);
  far.position = {0, 0, 0.5f};
  // Moving the same voice close makes it audible, which shows that the distance silenced it and
  // not a lost source.
  backend_->UpdateVoice(id, far);
  e = Listen();
  EXPECT_GT(e.left + e.right, 0.1);
  // The voice stays near and playing, so only the listener's gain of 0 can silence it.
  backend_->SetListener({}, Quat::Identity(), 0);
  e = Listen();
  EXPECT_LT(e.left + e.right, 1e-4);
}

}  // namespace
