#pragma once
// Advances every playing source in real time after LateUpdate and keeps the backend's voices and
// listener in step with the scene.
#include "engine/audio/audio_backend.h"
#include "engine/scene/component_list.h"
#include "engine/scene/engine_system.h"
#include "engine/scene/world.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::Audio; }
  // Registered with the World on first use; lives for the whole run.
  static AudioSystem& Get();

  ComponentList<AudioSource> sources;
  ComponentList<AudioListener> listeners;

  AudioBackend& backend() { return *backend_; }
  // The window installs its device here; null goes back to the null backend. Not owned.
  void SetBackend(AudioBackend* b);

  void Step(float unscaledDt);
  void AfterLateUpdate() override;
  void OnReset() override;

 private:
  friend AudioSystem& InstallSystem<AudioSystem>();
  AudioSystem() = default;
  NullAudioBackend null_;
  AudioBackend* backend_ = &null_;
};

}  // namespace engine
