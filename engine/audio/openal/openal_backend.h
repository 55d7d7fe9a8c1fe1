#pragma once
// The desktop's sound device: AudioSystem's voices played by OpenAL.
//
// - Each clip is uploaded once, as a mono 16-bit buffer (only mono is placed in 3D), when a voice first
//   plays it; a clip registered again under the same name is uploaded again. A negative pitch plays a
//   reversed copy; pitch 0 holds the voice where it is.
// - Voices share a pool of at most sourceLimit sources (and no more than the device has). When all are
//   in use, a new voice takes the source of the quietest one as heard (paused voices first, then by
//   gain and distance; the oldest among equals) unless it would be quieter still: then it waits
//   silently. A voice without a source keeps its place and gets one back when one comes free.
// - A clip without samples (registered by length only) plays silently but still counts as playing.
// - Every frame SetListener checks the device; when it has been disconnected it is closed and
//   reopened (retried about once a second), and the live voices resume where they are.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/openal/al_api.h"
#include "engine/audio/openal/source_pool.h"
#include "engine/audio/openal/voice_mapping.h"

namespace engine {

class OpenALBackend : public AudioBackend {
 public:
  static constexpr int kDefaultSourceLimit = 256;
  // Frames (SetListener calls) between attempts to reopen a lost device.
  static constexpr int kReopenRetryFrames = 60;

  // The default output device; null (logged) when there is none, and the caller keeps the null backend.
  static std::unique_ptr<OpenALBackend> OpenDefault(int sourceLimit = kDefaultSourceLimit);

  // Opens al at once; see IsOpen. Tests hand in a fake.
  explicit OpenALBackend(std::unique_ptr<AlApi> al, int sourceLimit = kDefaultSourceLimit);
  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  bool IsOpen() const { return open_; }
  const std::string& OpenError() const { return openError_; }

  VoiceId StartVoice(const VoiceParams& p) override;
  void UpdateVoice(VoiceId id, const VoiceParams& p) override;
  void PauseVoice(VoiceId id, bool paused) override;
  void StopVoice(VoiceId id) override;
  void SetListener(Vec3 position, Quat rotation, float gain) override;

  size_t LiveVoices() const { return voices_.size(); }
  AlId SourceOf(VoiceId id) const;  // 0 while the voice has none
  int SourcesInUse() const { return pool_.InUse(); }
  int SourceLimit() const { return pool_.Limit(); }
  int StolenCount() const { return stolen_; }
  AlApi& al() { return *al_; }

 private:
  struct Voice {
    VoiceParams params;
    AlVoiceSettings applied;  // what the source was last told
    AlId source = 0, buffer = 0;
    uint64_t order = 0;
    bool paused = false;
    bool ended = false;  // a one-shot that played out
  };
  struct ClipBuffers {
    AlId forward = 0, reversed = 0;
    const float* data = nullptr;
    size_t frames = 0;
    int frequency = 0;
    float length = 0;
  };

  bool OpenDevice();
  void LoseDevice();
  void CheckDevice();
  AlId BufferFor(const std::string& clip, bool reversed);
  void DropBuffers(ClipBuffers& b);
  float ClipLength(const std::string& clip) const;
  bool Acquire(Voice& v, bool maySteal);
  void Release(Voice& v);
  Voice* Quietest();
  float Loudness(const Voice& v) const;
  void Apply(Voice& v, const AlVoiceSettings& s, bool force);
  void Seek(Voice& v);
  bool IsSeek(const VoiceParams& before, const VoiceParams& now) const;

  std::unique_ptr<AlApi> al_;
  SourcePool pool_;
  int sourceLimit_;
  bool open_ = false, everOpened_ = false;
  std::string openError_;
  int retryIn_ = 0;
  AlListenerPose listener_;
  float listenerGain_ = 1;
  std::map<VoiceId, Voice> voices_;
  std::unordered_map<std::string, ClipBuffers> buffers_;
  VoiceId next_ = 1;
  uint64_t order_ = 0;
  int stolen_ = 0;
};

}  // namespace engine
