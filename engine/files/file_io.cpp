#include "engine/files/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// write may take only part of the bytes, so the rest is offered again: if 4 of 10 are taken, the
// next call gets 6. On false, errno holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the caller's message; giving
      // up here also keeps the loop from spinning.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A fresh name in the target's folder, ".<name>.tmp-<pid>-<n>"; O_EXCL means two writers never share one.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary.replace_filename(Format(".{}{}{}-{}", target.filename().string(), kTemporaryMark, ::getpid(), counter++));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  ::close(fd);
  return ok;
}

// The writer's process id of a name made by CreateTemporary, or 0 when the name is not one.
pid_t WriterOf(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark < 2) return 0;
  size_t dash = name.find('-', mark + kTemporaryMark.size());
  std::string_view pid(name.data() + mark + kTemporaryMark.size(), dash == std::string::npos ? 0 : dash - mark - kTemporaryMark.size());
  std::string_view count = dash == std::string::npos ? std::string_view() : std::string_view(name).substr(dash + 1);
  auto digits = [](std::string_view s) {
    return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(pid) || !digits(count)) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

int RemoveStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    pid_t writer = WriterOf(name);
    if (writer <= 0) continue;
    std::error_code statError;
    if (!fs::is_regular_file(it->symlink_status(statError))) continue;
    // A live writer (another copy of the game) may be about to rename it.
    if (writer != ::getpid() && (::kill(writer, 0) == 0 || errno == EPERM)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  if (removed > 0) Log::Message("Removed {} temporary files of interrupted saves from {}", removed, folder.string());
  return removed;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error, size_t maxBytes) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  // Non-blocking so a named pipe in the way is refused instead of hanging the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(errno == ENOENT ? "no such file" : ErrnoText(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  auto tooLarge = [&] {
    ::close(fd);
    return fail(Format("larger than {} bytes", maxBytes));
  };
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return tooLarge();
  std::string bytes;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int readError = errno;
      ::close(fd);
      return fail(Format("cannot read: {}", ErrnoText(readError)));
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

namespace {

// One file on its way into place: written to a temporary beside it, synced, renamed over it.
struct Replacement {
  const fs::path* path = nullptr;
  std::string_view bytes;
  fs::path temporary;
  int fd = -1;
  const char* failedStep = nullptr;
  int stepError = 0;

  void Fail(const char* step, int error) {
    if (failedStep) return;
    failedStep = step;
    stepError = error;
  }
  void Write() {
    if (path->filename().empty()) return Fail("naming", EINVAL);
    fd = CreateTemporary(*path, temporary);
    if (fd < 0) return Fail("creating a temporary file", errno);
    if (!WriteAll(fd, bytes)) return Fail("write", errno);
    // Starts the disk write now, so several files' writes overlap before each is waited for.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  void SyncAndRename() {
    if (fd >= 0 && !failedStep && ::fsync(fd) != 0) Fail("sync", errno);
    if (fd >= 0 && ::close(fd) != 0) Fail("close", errno);
    fd = -1;
    if (!failedStep && ::rename(temporary.c_str(), path->c_str()) != 0) Fail("rename", errno);
    if (!failedStep) return;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    Log::Error("Cannot write {}: {} failed: {}", path->string(), failedStep, ErrnoText(stepError));
  }
};

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

bool AtomicWrite(const fs::path& path, std::string_view bytes) {
  std::vector<FileWrite> one{{path, std::string(bytes)}};
  return AtomicWriteAll(one);
}

bool AtomicWriteAll(std::vector<FileWrite>& files, bool syncFolders) {
  std::vector<Replacement> work;
  work.reserve(files.size());
  for (FileWrite& f : files) {
    Replacement& r = work.emplace_back();
    r.path = &f.path;
    r.bytes = f.bytes;
  }
  for (Replacement& r : work) r.Write();
  bool all = true;
  std::vector<fs::path> folders;
  for (size_t i = 0; i < work.size(); ++i) {
    work[i].SyncAndRename();
    files[i].written = !work[i].failedStep;
    all = all && files[i].written;
    fs::path folder = FolderOf(files[i].path);
    if (syncFolders && files[i].written && std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  // The new files are in place; only their survival of a power cut is in doubt.
  for (const fs::path& folder : folders)
    if (!SyncFolder(folder)) Log::Warning("Wrote files in {} but could not sync the folder: {}", folder.string(), ErrnoText(errno));
  return all;
}

}  // namespace engine
