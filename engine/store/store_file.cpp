/*
 * Reads and writes one store's JSON file without losing a damaged one. ReadObject notes each
 * problem it meets in m_damage, and SetAsideIfDamaged, called after it, acts on those notes: it
 * renames the file and writes the recovered values in its place. When the rename fails the file
 * stays, and KeepAside tries again before a later save.
 */
#include "engine/store/store_file.h"

#include <system_error>

#include "engine/base/log.h"
#include "engine/files/file_io.h"
#include "engine/files/json.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr int kMaxAsideCopies = 1000;
constexpr size_t kReasonsShown = 5;

// Renames the file to the first free "<name>.damaged-<n>"; empty when that is impossible.
fs::path MoveAside(const fs::path& path) {
  std::error_code ec;
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    fs::path aside = path;
    aside += Format(".damaged-{}", n);
    // The link itself is checked, not its target, so a dangling link also counts as a taken name.
    // The check matters because rename may replace an existing file.
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    fs::rename(path, aside, ec);
    if (ec) {
      Log::Error("Cannot keep damaged file {} aside: {}", path.string(), ec.message());
      return {};
    }
    return aside;
  }
  Log::Error("Cannot keep damaged file {} aside: {} copies are there already", path.string(), kMaxAsideCopies);
  return {};
}

std::string JoinReasons(const std::vector<std::string>& reasons) {
  std::string text;
  // With seven reasons, the first five are joined by "; " and "; and 2 more" follows.
  for (size_t i = 0; i < reasons.size() && i < kReasonsShown; ++i) text += (i ? "; " : "") + reasons[i];
  if (reasons.size() > kReasonsShown) text += Format("; and {} more", reasons.size() - kReasonsShown);
  return text;
}

}  // namespace

std::optional<nlohmann::json> StoreFile::ReadObject(std::string* bytes) {
  std::error_code ec;
  // An absent file is not damage: nothing is noted, so Damaged() stays false.
  if (!fs::exists(fs::symlink_status(m_path, ec))) return std::nullopt;
  std::string error;
  std::optional<std::string> text = ReadWholeFile(m_path, &error, kMaxBytes);
  if (!text) {
    NoteDamage(error);
    return std::nullopt;
  }
  std::optional<nlohmann::json> json = ParseJson(*text, m_path.filename().string(), &error);
  if (!json) {
    NoteDamage(error);
    return std::nullopt;
  }
  if (!json->is_object()) {
    NoteDamage(Format("expected an object, found {}", json->type_name()));
    return std::nullopt;
  }
  // Filled only on success; after a damaged read the caller's string is unchanged.
  if (bytes) *bytes = std::move(*text);
  return json;
}

bool StoreFile::SetAsideIfDamaged(const nlohmann::json& recovered) {
  if (!Damaged()) return true;
  fs::path aside = MoveAside(m_path);
  Log::Warning("Damaged file {}: {}; {}", m_path.string(), JoinReasons(m_damage),
               aside.empty() ? std::string("left in place")
                               : "kept as " + aside.filename().string() + "; defaults used for what was damaged");
  // Only once the damaged bytes are safe elsewhere may the file be replaced.
  if (aside.empty()) return false;
  Write(recovered);
  return true;
}

bool StoreFile::KeepAside() const {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(m_path, ec))) return true;
  fs::path aside = MoveAside(m_path);
  if (aside.empty()) {
    Log::Error("Not saving {}: the damaged file there could not be kept aside", m_path.string());
    return false;
  }
  Log::Warning("Damaged file {} kept as {}", m_path.string(), aside.filename().string());
  return true;
}

bool StoreFile::Write(const nlohmann::json& json) const {
  // Invalid UTF-8 in a value becomes the replacement character; the default handler would throw
  // and the save would fail.
  return AtomicWrite(m_path, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine
