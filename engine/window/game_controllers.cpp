/*
 * Tracks the state of each connected pad from SDL events and turns it into the game's axes and
 * buttons. Buttons go straight to the shared ButtonFeed, and movement is sent when a stick or
 * d-pad event changes the combined value, while the right stick is sent from Update, once per
 * call, because it is a rate. Pads are keyed by SDL's instance id, and their handles are owned
 * here and closed on removal or destruction.
 */
#include "engine/window/game_controllers.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_source.h"

namespace engine {

namespace {

struct PadButton {
  SDL_GameControllerButton button;
  const char* name;     // for the source
  const char* game[3];  // the game's buttons it holds
};
// The bag's actions sit on buttons whose play meaning rests while the bag is open (the player is
// held still then), and use and drop, which work with the bag shut too, on buttons of their own.
constexpr PadButton kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "a", {"Interact", "Submit", "InventorySwap"}},
    {SDL_CONTROLLER_BUTTON_B, "b", {"Crouch", "Cancel", "InventoryCancel"}},
    {SDL_CONTROLLER_BUTTON_X, "x", {"Flashlight", nullptr, nullptr}},
    {SDL_CONTROLLER_BUTTON_Y, "y", {"Inventory", nullptr, nullptr}},
    {SDL_CONTROLLER_BUTTON_BACK, "back", {"Inventory", nullptr, nullptr}},
    {SDL_CONTROLLER_BUTTON_START, "start", {"Pause", nullptr, nullptr}},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "leftstick", {"Run", "InventorySort", nullptr}},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftshoulder", {"Run", "InventoryEquip", nullptr}},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rightshoulder", {"InventoryUse", nullptr, nullptr}},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "rightstick", {"InventoryDrop", nullptr, nullptr}},
};

void KeepStrongest(float& best, float v) {
  // Compares sizes but keeps the sign; on a tie the earlier value stays.
  if (std::abs(v) > std::abs(best)) best = v;
}

}  // namespace

GameControllers::~GameControllers() {
  for (auto& [_, pad] : pads_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
}

Vec2 GameControllers::ShapeStick(Vec2 raw) {
  float len = raw.Length();
  if (len <= kDeadZone) return {};
  // Lengths from 0.2 to 1 are stretched over 0 to 1, so a push of 0.6 becomes (0.6 - 0.2) / 0.8 =
  // 0.5. There is no jump at the dead zone's edge, and a diagonal longer than 1 is held to 1 with
  // its direction kept.
  float scaled = std::min(1.f, (len - kDeadZone) / (1 - kDeadZone));
  return raw * (scaled / len);
}

Vec2 GameControllers::Strongest(bool right) const {
  Vec2 best;
  for (auto& [_, pad] : pads_) {
    int ax = right ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_LEFTX;
    Vec2 v = ShapeStick({pad.axes[ax], pad.axes[ax + 1]});
    v.y = -v.y;  // SDL's sticks point y down
    if (!right) {
      // Opposite directions held together cancel to 0, which leaves the stick's value in place.
      KeepStrongest(v.x, (pad.dpad[3] ? 1.f : 0.f) - (pad.dpad[2] ? 1.f : 0.f));
      KeepStrongest(v.y, (pad.dpad[0] ? 1.f : 0.f) - (pad.dpad[1] ? 1.f : 0.f));
    }
    // Each axis is chosen separately, so x may come from one pad and y from another.
    KeepStrongest(best.x, v.x);
    KeepStrongest(best.y, v.y);
  }
  return best;
}

void GameControllers::SendMove() {
  Vec2 m = Strongest(false);
  if (m == move_) return;
  move_ = m;
  InputSource::Axis("Horizontal", m.x);
  InputSource::Axis("Vertical", m.y);
}

void GameControllers::Update(float dt) {
  Vec2 look = Strongest(true);
  // Returns early only when the stick was already at rest last time, so the zero after a release
  // is still sent once and the view stops turning.
  if (look == Vec2{} && look_ == Vec2{}) return;
  look_ = look;
  // A turn rate (the player multiplies by the frame time), eased near the centre so small
  // corrections are possible.
  float k = kLookPixelsPerSecond * kLookAxisSecondsPerPixel * look.Length();
  // look is multiplied by its own length, so the response is squared: a shaped value of 0.5 turns
  // at a quarter of full speed.
  InputSource::Axis("Mouse X", look.x * k);
  InputSource::Axis("Mouse Y", look.y * k);
}

void GameControllers::Button(SDL_JoystickID id, Pad& pad, Uint8 button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.dpad[0] = down; return SendMove();
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.dpad[1] = down; return SendMove();
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.dpad[2] = down; return SendMove();
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.dpad[3] = down; return SendMove();
    default: break;
  }
  for (const PadButton& b : kButtons) {
    if (b.button != button) continue;
    // The source names both pad and button, such as "pad3:leftstick". Left stick click and left
    // shoulder both hold Run, and with separate sources letting go of one leaves the other's hold
    // standing.
    std::string source = "pad" + std::to_string(id) + ":" + b.name;
    for (const char* g : b.game)
      if (g) feed_.Set(g, source, down);
  }
}

void GameControllers::Remove(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // Releases the pad's holds while its id is still known, since no button-up events can be counted
  // on after it is unplugged.
  for (const PadButton& b : kButtons) Button(id, it->second, static_cast<Uint8>(b.button), false);
  if (it->second.handle) SDL_GameControllerClose(it->second.handle);
  pads_.erase(it);
  // Must follow the erase, so the removed pad's stick no longer counts in the strongest value.
  SendMove();
}

bool GameControllers::Handle(const SDL_Event& e, bool& pressed) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
      if (!gc) {
        Log::Warning("Controller {} could not be opened: {}", e.cdevice.which, SDL_GetError());
        return true;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      Pad& pad = pads_[id];
      // SDL counts opens of the same device, so this gives back only the extra one and the stored
      // handle stays open. The entry may also exist without a handle, if an earlier event created
      // it.
      if (pad.handle) SDL_GameControllerClose(gc);  // told twice about one pad
      else pad.handle = gc;
      Log::Message("Controller connected: {}", SDL_GameControllerName(pad.handle) ? SDL_GameControllerName(pad.handle) : "unnamed");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(e.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
      // The raw range is -32768 to 32767, so the lowest value would fall just below -1 without the
      // clamp.
      pads_[e.caxis.which].axes[e.caxis.axis] = std::max(-1.f, static_cast<float>(e.caxis.value) / 32767.f);
      SendMove();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      Button(e.cbutton.which, pads_[e.cbutton.which], e.cbutton.button, down);
      pressed = pressed || down;
      return true;
    }
    default:
      return false;
  }
}

void GameControllers::FocusLost() {
  // Clears sticks and d-pad but keeps the handle, so the pad stays open and works again at its
  // next event.
  for (auto& [_, pad] : pads_) pad = Pad{pad.handle};
  SendMove();
  // Sends the zero look now instead of waiting for the next frame's Update.
  if (look_ != Vec2{}) Update(0);
}

}  // namespace engine
