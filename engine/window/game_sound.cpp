/*
 * Registers the synthesised clips and, when samples are wanted, opens the OpenAL device and makes
 * it the audio backend.
 */
#include "engine/window/game_sound.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/window/loaded_libraries.h"

namespace engine {

// Defined here because the unique_ptr needs the whole OpenALBackend type to delete it, and the
// header only declares its name.
GameSound::GameSound() = default;

GameSound::~GameSound() {
  // Members are destroyed after this body, so the backend is uninstalled before it is freed.
  if (backend_) AudioSystem::Get().SetBackend(nullptr);
}

void GameSound::Start(bool samples) {
  SynthOptions options;
  options.samples = samples;
  SynthesizedClips::RegisterAll(options);
  if (!samples) return;
  backend_ = OpenALBackend::OpenDefault();  // logs when there is no device
  KeepLoadedLibraries();                     // and the sound system's plug-ins
  if (backend_) AudioSystem::Get().SetBackend(backend_.get());
}

}  // namespace engine
