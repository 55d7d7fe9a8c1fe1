#pragma once
// Fingers on the window: SDL's finger events (positions 0..1 of the window) as touches in screen
// pixels, with small ids that are reused once a finger lifts, as phones number them.
#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

#include "engine/base/math.h"
#include "engine/window/screen_mapping.h"

namespace engine {

class TouchFingers {
 public:
  // True when the event was a finger's; began is set when a finger went down.
  bool Handle(const SDL_Event& e, const ScreenMapping& screen, bool& began);
  // As KeyboardMouse::takePress: a press it takes never reaches the input model, nor do the
  // finger's moves and lift.
  std::function<bool(Vec2)> takePress;
  // Every finger is gone (InputSource::FocusLost canceled them in the model).
  void FocusLost();
  // Once a frame: numbers freed before it may be given out again. Not sooner, or a new finger
  // would wait in the model behind the old one's lift.
  void FrameStarted() { resting_.clear(); }
  size_t down() const { return ids_.size(); }

 private:
  using Key = std::pair<SDL_TouchID, SDL_FingerID>;
  int FreeId() const;
  std::map<Key, int> ids_;
  std::set<int> resting_;  // lifted since the frame began
  std::set<Key> taken_;
};

}  // namespace engine
