#pragma once
// The headless runner: scenes with no window and no sound, a fixed frame time, a seed and a script.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

struct RunnerOptions {
  std::string scene;       // loaded first, if given
  double seconds = -1;     // run this long after the script (or alone)
  long frames = -1;
  double dt = 1.0 / 60.0;
  uint64_t seed = 1;
  std::string script;      // path of a script file
};

// Exit status: 0 when everything ran, 1 when an expectation failed, 2 for bad input.
int RunHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err);
// The same, with the script given as text (tests use it).
int RunScriptText(const std::string& scriptName, const std::string& text, const RunnerOptions& options,
                  std::ostream& out, std::ostream& err);


}  // namespace engine
