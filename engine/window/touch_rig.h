#pragma once
// The on-screen touch controls: a joystick on the left feeding Horizontal / Vertical, a look area
// on the right feeding Mouse X / Mouse Y, and round buttons Run, Crouch, Interact, Flashlight and
// Pause. They appear once a finger touches the screen and go away when a key, mouse button or
// controller button is pressed. While the game is paused only the pause button is there. The
// game's own widgets come first: a finger that lands on one is left to it, and a button of ours
// whose place a widget takes (the HUD's own pause button, say) steps aside, so one tap never
// acts twice. It reads the fingers from the input model
// each frame, right after the model advances (it is a System added after the input system).
#include <map>
#include <vector>

#include "engine/input/virtual_axis.h"
#include "engine/scene/world.h"
#include "engine/ui/draw/ui_draw_item.h"
#include "engine/window/button_feed.h"

namespace engine {

class TouchRig : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::DeviceControls; }
  struct Spot {
    const char* button;
    const char* icon;
    Vec2 centre;
    float radius;
  };
  struct Layout {
    Vec2 stickCentre;
    float stickRadius = 0;
    std::vector<Spot> buttons;
  };
  // In screen pixels for a screen of this size; scales with its shorter side.
  static Layout LayoutFor(Vec2 screen);
  // One screen pixel of finger travel, on a screen 1080 pixels tall, turns as far as one of mouse travel.
  static constexpr float kLookGain = 1.f;

  explicit TouchRig(ButtonFeed& feed) : feed_(feed) {}
  ~TouchRig() override;

  bool shown() const { return shown_ && enabled_; }
  void Hide();
  // The game may bring its own rig (or none); a disabled rig neither draws nor reads fingers.
  void SetEnabled(bool on);
  Vec2 stick() const { return stick_; }

  void BeginFrame() override { Update(); }
  void OnReset() override;
  std::vector<UIDrawItem> DrawItems() const;

 private:
  enum class Role { Stick, Look, Button };
  struct Owner {
    Role role;
    size_t button = 0;
  };
  void Update();
  void Claim(int fingerId, Vec2 at, const Layout& layout, bool paused);
  void Offer(const Layout& layout, bool paused);
  void Release(int fingerId);
  void ReleaseAll();
  void SendAxes(Vec2 look);

  ButtonFeed& feed_;
  std::map<int, Owner> owners_;  // finger id -> what it holds
  std::vector<bool> held_;       // per layout button
  std::vector<bool> offered_;    // per layout button: shown and pressable this frame
  VirtualAxis horizontal_, vertical_, mouseX_, mouseY_;
  Vec2 stick_;
  bool shown_ = false, enabled_ = true, paused_ = false;
};

}  // namespace engine
