#pragma once
// The few OpenAL calls the backend makes, behind an interface: OpenALDevice makes them for real,
// tests put a fake in their place and see the values the backend hands OpenAL.
#include <cstdint>
#include <span>
#include <string>

#include "engine/base/math.h"

namespace engine {

using AlId = unsigned;  // a buffer or source name; 0 is none

class AlApi {
 public:
  virtual ~AlApi() = default;

  // The default output device with its context made current. False, with the reason, when there is none.
  virtual bool Open(std::string* why) = 0;
  virtual void Close() = 0;
  // False once the device has gone (unplugged, sound server stopped). Without ALC_EXT_disconnect
  // OpenAL cannot tell, and this says true.
  virtual bool Connected() = 0;
  virtual int MonoSourceLimit() = 0;  // ALC_MONO_SOURCES, 0 when unknown
  // Whether AL_EXT_source_distance_model is on: each source may then have its own distance model.
  virtual bool PerSourceDistanceModel() = 0;

  virtual AlId CreateBuffer(std::span<const int16_t> mono, int frequency) = 0;  // 0 on failure
  virtual void DeleteBuffer(AlId buffer) = 0;
  virtual AlId CreateSource() = 0;  // 0 when the device has no more
  virtual void DeleteSource(AlId source) = 0;

  virtual void SourceF(AlId source, int param, float value) = 0;
  virtual void SourceI(AlId source, int param, int value) = 0;
  virtual void Source3F(AlId source, int param, Vec3 value) = 0;
  virtual void Play(AlId source) = 0;
  virtual void Pause(AlId source) = 0;
  virtual void Stop(AlId source) = 0;
  virtual int State(AlId source) = 0;  // AL_INITIAL, AL_PLAYING, AL_PAUSED or AL_STOPPED

  virtual void ListenerF(int param, float value) = 0;
  virtual void Listener3F(int param, Vec3 value) = 0;
  virtual void ListenerOrientation(Vec3 at, Vec3 up) = 0;
  virtual void DistanceModel(int model) = 0;
};

}  // namespace engine
