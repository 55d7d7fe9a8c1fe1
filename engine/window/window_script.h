#pragma once
// A runner script played in the real window: each frame pumps the window's events, runs the
// World and draws, at the script's fixed frame time and as fast as it draws. Besides the runner's
// commands it injects device events into SDL's event queue, so they take the player's path
// (DeviceRouter, the pointer lock, the event system):
//
//   mouse move DX DY                  relative motion in window points (as a locked mouse sends)
//   mouse to PLACE                    the pointer moves there (one motion event)
//   mouse down|up|click [left|right|middle] PLACE
//   keyboard down|up|press KEY        key names of key_names.h (W, Escape, LeftArrow, ...)
//   pad add | pad remove              a game controller plugged in or pulled out
//   pad stick left|right X Y          -1..1, y up
//   pad button NAME down|up|press     a b x y back start leftstick leftshoulder dpup dpdown dpleft dpright
//   touch down|move|up FINGER PLACE
//   focus lost | focus gained         the window's keyboard focus
//   screenshot FILE.png               the frame last drawn
//
// PLACE is "X Y" in window points from the top-left, or an object with a UI rect, optionally
// with fractions across it from its bottom-left ("VolumeSlider 0.9 0.5"; the centre without).
// The runner can read Window.pointerLocked, Window.cursorShown, Window.fullscreen and
// Window.position besides its own values.
#include <iosfwd>

#include "engine/runner/runner.h"
#include "engine/window/game_window.h"

namespace engine {

// Exit status as the headless runner's; 1 also when the window could not open. With frameTimes
// the real time of the frames is printed every few seconds (FrameTimes).
int RunWindowScript(const RunnerOptions& options, const WindowSettings& window, bool frameTimes, std::ostream& out,
                    std::ostream& err);

}  // namespace engine
