#pragma once
// What the audio system tells the sound device. The window step implements it with OpenAL;
// headless runs use the null backend, which only counts voices.
#include <string>
#include <unordered_map>

#include "engine/base/math.h"
#include "engine/scene/reflection.h"

namespace engine {

MURK_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom)

struct VoiceParams {
  std::string clip;
  Vec3 position;
  float volume = 1;  // source volume times any one-shot scale; the listener gain is separate
  float pitch = 1;
  bool loop = false;
  float time = 0;  // where to start, seconds into the clip
  float spatialBlend = 0;  // 0 flat, 1 fully positioned
  float minDistance = 1, maxDistance = 500;
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

using VoiceId = int;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId StartVoice(const VoiceParams& p) = 0;
  // Every frame for every live voice: the source may have moved or changed its volume or pitch.
  virtual void UpdateVoice(VoiceId id, const VoiceParams& p) = 0;
  virtual void PauseVoice(VoiceId id, bool paused) = 0;
  virtual void StopVoice(VoiceId id) = 0;
  // gain is the global volume, 0 while no listener is enabled.
  virtual void SetListener(Vec3 position, Quat rotation, float gain) = 0;
};

class NullAudioBackend : public AudioBackend {
 public:
  VoiceId StartVoice(const VoiceParams& p) override;
  void UpdateVoice(VoiceId id, const VoiceParams& p) override;
  void PauseVoice(VoiceId id, bool paused) override {}
  void StopVoice(VoiceId id) override { voices_.erase(id); }
  void SetListener(Vec3 position, Quat rotation, float gain) override { gain_ = gain; }

  size_t LiveVoices() const { return voices_.size(); }
  const VoiceParams* Voice(VoiceId id) const;
  float ListenerGain() const { return gain_; }

 private:
  std::unordered_map<VoiceId, VoiceParams> voices_;
  VoiceId next_ = 1;
  float gain_ = 1;
};

}  // namespace engine
