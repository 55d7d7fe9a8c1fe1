#pragma once
// An axis value a component feeds into Input under an axis name (an on-screen joystick feeds
// "Horizontal" and "Vertical"). The handle owns the registration: removing it or destroying it
// (with its component) ends the contribution, so a destroyed joystick never leaves a stuck axis.
#include <memory>
#include <string>

namespace engine {

struct VirtualAxisEntry {
  std::string name;
  float value = 0;
};

class VirtualAxis {
 public:
  VirtualAxis() = default;
  VirtualAxis(VirtualAxis&& o) noexcept = default;
  VirtualAxis& operator=(VirtualAxis&& o) noexcept;
  VirtualAxis(const VirtualAxis&) = delete;
  VirtualAxis& operator=(const VirtualAxis&) = delete;
  ~VirtualAxis() { Remove(); }

  void Update(float value);
  float GetValue() const { return entry_ ? entry_->value : 0.f; }
  const std::string& name() const;
  bool IsRegistered() const;
  void Remove();

 private:
  friend class Input;
  explicit VirtualAxis(std::shared_ptr<VirtualAxisEntry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<VirtualAxisEntry> entry_;
};

}  // namespace engine
