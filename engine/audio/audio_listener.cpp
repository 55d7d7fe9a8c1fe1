/*
 * Enabled components enter the audio system's listener list and disabled ones leave it; the front
 * entry of a snapshot is the active listener.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(AudioListener)

AudioListener* AudioListener::active() {
  auto all = AudioSystem::Get().listeners.Snapshot();
  return all.empty() ? nullptr : all.front();
}

void AudioListener::OnEnable() { AudioSystem::Get().listeners.Add(this); }
void AudioListener::OnDisable() { AudioSystem::Get().listeners.Remove(this); }

}  // namespace engine
