/*
 * Manages a handle to an axis entry that is shared with the input model's list, where identity is
 * the entry pointer and not the name.
 */
#include "engine/input/virtual_axis.h"

#include <algorithm>

#include "engine/input/input_state.h"

namespace engine {

VirtualAxis& VirtualAxis::operator=(VirtualAxis&& o) noexcept {
  if (this != &o) {
    // End the old registration first, or its entry would stay listed with no handle left to remove
    // it.
    Remove();
    entry_ = std::move(o.entry_);
  }
  return *this;
}

void VirtualAxis::Update(float value) {
  if (entry_) entry_->value = value;
}

const std::string& VirtualAxis::name() const {
  static const std::string none;
  return entry_ ? entry_->name : none;
}

bool VirtualAxis::IsRegistered() const {
  if (!entry_) return false;
  const auto& all = TheInputState().virtualAxes;
  return std::find(all.begin(), all.end(), entry_) != all.end();
}

void VirtualAxis::Remove() {
  if (!entry_) return;
  std::erase(TheInputState().virtualAxes, entry_);
  entry_.reset();
}

}  // namespace engine
