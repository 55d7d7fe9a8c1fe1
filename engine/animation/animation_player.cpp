/*
 * Keeps the playback state of one current clip and, during a cross-fade, of one outgoing clip.
 * Play, CrossFade and Stop set that state; Advance then moves time on, fires the events it passed
 * and poses the object last. Clips are looked up by name when needed, so the list may change
 * between steps. Begin and the plain Stop raise playId_, which lets a step notice that an event
 * receiver has redirected playback and give up.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(AnimationPlayer)

namespace {
// Just before 0, so that events at time 0 fire on the first step.
constexpr float kBeforeStart = -1e-6f;
// A long stall must not spin through thousands of loops.
constexpr int kMaxLoopsPerStep = 8;
// Float steps of a frame time add up a hair short of the clip's length; this much counts as the end.
constexpr float kEndTolerance = 1e-4f;
}  // namespace

void AnimationPlayer::OnEnable() {
  AnimationSystem::Get().players.Add(this);
  // OnDisable leaves playing and time alone, so a clip interrupted by disabling goes on from where
  // it was instead of restarting.
  if (playAutomatically && !clip.empty() && !playing) Play(clip);
}

void AnimationPlayer::OnDisable() { AnimationSystem::Get().players.Remove(this); }

const AnimationClip* AnimationPlayer::GetClip(const std::string& n) const {
  for (const AnimationClip& c : clips)
    if (c.name == n) return &c;
  return nullptr;
}

float AnimationPlayer::ClipLength(const std::string& n) const {
  const AnimationClip* c = GetClip(n);
  return c ? c->length : 0.f;
}

void AnimationPlayer::AddClip(AnimationClip c) {
  // Replaces a clip of the same name in place, so lookups by name stay unambiguous.
  for (AnimationClip& existing : clips)
    if (existing.name == c.name) { existing = std::move(c); return; }
  clips.push_back(std::move(c));
}

void AnimationPlayer::Begin(const AnimationClip& c) {
  ++playId_;
  currentClip = c.name;
  time = speed < 0 ? std::max(0.f, c.length) : 0.f;
  playing = true;
  atStart_ = true;
}

bool AnimationPlayer::Play(const std::string& n) {
  const AnimationClip* c = GetClip(n);
  if (!c) {
    Log::Warning("AnimationPlayer on '{}': no clip '{}'", name(), n);
    return false;
  }
  fadingClip.clear();
  fadeWeight = 1;
  Begin(*c);
  return true;
}

bool AnimationPlayer::Play() { return clip.empty() ? false : Play(clip); }

bool AnimationPlayer::CrossFade(const std::string& n, float fadeLength) {
  const AnimationClip* c = GetClip(n);
  if (!c) {
    Log::Warning("AnimationPlayer on '{}': no clip '{}'", name(), n);
    return false;
  }
  if (playing && currentClip == n) return true;  // already there: keep going
  if (playing && fadeLength > 0) {
    fadingClip = currentClip;
    // Taken before Begin resets time below.
    fadingTime_ = time;
    fadeLength_ = fadeLength;
    fadeElapsed_ = 0;
    fadeWeight = 0;
  } else {
    fadingClip.clear();
    fadeWeight = 1;
  }
  Begin(*c);
  return true;
}

void AnimationPlayer::Stop() {
  ++playId_;
  playing = false;
  time = 0;
  fadingClip.clear();
  fadeWeight = 1;
}

void AnimationPlayer::Stop(const std::string& n) {
  if (fadingClip == n) {
    fadingClip.clear();
    fadeWeight = 1;
  }
  if (currentClip == n) Stop();
}

bool AnimationPlayer::IsPlaying() const { return playing || !fadingClip.empty(); }

bool AnimationPlayer::IsPlaying(const std::string& n) const {
  return (playing && currentClip == n) || (!fadingClip.empty() && fadingClip == n);
}

bool AnimationPlayer::FireEvents(const AnimationClip& c, float from, float to) {
  if (c.events.empty()) return true;
  int id = playId_;
  Ref<AnimationPlayer> self(this);
  float lo = std::min(from, to), hi = std::max(from, to);
  bool forward = to >= from;
  // Events in time order of travel; a copy, since a receiver may change the clip list.
  std::vector<AnimationEventData> due;
  for (const AnimationEventData& e : c.events) {
    // One end is open so that adjoining steps fire an event once: going forward, 0.9 to 1.0 fires
    // an event at 1.0, and the next step from 1.0 leaves it out.
    bool in = forward ? (e.time > lo && e.time <= hi) : (e.time >= lo && e.time < hi);
    if (in) due.push_back(e);
  }
  std::stable_sort(due.begin(), due.end(), [forward](auto& a, auto& b) { return forward ? a.time < b.time : a.time > b.time; });
  std::string clipName = c.name;
  for (const AnimationEventData& e : due) {
    FireAnimationEvent(gameObject(), e, clipName);
    // A receiver destroyed this player or started or stopped a clip, so the remaining events
    // belong to playback that is over.
    if (!self || playId_ != id) return false;
  }
  return true;
}

void AnimationPlayer::Advance(float dt) {
  float step = dt * speed;
  if (!fadingClip.empty()) {
    // The fade runs on dt alone: speed changes how fast the outgoing clip moves but not how long
    // the fade lasts.
    fadeElapsed_ += std::abs(dt);
    fadingTime_ += step;
    fadeWeight = fadeLength_ > 0 ? std::min(1.f, fadeElapsed_ / fadeLength_) : 1.f;
    if (fadeWeight >= 1.f) fadingClip.clear();
  }
  if (!playing) {
    if (!fadingClip.empty()) ApplyPose();
    return;
  }
  const AnimationClip* c = GetClip(currentClip);
  if (!c) {
    playing = false;
    return;
  }
  AnimationClip cl = *c;  // receivers may edit the clip list
  float len = std::max(0.f, cl.length);
  bool forward = step >= 0;
  // The first step of a play also covers events at the very start (or end, backwards).
  float from = time;
  if (atStart_) from = forward ? kBeforeStart : len - kBeforeStart;
  atStart_ = false;
  float to = time + step;
  if (!cl.loop || len <= 0) {
    bool ended = forward ? to >= len - kEndTolerance : to <= kEndTolerance;
    // Snapped to the exact end so that an event placed there fires: with length 1, a step reaching
    // 0.99995 counts as 1.
    if (ended) to = forward ? len : 0.f;
    // After a change of playback the receiver's new time must stand, so it is not overwritten
    // here.
    if (!FireEvents(cl, from, to)) return;
    time = to;
    if (ended) playing = false;
    ApplyPose();
    return;
  }
  for (int loops = 0;; ++loops) {
    bool wraps = forward ? to > len : to < 0;
    if (!wraps || loops >= kMaxLoopsPerStep) {
      // Past the loop limit the rest is folded into one length, and events in the loops left out
      // do not fire.
      if (wraps) to = std::fmod(to, len) + (to < 0 ? len : 0.f);
      if (!FireEvents(cl, from, to)) return;
      time = to;
      break;
    }
    // Finishes this pass up to the edge before restarting: with length 1, 0.9 plus 0.3 fires (0.9,
    // 1], then carries on from just before 0 to 0.2.
    if (!FireEvents(cl, from, forward ? len : 0.f)) return;
    to += forward ? -len : len;
    from = forward ? kBeforeStart : len - kBeforeStart;
  }
  ApplyPose();
}

void AnimationPlayer::ApplyPose() {
  const AnimationClip* cur = GetClip(currentClip);
  if (!cur || !cur->HasPose()) return;
  const AnimationClip* from = fadingClip.empty() ? nullptr : GetClip(fadingClip);
  ApplyClipPose(gameObject(), *cur, time, from, fadingTime_, from ? fadeWeight : 1.f);
}

}  // namespace engine
