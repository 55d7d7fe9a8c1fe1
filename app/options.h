#pragma once
// Command-line options of the game.
#include <iosfwd>
#include <string>

#include "engine/runner/runner.h"

// The scene the game starts in when --scene does not say: the splash, which hands over to the
// menu; a headless run starts there too unless its script loads a scene itself.
inline constexpr const char* kFirstScene = "Splash";

struct AppOptions {
  bool headless = false;
  bool help = false;
  std::string dataDir;
  std::string deviceLanguage;  // a locale or language name; empty: the system's (window) or English
  engine::RunnerOptions runner;  // scene, seed, frames and seconds serve the window too
  bool seedGiven = false;  // --seed: without it a played game draws a fresh seed each start
  // The window.
  bool fullscreen = false;
  bool debugView = false;  // colliders, trigger volumes and the walkable mesh drawn from the start
  bool frameTimes = false;  // the frame time printed every few seconds
  int windowWidth = 1280, windowHeight = 720;
  bool windowGiven = false;  // --window: it wins over the stored window size
  std::string screenshot;  // PNG of the last of --frames frames
};

// False (with the reason written to err) for an unknown option, a bad value, or options that
// do not go together.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::ostream& err);
void PrintUsage(std::ostream& out);
