/*
 * Plays scripted mouse, key, pad, touch and focus input into SDL and supplies the frame loop the
 * script runs on. RunWindowScript opens the window, sets up sound and dialogs, and gives the
 * runner a WindowHost, whose Device carries out a command line and whose Frame steps the game.
 * Mouse, key, touch and focus lines only queue events, which the game meets when a later Frame
 * pumps them; pad lines set the state of a virtual joystick instead. The pointer, held mouse
 * buttons and finger places are kept between lines, because the events must carry differences and
 * button state.
 */
#include "engine/window/window_script.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/device/rate_prompt.h"
#include "engine/device/rewarded_video.h"
#include "engine/device/store_review.h"
#include "engine/files/json.h"
#include "engine/input/key_names.h"
#include "engine/runner/globals.h"
#include "engine/runner/value_text.h"
#include "engine/scene/game_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/ui_rect.h"
#include "engine/window/device_panel_widgets.h"
#include "engine/window/game_host.h"
#include "engine/window/frame_times.h"
#include "engine/window/game_sound.h"
#include "engine/window/key_map.h"

namespace engine {

namespace {

// Thrown by the command helpers at whatever depth a line turns out wrong, and caught in Device,
// which passes the text on as the line's error.
struct BadLine {
  std::string what;
};

struct PadButtonName {
  const char* name;
  SDL_GameControllerButton button;
};
// Script names are matched exactly, in lower case. The values double as button numbers of the
// virtual pad, which is attached with SDL's full controller button count.
constexpr PadButtonName kPadButtons[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"leftstick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightstick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

class WindowHost : public ScriptHost {
 public:
  // The pointer starts at the window's centre, so in an 800 by 600 window a first "mouse move 10
  // 0" reports x 410, y 300.
  WindowHost(GameHost& host, std::ostream& out, bool frameTimes) : host_(host), frameTimes_(out), timing_(frameTimes) {
    int w = 0, h = 0;
    SDL_GetWindowSize(host_.window().sdl(), &w, &h);
    pointer_ = {static_cast<float>(w) / 2.f, static_cast<float>(h) / 2.f};
  }
  // A script may end with its pad still plugged in. The handle is closed before its device is
  // detached, and each is checked by itself because an attached pad may have failed to open.
  ~WindowHost() override {
    if (pad_) SDL_JoystickClose(pad_);
    if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
  }

  // Pumping comes first so that events queued since the last frame count in this one. dt is the
  // script's time, while the clock measures real time from one Present to the next, including the
  // work of script lines in between; the first frame has no predecessor and adds nothing.
  void Frame(float dt) override {
    if (!host_.PumpEvents()) closed = true;
    host_.DrawFrame(dt);
    host_.Present();
    auto now = std::chrono::steady_clock::now();
    if (timing_ && last_) frameTimes_.Add(std::chrono::duration<double>(now - *last_).count());
    last_ = now;
  }

  // False means the command is not a device command. True means it was one, even if it failed, in
  // which case error holds the reason.
  bool Device(const ScriptLine& l, std::string& error) override {
    const std::string& c = l.command;
    if (c != "mouse" && c != "keyboard" && c != "pad" && c != "touch" && c != "focus" && c != "screenshot") return false;
    try {
      if (c == "screenshot") Screenshot(l);
      else if (c == "mouse") Mouse(l);
      else if (c == "keyboard") Keyboard(l);
      else if (c == "pad") Pad(l);
      else if (c == "touch") Touch(l);
      else Focus(l);
    } catch (const BadLine& b) {
      error = b.what;
    }
    return true;
  }

  bool closed = false;

 private:
  // Index 0 is the first word after the command. The result refers into the line, so it must not
  // outlive it.
  static const std::string& Arg(const ScriptLine& l, size_t i, const char* usage) {
    if (i >= l.args.size()) throw BadLine{std::string("usage: ") + usage};
    return l.args[i];
  }
  // The second parameter names the command in the message, as in "mouse move takes numbers, not
  // 'abc'".
  static float Number(const std::string& s, const char* what) {
    Json v;
    if (!ParseLiteral(s, v) || !v.is_number()) throw BadLine{std::string(what) + " takes numbers, not '" + s + "'"};
    return v.get<float>();
  }
  Uint32 WindowId() const { return SDL_GetWindowID(host_.window().sdl()); }

  // "X Y" in window points, or an object's UI rect at fractions from its bottom-left.
  Vec2 Place(const ScriptLine& l, size_t at, const char* usage) {
    // A first word that parses as a number selects the "X Y" form, so an object whose name is a
    // number cannot be named here.
    const std::string& first = Arg(l, at, usage);
    Json v;
    if (ParseLiteral(first, v) && v.is_number()) return {v.get<float>(), Number(Arg(l, at + 1, usage), "a place")};
    GameObject* go = FindScriptObject(first);
    if (!go) throw BadLine{"no object named '" + first + "'"};
    UIRect* rect = go->GetComponent<UIRect>();
    if (!rect) throw BadLine{"'" + first + "' has no UI rect to point at"};
    Vec2 f{0.5f, 0.5f};
    // Fractions count only when both follow the name; otherwise the centre stands.
    if (l.args.size() >= at + 3) f = {Number(l.args[at + 1], "a place"), Number(l.args[at + 2], "a place")};
    Rect r = rect->ScreenRect();  // drawable pixels from the bottom-left
    Vec2 px{r.x + r.width * f.x, r.y + r.height * f.y};
    ScreenMapping m = host_.window().Mapping();
    Vec2 s = m.Scale();
    // Scale is pixels per window point, and y is flipped to run from the top. At scale 2 in a
    // window 600 points high, pixel (200, 100) becomes (100, 549); the 1 is taken off because the
    // bottom row is 599, not 600.
    return {px.x / s.x, m.windowSize.y - 1 - px.y / s.y};
  }

  // SDL copies the event into its queue, so callers can pass a local. Only a negative result is a
  // failure; 0 means an event filter dropped it.
  void Push(SDL_Event& e) {
    if (SDL_PushEvent(&e) < 0) throw BadLine{std::string("the event was not queued: ") + SDL_GetError()};
  }

  // The relative part is passed separately because a locked pointer is read by its travel, not its
  // place. pointer_ keeps the unrounded place: two moves of 0.4 from x 400 report 400 and then
  // 401, not 400 twice.
  void Motion(Vec2 to, Vec2 rel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = static_cast<Sint32>(std::lround(to.x));
    e.motion.y = static_cast<Sint32>(std::lround(to.y));
    e.motion.xrel = static_cast<Sint32>(std::lround(rel.x));
    e.motion.yrel = static_cast<Sint32>(std::lround(rel.y));
    e.motion.state = buttons_;
    pointer_ = to;
    Push(e);
    // The system's pointer goes there too, so the motion SDL reports of it later (when the
    // lock ends, say) does not put the game's pointer back where it was.
    if (!SDL_GetRelativeMouseMode()) SDL_WarpMouseInWindow(host_.window().sdl(), e.motion.x, e.motion.y);
  }

  // The pointer travels to the place first, so the press or release lands where the last motion
  // ended. That motion carries the buttons held before this event, which is what makes down, to,
  // up read as a drag.
  void MouseButton(Uint8 button, bool down, Vec2 at) {
    if (at != pointer_) Motion(at, at - pointer_);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(at.x));
    e.button.y = static_cast<Sint32>(std::lround(at.y));
    // SDL_BUTTON turns a button number into its bit: the right button, number 3, is bit value 4.
    if (down) buttons_ |= SDL_BUTTON(button);
    else buttons_ &= ~SDL_BUTTON(button);
    Push(e);
  }

  void Mouse(const ScriptLine& l) {
    const char* usage = "mouse move DX DY | mouse to PLACE | mouse down|up|click [left|right|middle] PLACE";
    const std::string& what = Arg(l, 0, usage);
    if (what == "move") {
      Vec2 d{Number(Arg(l, 1, usage), "mouse move"), Number(Arg(l, 2, usage), "mouse move")};
      Motion(pointer_ + d, d);
    } else if (what == "to") {
      Vec2 to = Place(l, 1, usage);
      Motion(to, to - pointer_);
    } else if (what == "down" || what == "up" || what == "click") {
      size_t at = 1;
      Uint8 button = SDL_BUTTON_LEFT;
      // With no button named, this word already begins the place: "mouse click 100 200" is a left
      // click at (100, 200). An object called "left" therefore needs the button written before it.
      const std::string& b = Arg(l, 1, usage);
      if (b == "left" || b == "right" || b == "middle") {
        button = b == "left" ? SDL_BUTTON_LEFT : b == "right" ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
        at = 2;
      }
      Vec2 p = Place(l, at, usage);
      // A click takes both branches. The place was worked out once, so the release falls on the
      // same point and sends no motion of its own.
      if (what != "up") MouseButton(button, true, p);
      if (what != "down") MouseButton(button, false, p);
    } else {
      throw BadLine{std::string("usage: ") + usage};
    }
  }

  // Searches the input model's own key names, so a script uses the same spelling as the game; the
  // first scancode with the name wins.
  static SDL_Scancode ScancodeFor(const std::string& name) {
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i)
      if (KeyNameForScancode(static_cast<SDL_Scancode>(i)) == name) return static_cast<SDL_Scancode>(i);
    return SDL_SCANCODE_UNKNOWN;
  }

  // The modifier and repeat fields stay zero, so a scripted Shift does not mark later keys as
  // shifted. Queued events also leave SDL's own keyboard state untouched: SDL_GetKeyboardState
  // does not show them.
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    Push(e);
  }

  void Keyboard(const ScriptLine& l) {
    const char* usage = "keyboard down|up|press KEY";
    const std::string& what = Arg(l, 0, usage);
    const std::string& name = Arg(l, 1, usage);
    SDL_Scancode code = ScancodeFor(name);
    if (code == SDL_SCANCODE_UNKNOWN) throw BadLine{"unknown key '" + name + "'"};
    if (what != "down" && what != "up" && what != "press") throw BadLine{std::string("usage: ") + usage};
    // A press queues both events with no frame between them.
    if (what != "up") Key(code, true);
    if (what != "down") Key(code, false);
  }

  // A virtual controller of SDL's own: its sticks and buttons come out of SDL as a real pad's do.
  void Pad(const ScriptLine& l) {
    const char* usage = "pad add | pad remove | pad stick left|right X Y | pad button NAME down|up|press";
    const std::string& what = Arg(l, 0, usage);
    if (what == "add") {
      if (padIndex_ >= 0) throw BadLine{"a pad is plugged in already"};
      // Attached with SDL's full controller axis and button counts and no hats, so the
      // SDL_CONTROLLER numbers can be used directly as joystick axis and button numbers.
      padIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
      if (padIndex_ < 0) throw BadLine{std::string("no virtual pad: ") + SDL_GetError()};
      pad_ = SDL_JoystickOpen(padIndex_);
      if (!pad_) throw BadLine{std::string("the virtual pad does not open: ") + SDL_GetError()};
      return;
    }
    if (padIndex_ < 0) throw BadLine{"no pad: write 'pad add' first"};
    if (what == "remove") {
      // Same order as in the destructor; the index goes back to -1 so that "pad add" works again
      // and the destructor finds nothing left to do.
      SDL_JoystickClose(pad_);
      pad_ = nullptr;
      SDL_JoystickDetachVirtual(padIndex_);
      padIndex_ = -1;
    } else if (what == "stick") {
      const std::string& side = Arg(l, 1, usage);
      if (side != "left" && side != "right") throw BadLine{std::string("usage: ") + usage};
      // Clamping keeps the scaled value inside Sint16. The stick stays where it is put until
      // another line moves it.
      float x = std::clamp(Number(Arg(l, 2, usage), "pad stick"), -1.f, 1.f);
      float y = std::clamp(Number(Arg(l, 3, usage), "pad stick"), -1.f, 1.f);
      // SDL numbers each stick's y axis right after its x axis (0 and 1 left, 2 and 3 right),
      // which is why axis + 1 below is y.
      int axis = side == "left" ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
      // 0.5 becomes 16384 and a full push 32767; the same scale both ways keeps the stick
      // symmetrical.
      SDL_JoystickSetVirtualAxis(pad_, axis, static_cast<Sint16>(std::lround(x * 32767)));
      SDL_JoystickSetVirtualAxis(pad_, axis + 1, static_cast<Sint16>(std::lround(-y * 32767)));  // SDL's y points down
    } else if (what == "button") {
      const std::string& name = Arg(l, 1, usage);
      const std::string& state = Arg(l, 2, usage);
      int button = -1;
      for (const PadButtonName& b : kPadButtons)
        if (name == b.name) button = b.button;
      if (button < 0) throw BadLine{"unknown pad button '" + name + "'"};
      if (state != "down" && state != "up" && state != "press") throw BadLine{std::string("usage: ") + usage};
      if (state == "press") {
        // SDL reads a virtual pad once per event pump: hold it for one frame.
        SDL_JoystickSetVirtualButton(pad_, button, 1);
        Frame(kPressFrame);
        SDL_JoystickSetVirtualButton(pad_, button, 0);
      } else {
        SDL_JoystickSetVirtualButton(pad_, button, state == "down" ? 1 : 0);
      }
    } else {
      throw BadLine{std::string("usage: ") + usage};
    }
  }

  void Touch(const ScriptLine& l) {
    const char* usage = "touch down|move|up FINGER PLACE";
    const std::string& what = Arg(l, 0, usage);
    float finger = Number(Arg(l, 1, usage), "touch");
    Vec2 p = Place(l, 2, usage);
    SDL_Event e{};
    // An unknown verb gives type 0, which is no finger event and is refused below.
    e.type = what == "down" ? SDL_FINGERDOWN : what == "move" ? SDL_FINGERMOTION : what == "up" ? SDL_FINGERUP : 0;
    if (!e.type) throw BadLine{std::string("usage: ") + usage};
    ScreenMapping m = host_.window().Mapping();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
    // SDL gives finger places as fractions of the window: x 400 of 800 points is 0.5. The lower
    // bound of 1 avoids dividing by zero.
    e.tfinger.x = p.x / std::max(m.windowSize.x, 1.f);
    e.tfinger.y = p.y / std::max(m.windowSize.y, 1.f);
    // A down does not read the old place, so a finger number can be used again after its up.
    // Moving from x 400 to 480 in a window 800 wide gives dx 0.1.
    Vec2& last = fingers_[e.tfinger.fingerId];
    if (what != "down") {
      e.tfinger.dx = e.tfinger.x - last.x;
      e.tfinger.dy = e.tfinger.y - last.y;
    }
    last = {e.tfinger.x, e.tfinger.y};
    e.tfinger.pressure = what == "up" ? 0.f : 1.f;
    e.tfinger.windowID = WindowId();
    Push(e);
  }

  // The frame last drawn, as a PNG.
  void Screenshot(const ScriptLine& l) {
    std::string why;
    if (l.args.size() != 1) throw BadLine{"usage: screenshot FILE.png"};
    // This acts at once, not through the queue, so events queued since the last Frame do not show
    // in the picture.
    if (!host_.SaveScreenshot(l.args[0], why)) throw BadLine{"the screenshot was not written: " + why};
  }

  // Only the event is sent; the system's real keyboard focus stays where it is.
  void Focus(const ScriptLine& l) {
    const std::string& what = Arg(l, 0, "focus lost | focus gained");
    if (what != "lost" && what != "gained") throw BadLine{"usage: focus lost | focus gained"};
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = what == "lost" ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(e);
  }

  // World time of the extra frame a pad press runs by itself, whatever the script's own step. A
  // pad press therefore costs one frame of game time, where a key press costs none.
  static constexpr float kPressFrame = 1 / 60.f;
  GameHost& host_;
  FrameTimes frameTimes_;
  bool timing_;
  std::optional<std::chrono::steady_clock::time_point> last_;
  // In window points from the top-left, unrounded.
  Vec2 pointer_;
  // Mask of SDL_BUTTON bits, sent with each motion.
  Uint32 buttons_ = 0;
  // SDL device index of the virtual pad, or -1 when none is plugged in.
  int padIndex_ = -1;
  SDL_Joystick* pad_ = nullptr;
  // Last place of each finger, in fractions of the window.
  std::map<SDL_FingerID, Vec2> fingers_;
};

// The functions below reach the host through the static pointer, so it must still be alive
// whenever a value is read; calling this again points them to the new host. Only fullscreen is
// given a setter.
void AddWindowGlobals(GameHost& host) {
  static GameHost* current = nullptr;
  current = &host;
  AddRunnerGlobal({"Window.pointerLocked", [] { return Json(SDL_GetRelativeMouseMode() == SDL_TRUE); }, nullptr});
  AddRunnerGlobal({"Window.cursorShown", [] { return Json(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE); }, nullptr});
  AddRunnerGlobal({"Window.fullscreen", [] { return Json(current->window().fullscreen()); },
                   [](const Json& v, std::string& e) {
                     // Nothing is converted: a 1 is refused, not taken as true.
                     if (!v.is_boolean()) { e = "expected true or false"; return false; }
                     current->window().SetFullscreen(v.get<bool>());
                     return true;
                   }});
  AddRunnerGlobal({"Window.position", [] {
                     int x = 0, y = 0;
                     SDL_GetWindowPosition(current->window().sdl(), &x, &y);
                     return Json::array({x, y});
                   },
                   nullptr});
}

}  // namespace

// The script host refers to the game host and is declared after it, so it is destroyed first. The
// VSync call comes after Open because it needs the window.
int RunWindowScript(const RunnerOptions& o, const WindowSettings& window, bool frameTimes, std::ostream& out,
                    std::ostream& err) {
  GameHost host;
  std::string error;
  if (!host.Open(window, error)) {
    err << error;
    return 1;
  }
  GameSound sound;
  sound.Start(false);  // the clips' names and lengths; tests make no noise
  InstallDevicePanels();
  // These switches are static and stay set after the script returns.
  RewardedVideo::sponsorPanel = true;
  RatePrompt::dialogs = true;
  StoreReview::dialogs = true;
  host.window().SetVSync(0);  // frames as fast as they draw; their time is the script's
  AddWindowGlobals(host);
  WindowHost script(host, out, frameTimes);
  int status = RunScriptFile(o, script, out, err);
  // A closed window does not change the status the runner gave; this warning is the only trace of
  // it here.
  if (script.closed) Log::Warning("Window: closed while the script ran");
  return status;
}

}  // namespace engine
