#pragma once
// Advances every playing source in real time after LateUpdate and keeps the backend's voices and
// listener in step with the scene.
#include <functional>
#include <string>
#include <vector>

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

  // Told as each voice starts, and again each time a looping one comes round: what the
  // captions hear. positioned is false for a sound not placed in the world (spatial blend < 0.5).
  struct SoundStarted {
    const std::string& clip;
    Vec3 position;
    bool positioned;
    GameObject* source;
  };
  using SoundListener = std::function<void(const SoundStarted&)>;
  int AddSoundStarted(SoundListener fn);
  void RemoveSoundStarted(int id);
  void NotifySoundStarted(const SoundStarted& sound);

  void Step(float unscaledDt);
  void AfterLateUpdate() override;
  void OnReset() override;

 private:
  friend AudioSystem& InstallSystem<AudioSystem>();
  AudioSystem() = default;
  NullAudioBackend null_;
  AudioBackend* backend_ = &null_;
  std::vector<std::pair<int, SoundListener>> soundListeners_;
  int nextSoundListener_ = 1;
};

}  // namespace engine
