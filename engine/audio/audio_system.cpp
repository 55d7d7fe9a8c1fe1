/*
 * Once a frame, passes the active listener to the backend and then ticks the enabled sources
 * against it, using unscaled time. It also relays the sources' sound starts to subscribers.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/time/time.h"

namespace engine {

AudioSystem& AudioSystem::Get() { return InstallSystem<AudioSystem>(); }

void AudioSystem::SetBackend(AudioBackend* b) {
  AudioBackend* old = backend_;
  // The old backend must still be alive during this call, since the sources stop their voices in
  // it.
  backend_ = b ? b : &null_;
  // Voices live in the old device; the sources start them again in the new one where they were.
  if (old != backend_)
    for (AudioSource* s : sources.Snapshot()) s->MoveVoices(*old);
}

void AudioSystem::AfterLateUpdate() { Step(Time::unscaledDeltaTime()); }

void AudioSystem::Step(float dt) {
  AudioListener* l = AudioListener::active();
  if (l) backend_->SetListener(l->transform().position(), l->transform().rotation(), AudioListener::volume.value());
  else backend_->SetListener({}, Quat::Identity(), 0.f);
  bool paused = AudioListener::pause;
  sources.ForEach([&](AudioSource* s) { s->Tick(dt, *backend_, paused); });
}

int AudioSystem::AddSoundStarted(SoundListener fn) {
  soundListeners_.emplace_back(nextSoundListener_, std::move(fn));
  // Ids count up and are not reused, so removing an old id twice cannot hit a later subscriber.
  return nextSoundListener_++;
}

void AudioSystem::RemoveSoundStarted(int id) {
  std::erase_if(soundListeners_, [id](const auto& l) { return l.first == id; });
}

void AudioSystem::NotifySoundStarted(const SoundStarted& sound) {
  auto copy = soundListeners_;  // a listener may remove itself
  for (auto& [id, fn] : copy) fn(sound);
}

void AudioSystem::OnReset() {
  // Stopping comes before clearing, while the sources can still be reached through the list.
  for (AudioSource* s : sources.Snapshot()) s->Stop();
  sources.Clear();
  listeners.Clear();
}

}  // namespace engine
