#pragma once
// The device's key-value store: typed values (int, float, text) kept in memory and written to
// "prefs.json" in the user's data folder only by Save(). Loaded on first use.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // Writing a key with another type replaces its value; reading it as the old type then gives the default.
  static void SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every value (atomically, compactly); false when the file could not be written, or
  // when it is a damaged file that could not be set aside and so must not be written over (logged).
  static bool Save();
  // Drops what is in memory, unsaved changes included, and reads the file again (tests, or
  // after the data folder changed).
  static void Reload();
  static std::filesystem::path FilePath();
};

}  // namespace engine
