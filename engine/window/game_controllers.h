#pragma once
// Game controllers through SDL's game-controller API, any number at once (the strongest stick or
// any held button wins):
//   left stick, d-pad  Horizontal / Vertical      A      Interact (and Submit in menus)
//   right stick        Mouse X / Mouse Y          B      Crouch (and Cancel)
//   left stick click, left shoulder  Run          X      Flashlight
//   Start  Pause                                  Y, Back  Inventory
// and in the bag: A swap (pick, then place), B call a swap off, right shoulder use, right stick
// click drop, left stick click sort, left shoulder equip.
// The right stick turns at a steady speed whatever the frame rate: its axis value is a turn rate.
#include <SDL.h>

#include <map>

#include "engine/base/math.h"
#include "engine/window/button_feed.h"

namespace engine {

class GameControllers {
 public:
  static constexpr float kDeadZone = 0.2f;
  // The right stick fully over turns the view as far as this much mouse travel a second.
  static constexpr float kLookPixelsPerSecond = 900;

  explicit GameControllers(ButtonFeed& feed) : feed_(feed) {}
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // True when the event was a controller's; pressed is set when a button went down.
  bool Handle(const SDL_Event& e, bool& pressed);
  void Update(float dt);
  // Sticks to rest (buttons are let go by InputSource::FocusLost).
  void FocusLost();
  size_t count() const { return pads_.size(); }

  // A stick's value past the dead zone, rescaled so it still reaches 1.
  static Vec2 ShapeStick(Vec2 raw);

 private:
  struct Pad {
    SDL_GameController* handle = nullptr;  // null for a pad only events have told us of
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
    bool dpad[4] = {};  // up, down, left, right
  };
  void Button(SDL_JoystickID id, Pad& pad, Uint8 button, bool down);
  void Remove(SDL_JoystickID id);
  void SendMove();
  Vec2 Strongest(bool rightStick) const;

  ButtonFeed& feed_;
  std::map<SDL_JoystickID, Pad> pads_;
  Vec2 move_, look_;
};

}  // namespace engine
