/*
 * Keeps a fixed table of named 32-bit values in memory and mirrors it to one JSON file. A
 * variable's row number is the index shared by its default, its current value and its unsaved bit.
 * Calls that touch the values take one lock, and the first use of a known name reads the file. Set
 * changes memory only; Save writes the whole table and then clears the unsaved bits.
 */
#include "engine/store/cloud_save_store.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/store/store_file.h"

using nlohmann::json;

namespace engine {
namespace {

using Kind = CloudVariableKind;
// Row order fixes the index used by the value array and the unsaved bits, and the names double as
// the JSON keys. Renaming or removing a row makes its old key in a stored file count as damage.
constexpr std::array kVariables = {
    CloudVariable{"Gems", Kind::Currency, 0},       CloudVariable{"Gold", Kind::Currency, 0},
    CloudVariable{"Almond", Kind::Integer, 0},      CloudVariable{"Battery", Kind::Integer, 0},
    CloudVariable{"Radar", Kind::Integer, 0},       CloudVariable{"Antenna", Kind::Integer, 0},
    CloudVariable{"Banana", Kind::Integer, 0},      CloudVariable{"Moth", Kind::Integer, 0},
    CloudVariable{"SumItem", Kind::Integer, 0},     CloudVariable{"BagSize_Level", Kind::Integer, 1},
    CloudVariable{"Radar_Level", Kind::Integer, 1}, CloudVariable{"Stealth_Level", Kind::Integer, 1},
    CloudVariable{"Battery_Level", Kind::Integer, 1}, CloudVariable{"Stamina_Level", Kind::Integer, 1},
    CloudVariable{"Speed_Level", Kind::Integer, 1}, CloudVariable{"Level0", Kind::Integer, 0},
    CloudVariable{"Level1", Kind::Integer, 0},      CloudVariable{"Level2", Kind::Integer, 0},
    CloudVariable{"LevelFun", Kind::Integer, 0},    CloudVariable{"Poolrooms", Kind::Integer, 0},
    CloudVariable{"LastLevel", Kind::Integer, 0},   CloudVariable{"TheEnd", Kind::Integer, 0},
    CloudVariable{"Level94", Kind::Integer, 0},     CloudVariable{"Kitty", Kind::Integer, 0},
    CloudVariable{"LevelRun", Kind::Integer, 0},    CloudVariable{"DarkPoolrooms", Kind::Integer, 0},
};
constexpr size_t kCount = kVariables.size();
using Values = std::array<int32_t, kCount>;

Values Defaults() {
  Values v{};
  for (size_t i = 0; i < kCount; ++i) v[i] = kVariables[i].defaultValue;
  return v;
}

// The mutex guards every other field. It is not recursive, so helpers that receive this state
// expect the caller to hold it and must not lock again.
struct CloudState {
  std::mutex mutex;
  Values values = Defaults();
  std::bitset<kCount> unsaved;  // written since the last save
  bool loaded = false;
  bool damagedInPlace = false;  // the device copy is damaged and could not be set aside
};

CloudState& State() {
  static CloudState s;
  return s;
}

std::optional<size_t> IndexOf(std::string_view name) {
  for (size_t i = 0; i < kCount; ++i)
    if (kVariables[i].name == name) return i;
  return std::nullopt;
}

json Encode(const Values& values) {
  json out = json::object();
  for (size_t i = 0; i < kCount; ++i) out[std::string(kVariables[i].name)] = values[i];
  return out;
}

// The stored value, or nullopt with the reason in why.
std::optional<int32_t> Decode(const json& v, const CloudVariable& variable, std::string& why) {
  if (!v.is_number_integer()) {
    why = Format("expected a whole number, found {}", v.type_name());
    return std::nullopt;
  }
  // Non-negative numbers parsed from text are held as unsigned and need their own test:
  // 18446744073709551615 read as int64_t would turn into -1 and pass the signed one.
  bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                     : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                           v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) {
    why = Format("{} is outside the 32-bit range", v.dump());
    return std::nullopt;
  }
  int32_t value = v.get<int32_t>();
  // A stored negative currency is refused, not clamped as in Set, so Gems at -5 is reported and
  // keeps its default 0.
  if (variable.kind == Kind::Currency && value < 0) {
    why = Format("a currency cannot be {}", value);
    return std::nullopt;
  }
  return value;
}

// The device copy over the defaults; damage is reported and the file kept aside. False when
// the file was damaged; inPlace tells whether it had to stay where it is.
bool ReadDeviceCopy(Values& values, bool& inPlace) {
  // A variable absent from the file, or refused below, keeps the default given here.
  values = Defaults();
  StoreFile file(CloudSaveStore::FilePath());
  if (std::optional<json> stored = file.ReadObject()) {
    for (const auto& [name, v] : stored->items()) {
      std::optional<size_t> index = IndexOf(name);
      std::string why;
      if (!index) file.NoteDamage(Format("unknown variable \"{}\"", name));
      else if (std::optional<int32_t> value = Decode(v, kVariables[*index], why)) values[*index] = *value;
      else file.NoteDamage(Format("\"{}\": {}", name, why));
    }
  }
  inPlace = !file.SetAsideIfDamaged(Encode(values));
  return !file.Damaged();
}

// Reads the device copy over everything but this run's unsaved writes.
bool LoadLocked(CloudState& s) {
  // Reads into a separate array so unsaved values survive the merge. With Gold set to 150 but
  // unsaved and 100 in the file, Gold stays 150 while untouched variables take the file's value.
  Values stored;
  bool clean = ReadDeviceCopy(stored, s.damagedInPlace);
  for (size_t i = 0; i < kCount; ++i)
    if (!s.unsaved.test(i)) s.values[i] = stored[i];
  // Set even after a damaged read, so EnsureLoaded does not read the file again on every access.
  s.loaded = true;
  return clean;
}

// Nothing reads or writes a variable before the device copy is in: a run that starts in a
// level and saves a reward must not write defaults over the stored progress.
void EnsureLoaded(CloudState& s) {
  if (!s.loaded) LoadLocked(s);
}

std::optional<size_t> Known(std::string_view name) {
  std::optional<size_t> index = IndexOf(name);
  if (!index) Log::Error("Unknown cloud save variable \"{}\"", name);
  return index;
}

}  // namespace

int32_t CloudSaveStore::Get(std::string_view name) {
  CloudState& s = State();
  std::lock_guard lock(s.mutex);
  std::optional<size_t> index = Known(name);
  if (!index) return 0;
  EnsureLoaded(s);
  return s.values[*index];
}

void CloudSaveStore::Set(std::string_view name, int32_t value) {
  CloudState& s = State();
  std::lock_guard lock(s.mutex);
  std::optional<size_t> index = Known(name);
  if (!index) return;
  EnsureLoaded(s);
  if (kVariables[*index].kind == Kind::Currency) value = std::max(value, 0);
  s.values[*index] = value;
  // Marked even when the value is unchanged, so a later Load keeps it over the file's value.
  s.unsaved.set(*index);
}

bool CloudSaveStore::Has(std::string_view name) { return IndexOf(name).has_value(); }

std::vector<std::string> CloudSaveStore::Names() {
  std::vector<std::string> names;
  for (const CloudVariable& v : kVariables) names.emplace_back(v.name);
  return names;
}

std::span<const CloudVariable> CloudSaveStore::Variables() { return kVariables; }

bool CloudSaveStore::Load() {
  CloudState& s = State();
  std::lock_guard lock(s.mutex);
  return LoadLocked(s);
}

bool CloudSaveStore::Save() {
  CloudState& s = State();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  StoreFile file(FilePath());
  // KeepAside must succeed before Write replaces the damaged file. On failure the flag and the
  // unsaved bits stay, so the next Save tries again.
  if (s.damagedInPlace) {
    if (!file.KeepAside()) return false;
    s.damagedInPlace = false;
  }
  if (!file.Write(Encode(s.values))) return false;
  // Cleared only after a successful write; otherwise a Load after a failed Save would replace the
  // new values with the file's older ones.
  s.unsaved.reset();
  return true;
}

// Touches memory only. Because loaded goes back to false, the next Get of a known name reads the
// file again and may return a stored value, not the default.
void CloudSaveStore::ResetToDefaults() {
  CloudState& s = State();
  std::lock_guard lock(s.mutex);
  s.values = Defaults();
  s.unsaved.reset();
  s.loaded = false;
  s.damagedInPlace = false;
}

std::filesystem::path CloudSaveStore::FilePath() { return DataFolders::UserDataFolder() / "cloud.json"; }

}  // namespace engine
