/*
 * Queues begins and ends as they arrive and replays at most one per finger in each Advance. Moves
 * are not queued: they overwrite the latest position, which Advance compares with the position of
 * the previous frame.
 */
#include "engine/input/touch.h"

#include <algorithm>

namespace engine {

TouchTracker::Track* TouchTracker::FindTrack(int id) {
  for (Track& t : tracks_)
    if (t.id == id) return &t;
  return nullptr;
}

const Touch* TouchTracker::Find(int id) const {
  for (const Touch& t : frame_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void TouchTracker::Begin(int id, Vec2 position) {
  Track* t = FindTrack(id);
  // A finger that returns before its end was replayed reuses its track, so the queue can hold
  // Ended followed by Began.
  if (!t) {
    tracks_.emplace_back();
    t = &tracks_.back();
    t->id = id;
  }
  t->latestPosition = position;
  // A second begin for a finger already down only moves it.
  if (t->latestLive) return;
  t->latestLive = true;
  t->pending.push_back({TouchPhase::Began, position});
}

void TouchTracker::Move(int id, Vec2 position) {
  Track* t = FindTrack(id);
  if (t && t->latestLive) t->latestPosition = position;
}

void TouchTracker::End(int id) { Finish(id, TouchPhase::Ended); }
void TouchTracker::Cancel(int id) { Finish(id, TouchPhase::Canceled); }

void TouchTracker::CancelAll() {
  // Finish only queues an event and never adds or removes a track, so the loop stays valid.
  for (Track& t : tracks_) Finish(t.id, TouchPhase::Canceled);
}

void TouchTracker::Finish(int id, TouchPhase phase) {
  Track* t = FindTrack(id);
  if (!t || !t->latestLive) return;
  t->latestLive = false;
  t->pending.push_back({phase, t->latestPosition});
}

void TouchTracker::Advance() {
  frame_.clear();
  for (Track& t : tracks_) {
    Touch touch;
    touch.fingerId = t.id;
    if (!t.pending.empty()) {
      Event e = t.pending.front();
      t.pending.pop_front();
      touch.phase = e.phase;
      t.live = e.phase == TouchPhase::Began;
      // A new touch has no earlier frame position to measure from, so its delta is zero; an end
      // still reports the last stretch moved.
      touch.deltaPosition = t.live ? Vec2{} : e.position - t.framePosition;
      t.framePosition = e.position;
    } else if (t.live) {
      touch.deltaPosition = t.latestPosition - t.framePosition;
      touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
      t.framePosition = t.latestPosition;
    } else {
      continue;
    }
    touch.position = t.framePosition;
    frame_.push_back(touch);
  }
  // A finger whose end this frame sees, with nothing queued after it, is forgotten.
  std::erase_if(tracks_, [](const Track& t) { return !t.live && t.pending.empty(); });
}

void TouchTracker::Clear() {
  tracks_.clear();
  frame_.clear();
}

}  // namespace engine
