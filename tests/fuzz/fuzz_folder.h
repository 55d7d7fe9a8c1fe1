#pragma once
// A scratch folder for one fuzzing process, in memory where the machine has a memory file
// system, so that the readers' file handling is exercised without wearing out a disk.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline std::filesystem::path ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "murk-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    std::filesystem::path made = pattern;
    // Removed again when the fuzzer ends, however it ends normally.
    static struct Remover {
      std::filesystem::path path;
      ~Remover() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } remover{made};
    return made;
  }();
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The scratch folder emptied, with the bytes as its one file; returns the folder.
inline std::filesystem::path OnlyFile(const char* name, const uint8_t* data, size_t size) {
  std::filesystem::path folder = ScratchFolder();
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
  WriteFile(folder / name, data, size);
  return folder;
}

}  // namespace fuzz
