#pragma once
// The headless runner: scenes with no window and no sound, a fixed frame time, a seed and a script.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/runner/script.h"

namespace engine {

struct RunnerOptions {
  std::string scene;       // loaded first, if given
  double seconds = -1;     // run this long after the script (or alone)
  long frames = -1;
  double dt = 1.0 / 60.0;
  uint64_t seed = 1;
  std::string script;      // path of a script file
};

// What a script's frames run on: the headless runner steps the World; the window also pumps its
// events, draws and presents, and understands the device commands (mouse, keyboard, pad, touch).
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void Frame(float dt) = 0;
  // True when the command is this host's; bad values are reported in error (the run stops).
  virtual bool Device(const ScriptLine& line, std::string& error) { return false; }
  // Why the device commands cannot run here, for the message of an unknown command.
  virtual const char* DeviceHint() const { return "mouse, keyboard, pad, touch, focus and screenshot need the window (leave out --headless)"; }
};

// Exit status: 0 when everything ran, 1 when an expectation failed, 2 for bad input.
int RunHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err);
// The same, with the script given as text (tests use it).
int RunScriptText(const std::string& scriptName, const std::string& text, const RunnerOptions& options,
                  std::ostream& out, std::ostream& err);
class GameObject;
// An object of the loaded scenes by name, or by "Parent/Child"; null when there is none.
GameObject* FindScriptObject(const std::string& path);

// A script file run on another host (the window).
int RunScriptFile(const RunnerOptions& options, ScriptHost& host, std::ostream& out, std::ostream& err);


}  // namespace engine
