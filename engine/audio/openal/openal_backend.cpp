/*
 * Plays the audio system's voices on a limited pool of OpenAL sources. A voice exists from
 * StartVoice to StopVoice whether or not it has a source; without one it is silent, but its
 * parameters stay current, so it can join in at the right place later. Acquire gives a voice a
 * source and buffer, Apply and Seek bring the source in line with the voice, and Release hands it
 * back. SetListener also watches the device: when it is lost the voices stay, and they get new
 * sources once it is open again.
 */
#include "engine/audio/openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/audio/synth/pcm.h"
#include "engine/base/log.h"

namespace engine {

namespace {
// AudioSource moves a voice's time on by at most a third of a second at pitch 3 each frame; a bigger
// jump, or any step back, is the game seeking. In a loop a step back shows as a long step forward,
// so there more than half the loop counts as a seek too.
constexpr float kSeekForward = 1.05f;
// Smaller steps back than this count as rounding, not as a seek.
constexpr float kSeekBack = 1e-3f;
}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDefault(int sourceLimit) {
  auto b = std::make_unique<OpenALBackend>(std::make_unique<OpenALDevice>(), sourceLimit);
  if (!b->IsOpen()) {
    Log::Warning("Sound: no output device ({}); the game runs silent", b->OpenError());
    return nullptr;
  }
  return b;
}

// pool_ is built on *al_, so al_ must be declared before it in the class.
OpenALBackend::OpenALBackend(std::unique_ptr<AlApi> al, int sourceLimit)
    : al_(std::move(al)), pool_(*al_, sourceLimit), sourceLimit_(sourceLimit) {
  everOpened_ = OpenDevice();
}

// Sources go before buffers, as OpenAL refuses to delete a buffer still attached to a source. With
// the device lost there is nothing left to free.
OpenALBackend::~OpenALBackend() {
  if (!open_) return;
  for (auto& [id, v] : voices_) Release(v);
  pool_.DeleteAll();
  for (auto& [name, b] : buffers_) DropBuffers(b);
  al_->Close();
}

bool OpenALBackend::OpenDevice() {
  open_ = al_->Open(&openError_);
  if (!open_) return false;
  int deviceLimit = al_->MonoSourceLimit();
  // The smaller limit wins: 64 asked for on a device with 32 gives 32. An unknown device limit
  // leaves the requested one.
  pool_.SetLimit(deviceLimit > 0 ? std::min(sourceLimit_, deviceLimit) : sourceLimit_);
  if (!al_->PerSourceDistanceModel())
    Log::Warning("Sound: OpenAL lacks AL_EXT_source_distance_model; linear rolloff plays as logarithmic");
  return true;
}

void OpenALBackend::LoseDevice() {
  // The device took its sources and buffers with it: forget the names, keep the voices.
  for (auto& [id, v] : voices_) {
    v.source = 0;
    v.buffer = 0;
  }
  pool_.Forget();
  buffers_.clear();
  al_->Close();
  open_ = false;
  // Zero lets CheckDevice try to reopen in the same call.
  retryIn_ = 0;
}

void OpenALBackend::CheckDevice() {
  if (open_) {
    if (al_->Connected()) return;
    Log::Warning("Sound: the output device was disconnected; reopening it");
    LoseDevice();
  }
  // A device that failed to open in the constructor is not tried again. The counter skips calls
  // after a failed reopening: were it set to 3, three calls would return here and the fourth would
  // try.
  if (!everOpened_ || retryIn_-- > 0) return;
  if (!OpenDevice()) {
    retryIn_ = kReopenRetryFrames;
    return;
  }
  Log::Message("Sound: output device open again");
  // Parameters kept arriving while the device was away, so the voices resume where they would be
  // by now, not where they fell silent.
  for (auto& [id, v] : voices_)
    if (!v.paused) Acquire(v, false);
}

float OpenALBackend::ClipLength(const std::string& clip) const {
  const AudioClip* c = AudioClips::Find(clip);
  return c ? c->length : 0.f;
}

void OpenALBackend::DropBuffers(ClipBuffers& b) {
  for (auto& [id, v] : voices_)
    if (v.source && (v.buffer == b.forward || v.buffer == b.reversed)) Release(v);
  if (b.forward) al_->DeleteBuffer(b.forward);
  if (b.reversed) al_->DeleteBuffer(b.reversed);
  b = ClipBuffers{};
}

AlId OpenALBackend::BufferFor(const std::string& clip, bool reversed) {
  const AudioClip* c = AudioClips::Find(clip);
  if (!c || c->samples.empty()) return 0;
  if (c->channels != 1) {
    Log::Warning("Sound: clip '{}' has {} channels; only mono clips are played", clip, c->channels);
    return 0;
  }
  ClipBuffers& b = buffers_[clip];
  // Pointer, size and frequency together tell whether the uploaded copy is still the registered
  // clip.
  if (b.data != c->samples.data() || b.frames != c->samples.size() || b.frequency != c->frequency) {
    DropBuffers(b);  // registered again since it was uploaded
    b.data = c->samples.data();
    b.frames = c->samples.size();
    b.frequency = c->frequency;
    b.length = static_cast<float>(b.frames) / static_cast<float>(b.frequency);
  }
  // Each direction is uploaded when first needed. OpenAL has no negative pitch, so backward play
  // uses a mirrored copy: of 3 samples, output 0 takes sample 2.
  AlId& id = reversed ? b.reversed : b.forward;
  if (id == 0) {
    std::vector<int16_t> pcm(c->samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = ToPcm16(c->samples[reversed ? pcm.size() - 1 - i : i]);
    id = al_->CreateBuffer(pcm, c->frequency);
    if (id == 0) Log::Error("Sound: the device refused clip '{}' ({} samples)", clip, pcm.size());
  }
  return id;
}

float OpenALBackend::Loudness(const Voice& v) const {
  if (v.paused || v.applied.frozen) return 0;
  return HeardGain(v.applied, listener_);
}

// On equal loudness the voice started first is chosen. Paused and frozen voices count as 0, so
// they lose their sources before audible ones.
OpenALBackend::Voice* OpenALBackend::Quietest() {
  Voice* best = nullptr;
  float bestLoud = 0;
  for (auto& [id, v] : voices_) {
    if (!v.source) continue;
    float loud = Loudness(v);
    if (!best || loud < bestLoud || (loud == bestLoud && v.order < best->order)) {
      best = &v;
      bestLoud = loud;
    }
  }
  return best;
}

// Returns whether the voice has a source afterwards. Only a new voice may steal; if waiting voices
// could too, they might take sources from each other frame after frame.
bool OpenALBackend::Acquire(Voice& v, bool maySteal) {
  if (!open_ || v.ended || v.source) return v.source != 0;
  AlVoiceSettings s = MapVoice(v.params, listener_);
  float length = ClipLength(v.params.clip);
  if (!v.params.loop && v.params.time >= length) return false;  // nothing left to play
  AlId buffer = BufferFor(v.params.clip, s.reversed);
  if (!buffer) return false;
  AlId source = pool_.Take();
  if (!source && maySteal) {
    Voice* victim = Quietest();
    // A tie goes to the newcomer. The victim stays in voices_ and gets a source again from a later
    // update when one is free.
    if (victim && Loudness(*victim) <= HeardGain(s, listener_)) {
      Release(*victim);
      ++stolen_;
      source = pool_.Take();
    }
  }
  if (!source) return false;
  v.source = source;
  v.buffer = buffer;
  al_->SourceI(source, AL_BUFFER, static_cast<int>(buffer));
  // The source may still carry another voice's settings, so each one is sent, whatever v.applied
  // says.
  Apply(v, s, true);
  Seek(v);
  if (!v.paused && !s.frozen) al_->Play(source);
  return true;
}

// Also called for voices that have no source, so the pool has to accept 0.
void OpenALBackend::Release(Voice& v) {
  pool_.Give(v.source);
  v.source = 0;
  v.buffer = 0;
}

// Sends just the values that differ from those last sent, so v.applied must match the source;
// nothing else may change these settings.
void OpenALBackend::Apply(Voice& v, const AlVoiceSettings& s, bool force) {
  const AlVoiceSettings& a = v.applied;
  AlId src = v.source;
  if (force || s.relative != a.relative) al_->SourceI(src, AL_SOURCE_RELATIVE, s.relative ? AL_TRUE : AL_FALSE);
  if (force || !(s.position == a.position)) al_->Source3F(src, AL_POSITION, s.position);
  if (force || s.gain != a.gain) al_->SourceF(src, AL_GAIN, s.gain);
  if (force || s.pitch != a.pitch) al_->SourceF(src, AL_PITCH, s.pitch);
  if (force || s.looping != a.looping) al_->SourceI(src, AL_LOOPING, s.looping ? AL_TRUE : AL_FALSE);
  if ((force || s.distanceModel != a.distanceModel) && al_->PerSourceDistanceModel())
    al_->SourceI(src, AL_DISTANCE_MODEL, s.distanceModel);
  if (force || s.referenceDistance != a.referenceDistance) al_->SourceF(src, AL_REFERENCE_DISTANCE, s.referenceDistance);
  if (force || s.maxDistance != a.maxDistance) al_->SourceF(src, AL_MAX_DISTANCE, s.maxDistance);
  if (force || s.rolloffFactor != a.rolloffFactor) al_->SourceF(src, AL_ROLLOFF_FACTOR, s.rolloffFactor);
  v.applied = s;
}

void OpenALBackend::Seek(Voice& v) {
  float length = ClipLength(v.params.clip);
  float t = std::max(0.f, v.params.time);
  // In a 2 s clip, time 4.5 becomes 0.5 in a loop and 2 otherwise.
  if (length > 0) t = v.params.loop ? std::fmod(t, length) : std::min(t, length);
  al_->SourceF(v.source, AL_SEC_OFFSET, t);
}

bool OpenALBackend::IsSeek(const VoiceParams& before, const VoiceParams& now) const {
  float d = now.time - before.time;
  float length = ClipLength(now.clip);
  if (now.loop && length > 0) {
    // In a 2 s loop, 1.9 to 0.1 is -1.8, which wraps to 0.2 forward: normal play. 1.9 to 1.5 is
    // -0.4, which wraps to 1.6, more than half the loop: a seek.
    d = std::fmod(d, length);
    if (d < 0) d += length;
    return d > std::min(kSeekForward, length / 2) && length - d > kSeekBack;
  }
  return d < -kSeekBack || d > kSeekForward;
}

VoiceId OpenALBackend::StartVoice(const VoiceParams& p) {
  VoiceId id = next_++;
  Voice& v = voices_[id];
  v.params = p;
  v.order = ++order_;
  Acquire(v, true);
  return id;
}

void OpenALBackend::UpdateVoice(VoiceId id, const VoiceParams& p) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  VoiceParams before = v.params;
  // Stored even with the device closed, so that reopening finds current values.
  v.params = p;
  if (!open_) return;
  bool seek = IsSeek(before, p);
  if (v.ended) {
    if (!seek) return;
    v.ended = false;  // the game wound an ended one-shot back
  }
  if (!v.source) {
    if (!v.paused) Acquire(v, false);
    return;
  }
  // Loops, paused and frozen voices are left out, as they do not run out by themselves. The ended
  // voice keeps its entry until StopVoice, and the flag keeps later updates from playing it again.
  if (!p.loop && !v.paused && !v.applied.frozen && !seek && al_->State(v.source) == AL_STOPPED) {
    Release(v);  // played out: the source can serve another voice
    v.ended = true;
    return;
  }
  AlVoiceSettings s = MapVoice(p, listener_);
  if (p.clip != before.clip || s.reversed != v.applied.reversed) {
    Release(v);  // another buffer: start over on it
    Acquire(v, false);
    return;
  }
  bool wasFrozen = v.applied.frozen;
  Apply(v, s, false);
  if (seek) Seek(v);
  // A source runs only when neither paused nor frozen. While paused, changes in frozen are just
  // recorded in v.applied, and PauseVoice reads them on resuming.
  if (v.paused) return;
  if (s.frozen && !wasFrozen) al_->Pause(v.source);
  if (!s.frozen && wasFrozen) al_->Play(v.source);
}

void OpenALBackend::PauseVoice(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (v.paused == paused) return;
  v.paused = paused;
  if (!v.source) {
    // The voice may have lost its source to a louder one while paused, so resuming can need a new
    // one.
    if (!paused) Acquire(v, false);
    return;
  }
  if (paused) al_->Pause(v.source);
  else if (!v.applied.frozen) al_->Play(v.source);
}

void OpenALBackend::StopVoice(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  if (open_) Release(it->second);
  voices_.erase(it);
}

void OpenALBackend::SetListener(Vec3 position, Quat rotation, float gain) {
  // Checked before the listener is sent, so a device reopened here gets its position, orientation
  // and gain in the same call.
  CheckDevice();
  listener_ = {position, rotation};
  listenerGain_ = std::isfinite(gain) ? std::max(0.f, gain) : 0.f;
  if (!open_) return;
  al_->Listener3F(AL_POSITION, ToAlCoordinates(position));
  al_->ListenerOrientation(ToAlCoordinates(rotation * Vec3::Forward()), ToAlCoordinates(rotation * Vec3::Up()));
  al_->ListenerF(AL_GAIN, listenerGain_);
}

AlId OpenALBackend::SourceOf(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0 : it->second.source;
}

}  // namespace engine
