#pragma once
// What the two stores share about their files: read one JSON object, note damage as it is
// found, and on damage keep the file aside and put what could be recovered in its place.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class StoreFile {
 public:
  explicit StoreFile(std::filesystem::path path) : m_path(std::move(path)) {}

  // A store holds a few hundred small values; anything far larger is damage, not data.
  static constexpr size_t kMaxBytes = 1 << 20;

  // The file's top-level object; nullopt when it is absent or damaged (the damage is noted).
  // With text, also the file's bytes as read.
  std::optional<nlohmann::json> ReadObject(std::string* text = nullptr);
  void NoteDamage(std::string reason) { m_damage.push_back(std::move(reason)); }
  bool Damaged() const { return !m_damage.empty(); }
  // After a damaged read: report it, rename the file to "<name>.damaged-<n>" (never over an
  // earlier one) and write the recovered values. Does nothing for a clean read. False when the
  // damaged file had to stay in place: then nothing may be written over it (see KeepAside).
  bool SetAsideIfDamaged(const nlohmann::json& recovered);
  // Before writing over a file that was damaged and could not be set aside: tries again.
  // True when the file is out of the way (or gone); false, logged, when it is still there.
  bool KeepAside() const;

  // Compact, so a store's file stays about the size of its values.
  bool Write(const nlohmann::json& json) const;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
  std::vector<std::string> m_damage;
};

}  // namespace engine
