/*
 * Turns SDL finger events into begin, move and end calls on InputSource. A press either gets a
 * number in ids_ or, when takePress claims it, goes into taken_ and is swallowed up to its lift. A
 * lifted finger's number waits in resting_ until FrameStarted.
 */
#include "engine/window/touch_fingers.h"

#include "engine/input/input_source.h"

namespace engine {

// Gives the smallest number neither held nor resting: with 0 held and 1 resting, the answer is 2.
int TouchFingers::FreeId() const {
  std::set<int> used = resting_;
  for (auto& [_, id] : ids_) used.insert(id);
  int id = 0;
  while (used.count(id)) ++id;
  return id;
}

void TouchFingers::FocusLost() {
  ids_.clear();
  taken_.clear();
  resting_.clear();
}

bool TouchFingers::Handle(const SDL_Event& e, const ScreenMapping& screen, bool& began) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
  Key key{e.tfinger.touchId, e.tfinger.fingerId};
  Vec2 p = screen.Fraction(e.tfinger.x, e.tfinger.y);
  if (e.type == SDL_FINGERDOWN) {
    began = true;
    // A finger that goes down again without having lifted lost its lift somewhere: end it first.
    if (auto it = ids_.find(key); it != ids_.end()) {
      InputSource::TouchEnded(it->second, p);
      resting_.insert(it->second);
      ids_.erase(it);
    }
    // A claimed press whose lift was lost would otherwise swallow this new press's moves too.
    taken_.erase(key);
    if (takePress && takePress(p)) {
      taken_.insert(key);
      return true;
    }
    int id = FreeId();
    ids_[key] = id;
    InputSource::TouchBegan(id, p);
    return true;
  }
  if (taken_.count(key)) {
    if (e.type == SDL_FINGERUP) taken_.erase(key);
    return true;
  }
  auto it = ids_.find(key);
  if (it == ids_.end()) return true;  // a finger that was down before we were looking
  if (e.type == SDL_FINGERMOTION) {
    InputSource::TouchMoved(it->second, p);
  } else {
    InputSource::TouchEnded(it->second, p);
    resting_.insert(it->second);
    ids_.erase(it);
  }
  return true;
}

}  // namespace engine
