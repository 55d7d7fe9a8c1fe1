#pragma once
// Command-line options of the game.
#include <iosfwd>
#include <string>

#include "engine/runner/runner.h"

struct AppOptions {
  bool headless = false;
  bool help = false;
  std::string dataDir;
  engine::RunnerOptions runner;
};

// False (with the reason written to err) for an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::ostream& err);
void PrintUsage(std::ostream& out);
