// Any bytes as a runner script: split into lines and words, each word read as a value the way
// the commands read them, printed and compared. (Running the commands needs the whole engine,
// whose headers this clang cannot build; the commands' own checks are tested in the suite.)
#include <cstdint>
#include <string>

#include "engine/runner/script.h"
#include "engine/runner/value_text.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ScriptLine> lines;
  std::string error;
  if (!ParseScript(std::string(reinterpret_cast<const char*>(data), size), lines, error)) return 0;
  nlohmann::json previous;
  for (const ScriptLine& l : lines) {
    if (l.args.size() != l.quoted.size()) abort();
    for (size_t i = 0; i < l.args.size(); ++i) {
      nlohmann::json v = ScriptValue(l.args[i], l.quoted[i]);
      ValueText(v);
      bool result = false;
      for (const char* op : {"==", "!=", "<", ">="}) CompareValues(v, op, previous, result);
      previous = std::move(v);
    }
  }
  return 0;
}
