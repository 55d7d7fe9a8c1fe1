#pragma once
// The cloud save: a fixed set of signed 32-bit variables, kept on the device in "cloud.json"
// in the user's data folder. The device copy is read on first use (or by Load), so nothing
// ever reads a default in place of a stored value or saves over data it has not read.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class CloudVariableKind {
  Currency,  // never below 0
  Integer,   // conflicts settle on the most recent write
};

struct CloudVariable {
  std::string_view name;
  CloudVariableKind kind;
  int32_t defaultValue;
};

class CloudSaveStore {
 public:
  // An unknown name is logged as an error; Get then gives 0 and Set does nothing.
  static int32_t Get(std::string_view name);
  // A currency below 0 is stored as 0.
  static void Set(std::string_view name, int32_t value);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();                 // in table order
  static std::span<const CloudVariable> Variables();       // the table itself

  // Reads the device copy again; a missing file means defaults. Values set since the last Save
  // are kept. False when the file was damaged (reported, kept aside, defaults used for what was
  // lost; a damaged file that cannot be kept aside is never written over).
  static bool Load();
  // Writes every variable atomically.
  static bool Save();
  // Back to the state at start: nothing read yet, nothing written.
  static void ResetToDefaults();
  static std::filesystem::path FilePath();
};

}  // namespace engine
