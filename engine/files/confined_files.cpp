/*
 * Reads, lists, writes and deletes files named by relative path under the content or the data
 * folder. Each public call first passes its path through Resolve, which rejects unsafe names and
 * follows links to see where the path really ends. File work then uses the canonical path, except
 * in Delete, which acts on the name itself. Refusals are logged and come back as nullopt, false or
 * a missing list entry.
 */
#include "engine/files/confined_files.h"

#include <algorithm>
#include <system_error>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Scenes, templates, texts and saves are all far smaller; a larger file is refused unread.
constexpr size_t kMaxFileBytes = 16 << 20;

struct Folder {
  fs::path root;
  const char* what;  // for messages: "content" or "data"
};

// The root is looked up on each call, so a folder chosen later takes effect with the next access.
Folder Content() { return {DataFolders::ContentFolder(), "content"}; }
Folder Persistent() { return {DataFolders::PersistentDataPath(), "data"}; }

// Compares whole path components, not characters: /srv/data-old does not start with /srv/data,
// though its text does.
bool StartsWith(const fs::path& whole, const fs::path& prefix) {
  auto w = whole.begin();
  for (const fs::path& part : prefix) {
    if (w == whole.end() || *w != part) return false;
    ++w;
  }
  return true;
}

// weakly_canonical also accepts paths whose last parts do not exist yet, which new save files
// need.
fs::path Canonical(const fs::path& path, std::error_code& ec) {
  fs::path result = fs::weakly_canonical(path, ec);
  // A trailing slash leaves an empty last component that would make StartsWith fail; "/srv/data/"
  // becomes "/srv/data". The root "/" has no relative part and stays as it is.
  if (!result.has_filename() && result.has_relative_path()) result = result.parent_path();
  return result;
}

struct Resolved {
  fs::path lexical;    // the path as named, below the folder
  fs::path canonical;  // where it really leads
};

// Where a relative path leads inside the folder, or nullopt (logged) when it is unsafe.
std::optional<Resolved> Resolve(const Folder& folder, std::string_view relative) {
  auto refuse = [&](std::string_view reason) -> std::optional<Resolved> {
    Log::Error("Refused {} file \"{}\": {}", folder.what, relative, reason);
    return std::nullopt;
  };
  if (relative.empty()) return refuse("empty path");
  // System calls stop at a NUL, so the file opened would differ from the name checked.
  if (relative.find('\0') != std::string_view::npos) return refuse("the path contains a NUL character");
  fs::path path(relative);
  if (path.has_root_path()) return refuse("absolute paths are not allowed");
  // Checked by component, so "a..b" is a valid name while "a/../b" is refused even though it stays
  // inside.
  for (const fs::path& part : path)
    if (part == "..") return refuse("\"..\" is not allowed");

  std::error_code ec;
  fs::path root = Canonical(folder.root, ec);
  if (ec) return refuse(Format("cannot resolve the {} folder {}: {}", folder.what, folder.root.string(), ec.message()));
  Resolved resolved{root / path, Canonical(root / path, ec)};
  if (ec) return refuse(Format("cannot resolve it: {}", ec.message()));
  // Both sides have their links resolved. A link inside the folder may therefore point elsewhere
  // within it, and the folder may itself be reached through a link.
  if (!StartsWith(resolved.canonical, root))
    return refuse(Format("it leads to {}, outside the {} folder", resolved.canonical.string(), folder.what));
  return resolved;
}

std::optional<std::string> Read(const Folder& folder, std::string_view relative, bool missingIsError) {
  std::optional<Resolved> file = Resolve(folder, relative);
  if (!file) return std::nullopt;
  std::error_code ec;
  // Only the quiet case asks first; with missingIsError set, a missing file goes on to the read
  // and its failure is logged.
  if (!missingIsError && !fs::exists(file->canonical, ec)) return std::nullopt;
  std::string error;
  std::optional<std::string> text = ReadWholeFile(file->canonical, &error, kMaxFileBytes);
  if (!text) Log::Error("Cannot read {} file \"{}\": {}", folder.what, relative, error);
  return text;
}

bool IsFile(const Folder& folder, std::string_view relative) {
  std::optional<Resolved> file = Resolve(folder, relative);
  std::error_code ec;
  // Follows links, so a link to a regular file counts and a folder does not. A refused path gives
  // false, but Resolve has logged it.
  return file && fs::is_regular_file(file->canonical, ec);
}

}  // namespace

std::optional<std::string> ContentFiles::ReadText(std::string_view relativePath) {
  return Read(Content(), relativePath, true);
}

std::optional<nlohmann::json> ContentFiles::ReadJson(std::string_view relativePath) {
  std::optional<std::string> text = ReadText(relativePath);
  if (!text) return std::nullopt;
  return ParseJson(*text, relativePath);
}

bool ContentFiles::Exists(std::string_view relativePath) { return IsFile(Content(), relativePath); }

std::vector<std::string> ContentFiles::List(std::string_view relativeFolder, std::string_view extension) {
  Folder content = Content();
  std::vector<std::string> found;
  // "" and "." both mean the content folder itself.
  std::string_view folderName = relativeFolder.empty() ? std::string_view(".") : relativeFolder;
  std::optional<Resolved> folder = Resolve(content, folderName);
  if (!folder) return found;
  // "json" and ".json" both become ".json"; an empty extension stays empty and matches every name.
  std::string suffix = extension.empty() || extension.front() == '.' ? std::string(extension) : "." + std::string(extension);

  std::error_code ec;
  // The error-code forms do not throw. A failure midway ends the loop, is logged below, and the
  // names found so far are still returned.
  for (fs::directory_iterator it(folder->canonical, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The name must be longer than the suffix, so a file called just ".json" is not listed.
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    std::error_code statError;
    if (!fs::is_regular_file(it->status(statError))) continue;
    // Normalising drops the leading "." of the content folder itself: "./a.json" becomes "a.json".
    std::string relative = (fs::path(folderName) / name).lexically_normal().generic_string();
    // An entry can be a link leading outside, so each one is resolved again and left out if
    // refused.
    if (Resolve(content, relative)) found.push_back(std::move(relative));
  }
  if (ec) Log::Error("Cannot list content folder \"{}\": {}", relativeFolder, ec.message());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<std::string> PersistentFiles::ReadText(std::string_view relativePath) {
  return Read(Persistent(), relativePath, false);
}

bool PersistentFiles::WriteText(std::string_view relativePath, std::string_view text) {
  std::optional<Resolved> file = Resolve(Persistent(), relativePath);
  if (!file) return false;
  std::error_code ec;
  fs::create_directories(file->canonical.parent_path(), ec);
  if (ec) {
    Log::Error("Cannot write data file \"{}\": {}", relativePath, ec.message());
    return false;
  }
  // Writes to the resolved path, so a name that is a link leads to its target being written.
  return AtomicWrite(file->canonical, text);
}

bool PersistentFiles::Exists(std::string_view relativePath) { return IsFile(Persistent(), relativePath); }

bool PersistentFiles::Delete(std::string_view relativePath) {
  std::optional<Resolved> file = Resolve(Persistent(), relativePath);
  if (!file) return false;
  std::error_code ec;
  // symlink_status looks at the name without following it, so a link is judged as a link.
  fs::file_status status = fs::symlink_status(file->lexical, ec);
  if (!fs::exists(status)) return false;
  // fs::remove would also take an empty folder, so anything but a file or link is turned away
  // first.
  if (!fs::is_regular_file(status) && !fs::is_symlink(status)) {
    Log::Error("Cannot delete data file \"{}\": not a file", relativePath);
    return false;
  }
  // The name itself goes; a link is removed, never what it points at.
  if (!fs::remove(file->lexical, ec)) {
    Log::Error("Cannot delete data file \"{}\": {}", relativePath, ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
