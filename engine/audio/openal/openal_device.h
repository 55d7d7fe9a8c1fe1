#pragma once
// The real OpenAL calls (OpenAL Soft 1.19 or later): the default output device, or a loopback
// device that renders into memory instead of a sound card.
#include <AL/alc.h>

#include <memory>
#include <span>

#include "engine/audio/openal/al_api.h"

namespace engine {

class OpenALDevice : public AlApi {
 public:
  OpenALDevice() = default;
  // Mixes into memory on Render(): needs ALC_SOFT_loopback, no sound card. Open() still has to be called.
  static std::unique_ptr<OpenALDevice> Loopback(int frequency = 44100);
  ~OpenALDevice() override;
  OpenALDevice(const OpenALDevice&) = delete;
  OpenALDevice& operator=(const OpenALDevice&) = delete;

  // Loopback only: mixes interleaved stereo floats. False when this is not an open loopback device.
  bool Render(std::span<float> stereo);

  bool Open(std::string* why) override;
  void Close() override;
  bool Connected() override;
  int MonoSourceLimit() override;
  bool PerSourceDistanceModel() override { return sourceModel_; }
  AlId CreateBuffer(std::span<const int16_t> mono, int frequency) override;
  void DeleteBuffer(AlId buffer) override;
  AlId CreateSource() override;
  void DeleteSource(AlId source) override;
  void SourceF(AlId source, int param, float value) override;
  void SourceI(AlId source, int param, int value) override;
  void Source3F(AlId source, int param, Vec3 value) override;
  void Play(AlId source) override;
  void Pause(AlId source) override;
  void Stop(AlId source) override;
  int State(AlId source) override;
  void ListenerF(int param, float value) override;
  void Listener3F(int param, Vec3 value) override;
  void ListenerOrientation(Vec3 at, Vec3 up) override;
  void DistanceModel(int model) override;

  // Queries for tests against a live device.
  float GetSourceF(AlId source, int param);
  int GetSourceI(AlId source, int param);

 private:
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  int loopbackFrequency_ = 44100;
  bool disconnectExt_ = false;
  bool sourceModel_ = false;
};

}  // namespace engine
