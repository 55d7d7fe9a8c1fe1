#include "engine/input/input_control.h"

#include <cstddef>

namespace engine {

namespace {
// A device that floods us between two frames must not grow the queue without end.
constexpr size_t kMaxPending = 16;
}  // namespace

void InputControl::Set(bool down) {
  if (down == latest_) return;
  // Changes alternate, so dropping the two oldest keeps the order of what is left.
  if (pending_.size() >= kMaxPending) {
    pending_.pop_front();
    pending_.pop_front();
  }
  pending_.push_back(down);
  latest_ = down;
}

void InputControl::Release() {
  pending_.clear();
  latest_ = now_;
  Set(false);
}

void InputControl::Advance() {
  before_ = now_;
  if (!pending_.empty()) {
    now_ = pending_.front();
    pending_.pop_front();
  }
}

}  // namespace engine
