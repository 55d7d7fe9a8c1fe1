/*
 * Holds preferences, each an int, a float or a string under a free-form key, in one map backed by
 * a JSON file. Getters and setters go through WithValues, which takes the lock and loads the file
 * on first use. Changes stay in memory until Save writes the whole map. Each entry is stored with
 * a type tag, so its type survives a save and a load.
 */
#include "engine/store/preference_store.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/store/store_file.h"

using nlohmann::json;

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Preferences {
  std::mutex mutex;
  bool loaded = false;
  bool damagedInPlace = false;  // the file is damaged and could not be set aside
  std::map<std::string, Value, std::less<>> values;
};

Preferences& State() {
  static Preferences p;
  return p;
}

// JSON has no NaN or infinities, so those go as text to keep every float exact.
json EncodeFloat(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  // Each finite float has an exact double, so the cast back in DecodeFloat gives the same float.
  return static_cast<double>(f);
}

std::optional<float> DecodeFloat(const json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  // Checked before the cast because converting a double beyond float's range is undefined; 1e39 is
  // refused here.
  if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int32_t> DecodeInt(const json& v) {
  // is_number_integer is also true for unsigned values, so these are handled first; 3000000000 is
  // refused here for exceeding 2147483647.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  int64_t i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(i);
}

json Encode(const Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return {{"type", "int"}, {"value", *i}};
  if (const auto* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", EncodeFloat(*f)}};
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

// The entry's value, or nullopt with the reason in why.
std::optional<Value> Decode(const json& entry, std::string& why) {
  // These tests guard the lookups below: on a const json, operator[] with a missing key is
  // undefined behaviour, and get_ref throws when the type differs.
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string()) {
    why = "expected {\"type\": ..., \"value\": ...}";
    return std::nullopt;
  }
  const std::string& type = entry["type"].get_ref<const std::string&>();
  const json& v = entry["value"];
  if (type == "int") {
    if (auto i = DecodeInt(v)) return *i;
    why = "not a 32-bit whole number";
  } else if (type == "float") {
    if (auto f = DecodeFloat(v)) return *f;
    why = "not a float";
  } else if (type == "string") {
    if (v.is_string()) return v.get<std::string>();
    why = "not a text";
  } else {
    why = Format("unknown type \"{}\"", type);
  }
  return std::nullopt;
}

json EncodeAll(const Preferences& p) {
  json out = json::object();
  for (const auto& [key, value] : p.values) out[key] = Encode(value);
  return out;
}

// Starts from an empty map, so unsaved changes are dropped. An entry that cannot be decoded is
// reported and left out, and getters then give their fallback for it.
void LoadLocked(Preferences& p) {
  p.values.clear();
  p.loaded = true;
  StoreFile file(PreferenceStore::FilePath());
  if (std::optional<json> stored = file.ReadObject()) {
    for (const auto& [key, entry] : stored->items()) {
      std::string why;
      if (std::optional<Value> value = Decode(entry, why)) p.values.emplace(key, std::move(*value));
      else file.NoteDamage(Format("\"{}\": {}", key, why));
    }
  }
  p.damagedInPlace = !file.SetAsideIfDamaged(EncodeAll(p));
}

// Runs f on the values, loading them first if this is the first use.
template <typename F>
auto WithValues(F&& f) {
  // The lock is held while f runs and is not recursive, so f must not call back into the store.
  // The auto return type returns by value, so no reference to the map gets out.
  Preferences& p = State();
  std::lock_guard lock(p.mutex);
  if (!p.loaded) LoadLocked(p);
  return f(p.values);
}

// The type must match exactly and nothing is converted: after SetInt with 5, GetFloat on that key
// gives the fallback, not 5.0.
template <typename T>
T Get(std::string_view key, T fallback) {
  return WithValues([&](auto& values) -> T {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  });
}

// Replaces the type along with the value, so a key that held a string can become an int.
void Set(std::string_view key, Value value) {
  WithValues([&](auto& values) { values.insert_or_assign(std::string(key), std::move(value)); });
}

}  // namespace

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) { return Get(key, defaultValue); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) { return Get(key, defaultValue); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Get(key, std::string(defaultValue));
}

bool PreferenceStore::HasKey(std::string_view key) {
  return WithValues([&](auto& values) { return values.find(key) != values.end(); });
}

void PreferenceStore::DeleteKey(std::string_view key) {
  WithValues([&](auto& values) {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
  });
}

// The file keeps its entries until Save. The load still runs first, so a later first-use load
// cannot bring the old entries back.
void PreferenceStore::DeleteAll() {
  WithValues([](auto& values) { values.clear(); });
}

bool PreferenceStore::Save() {
  Preferences& p = State();
  std::lock_guard lock(p.mutex);
  // Without this, a Save made before any other call would write an empty map over the stored
  // preferences.
  if (!p.loaded) LoadLocked(p);
  StoreFile file(FilePath());
  if (p.damagedInPlace) {
    // Failing here leaves the flag set, so the next Save tries KeepAside again before it writes.
    if (!file.KeepAside()) return false;
    p.damagedInPlace = false;
  }
  return file.Write(EncodeAll(p));
}

void PreferenceStore::Reload() {
  Preferences& p = State();
  std::lock_guard lock(p.mutex);
  LoadLocked(p);
}

std::filesystem::path PreferenceStore::FilePath() { return DataFolders::UserDataFolder() / "prefs.json"; }

}  // namespace engine
