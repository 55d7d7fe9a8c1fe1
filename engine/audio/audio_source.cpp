/*
 * Plays one main voice and any number of overlapping one-shots per source, deciding by its own
 * clock, not the backend's, when a sound has ended. Play and PlayOneShot only record a voice; the
 * next Tick gets its backend id, announces it and from then on advances it. The public time field
 * is copied into the main voice before each step and back after it, which is how a seek takes
 * effect.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(AudioSource)

namespace {
// Float steps of a frame time add up a hair short of the clip's length; this much counts as the end.
constexpr float kEndTolerance = 1e-4f;
}  // namespace

void AudioSource::OnEnable() {
  AudioSystem::Get().sources.Add(this);
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  // Once removed from the list the source gets no more Ticks, so its voices must be stopped here
  // or they would sound on.
  Stop();
  AudioSystem::Get().sources.Remove(this);
}

void AudioSource::StopVoice(Voice& v) {
  if (v.id != 0) AudioSystem::Get().backend().StopVoice(v.id);
  v.id = 0;
}

bool AudioSource::StartMain() {
  const AudioClip* c = AudioClips::Find(clip);
  if (!c) {
    if (!clip.empty()) Log::Warning("AudioSource on '{}': clip '{}' is not registered", name(), clip.name);
    return false;
  }
  // The id must go back to the backend before main_ is overwritten, or nothing could stop that
  // voice any more.
  if (mainActive_) StopVoice(main_);
  main_ = Voice{};
  main_.clip = clip;
  main_.length = c->length;
  main_.holdFirstStep = World::Get().InFrame();
  mainActive_ = true;
  time = 0;
  return true;
}

void AudioSource::Play() {
  if (paused_ && mainActive_ && main_.clip == clip) {
    UnPause();
    return;
  }
  // The flag is shared with the one-shots, so Play also lets paused one-shots go on.
  paused_ = false;
  StartMain();
}

void AudioSource::PlayOneShot(const AudioClipRef& shot, float volumeScale) {
  const AudioClip* c = AudioClips::Find(shot);
  if (!c) {
    Log::Warning("AudioSource on '{}': PlayOneShot with {} clip '{}'", name(), shot.empty() ? "no" : "unregistered",
                 shot.name);
    return;
  }
  Voice v;
  v.clip = shot;
  v.length = c->length;
  v.volumeScale = std::max(0.f, volumeScale);
  v.holdFirstStep = World::Get().InFrame();
  oneShots_.push_back(std::move(v));
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  if (mainActive_) StopVoice(main_);
  mainActive_ = false;
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  paused_ = false;
  time = 0;
}

// A hold by the listener's pause does not count here: such a source still reports that it is
// playing.
bool AudioSource::isPlaying() const { return !paused_ && (mainActive_ || !oneShots_.empty()); }

VoiceParams AudioSource::Params(const Voice& v) const {
  VoiceParams p;
  p.clip = v.clip.name;
  p.position = transform().position();
  p.volume = mute ? 0.f : volume * v.volumeScale;
  p.pitch = pitch;
  p.loop = v.loop;
  p.time = v.time;
  p.spatialBlend = spatialBlend;
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  p.rolloff = rolloffMode;
  return p;
}

bool AudioSource::TickVoice(Voice& v, float dt, AudioBackend& backend, bool hold) {
  if (v.id == 0) {
    v.id = backend.StartVoice(Params(v));
    // A voice moved to another backend in mid-clip restarts with time above 0 and is not announced
    // a second time.
    if (v.time <= 0) Announce(v);
    if (v.holdFirstStep) {
      v.holdFirstStep = false;
      return true;
    }
  }
  if (hold != v.backendPaused) {
    backend.PauseVoice(v.id, hold);
    v.backendPaused = hold;
  }
  if (hold) return true;
  // A negative pitch also counts forward: 0.02 s at pitch -2 adds 0.04. At pitch 0 the voice never
  // reaches its end.
  v.time += dt * std::abs(pitch.value());
  if (v.time >= v.length - kEndTolerance) {
    // The overshoot is kept, so 1.25 in a 1.2 s clip goes on at 0.05. A looping clip of length 0
    // ends instead, as fmod by zero gives NaN.
    if (v.loop && v.length > 0) {
      v.time = std::fmod(v.time, v.length);
      Announce(v);
    } else {
      StopVoice(v);
      return false;
    }
  }
  backend.UpdateVoice(v.id, Params(v));
  return true;
}

void AudioSource::Announce(const Voice& v) const {
  AudioSystem::Get().NotifySoundStarted({v.clip.name, transform().position(), spatialBlend >= 0.5f, gameObject()});
}

void AudioSource::Tick(float dt, AudioBackend& backend, bool listenerPaused) {
  bool hold = paused_ || (listenerPaused && !ignoreListenerPause);
  if (mainActive_) {
    main_.loop = loop;
    // A time past the end becomes the length, which ends a non-looping clip in this step unless it
    // is held.
    main_.time = std::clamp(time, 0.f, main_.length);  // a seek from the game
    if (TickVoice(main_, dt, backend, hold)) {
      time = main_.time;
    } else {
      mainActive_ = false;
      time = 0;
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    // Erasing moves the next one-shot into slot i, so i advances only when the voice stays.
    if (TickVoice(oneShots_[i], dt, backend, hold)) ++i;
    else oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
  }
  if (destroyWhenDone_ && !mainActive_ && oneShots_.empty()) {
    destroyWhenDone_ = false;
    World::Get().Destroy(gameObject());
  }
}

void AudioSource::MoveVoices(AudioBackend& old) {
  auto move = [&](Voice& v) {
    if (v.id != 0) old.StopVoice(v.id);
    v.id = 0;
    // The new backend has not been told of any pause, so a held voice must be paused there again.
    v.backendPaused = false;
  };
  if (mainActive_) move(main_);
  for (Voice& v : oneShots_) move(v);
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipRef& c, Vec3 position, float vol) {
  if (!AudioClips::Find(c)) {
    Log::Warning("PlayClipAtPoint: {} clip '{}'", c.empty() ? "no" : "unregistered", c.name);
    return nullptr;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform().SetPosition(position);
  auto* src = go->AddComponent<AudioSource>();
  src->clip = c;
  src->spatialBlend = 1.f;
  src->volume = vol;
  src->destroyWhenDone_ = true;
  // The clip is set only after AddComponent, so playOnAwake cannot be relied on to start it.
  src->Play();
  return src;
}

}  // namespace engine
