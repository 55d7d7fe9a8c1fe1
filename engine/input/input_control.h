#pragma once
// One key or button: the state this frame and last frame see, and the changes waiting for the
// next frame. Each change is seen for exactly one frame, at most one a frame, so a tap that goes
// down and up between two frames is still seen going down.
#include <deque>

namespace engine {

class InputControl {
 public:
  // Setting the state it will already have is no change.
  void Set(bool down);
  // Down for one frame, then up.
  void Press() {
    Set(true);
    Set(false);
  }
  // Lets go: up on the next frame if held, and nothing queued any more.
  void Release();
  // Called once a frame, before anything reads the input.
  void Advance();

  bool held() const { return now_; }
  bool heldBefore() const { return before_; }
  bool down() const { return now_ && !before_; }
  bool up() const { return !now_ && before_; }

 private:
  std::deque<bool> pending_;
  bool latest_ = false;  // the state once every queued change has been seen
  bool now_ = false, before_ = false;
};

}  // namespace engine
