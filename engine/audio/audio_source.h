#pragma once
// A sound source on an object: one clip that it plays, pauses and stops, plus overlapping one-shots.
//
// Playback runs in real time, so menus and the pause screen (time scale 0) still sound; only Pause,
// the listener's pause or switching the source off hold it. A non-looping clip plays for its length
// divided by the pitch; then isPlaying turns false and time goes back to 0.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/clamped.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace engine {

MURK_CLAMPED(PitchRange, -3.f, 3.f);

class AudioSource : public Component {
  MURK_COMPONENT(AudioSource, Component)
 public:
  MURK_FIELD(AudioClipRef, clip);
  MURK_FIELD(bool, playOnAwake) = true;
  MURK_FIELD(bool, loop) = false;
  MURK_FIELD(bool, mute) = false;
  MURK_FIELD(Clamped01, volume) = 1.f;
  MURK_FIELD(PitchRange, pitch) = 1.f;
  MURK_FIELD(Clamped01, spatialBlend) = 0.f;
  MURK_FIELD(bool, spatialize) = false;
  MURK_FIELD(float, minDistance) = 1;
  MURK_FIELD(float, maxDistance) = 500;
  MURK_FIELD(AudioRolloffMode, rolloffMode) = AudioRolloffMode::Logarithmic;
  MURK_FIELD(bool, ignoreListenerPause) = false;
  MURK_FIELD(float, time) = 0;  // seconds into the clip; settable to seek

  // Restarts the clip; on a source paused with the same clip it resumes instead.
  void Play();
  MURK_OP(Play)
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.f);
  void Pause();
  MURK_OP(Pause)
  void UnPause();
  MURK_OP(UnPause)
  void Stop();  // the clip and every one-shot
  MURK_OP(Stop)
  bool isPlaying() const;
  MURK_OP(isPlaying)
  bool isPaused() const { return paused_; }
  MURK_OP(isPaused)
  int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // A temporary object at position that plays the clip once, fully positioned, and then removes itself.
  // Returns its source, or null (logged) for an unknown clip.
  static AudioSource* PlayClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume = 1.f);

  // One real-time step of playback; the audio system calls it after LateUpdate.
  void Tick(float unscaledDt, AudioBackend& backend, bool listenerPaused);
  // Stops this source's voices in the old backend; the next Tick starts them in the current one.
  void MoveVoices(AudioBackend& old);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    AudioClipRef clip;
    float length = 0;
    float time = 0;
    float volumeScale = 1;
    bool loop = false;
    VoiceId id = 0;          // 0 until the backend has it
    bool holdFirstStep = false;  // started inside a frame: that frame's time is not its own
    bool backendPaused = false;
  };
  VoiceParams Params(const Voice& v) const;
  // False when the voice has ended.
  bool TickVoice(Voice& v, float dt, AudioBackend& backend, bool hold);
  static void StopVoice(Voice& v);
  void Announce(const Voice& v) const;
  bool StartMain();

  bool mainActive_ = false;
  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool destroyWhenDone_ = false;
};

}  // namespace engine
