#pragma once
// The windowed game: opens the window, loads the first scene and runs frames until the player
// quits (or, for tools and tests, for a number of frames or seconds, optionally writing the last
// frame as a PNG).
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/window/game_window.h"

namespace engine {

struct GameRunOptions {
  std::string scene;
  uint64_t seed = 1;
  WindowSettings window;
  std::string screenshot;  // with frames: the last frame is written here; frames then take 1/60 s each
  long frames = -1;        // quit after this many frames
  double seconds = -1;     // quit after this many real seconds
  bool debugView = false;  // colliders, triggers and the walkable mesh over the world from the start
  bool frameTimes = false; // the frame time (mean and worst) printed every few seconds
};

// 0 when the run ended normally, 1 when the window could not open or the screenshot could not be
// written, 2 when the first scene could not be loaded.
int RunGame(const GameRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace engine
