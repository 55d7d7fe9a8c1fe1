/*
 * Returns the stored identifier when it has the shape of a UUID, and otherwise makes one, writes
 * it and returns it. The file is read at every call, with no copy kept in memory, so removing it
 * takes effect at the next call.
 */
#include "engine/device/advertising_id.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"

namespace engine {

namespace {

constexpr const char* kFile = "advertising_id";

// Checks the 8-4-4-4-12 layout in either letter case, but not the version or variant digits.
bool LooksLikeId(const std::string& s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

// A version-4 UUID from the system's entropy: the game's own random stream must not move.
std::string NewId() {
  std::random_device rd;
  unsigned char b[16];
  for (unsigned char& c : b) c = static_cast<unsigned char>(rd());
  // Sets the version digit to 4 and the top two bits of byte 8 to binary 10: 0xFF would become
  // 0x4F here and 0xBF below.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 dashes and the terminator.
  char out[37];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return out;
}

}  // namespace

std::string AdvertisingId() {
  if (auto text = PersistentFiles::ReadText(kFile)) {
    std::string id = *text;
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (LooksLikeId(id)) return id;
    Log::Warning("Advertising id: {} is damaged; a new id is made", kFile);
  }
  std::string id = NewId();
  PersistentFiles::WriteText(kFile, id + "\n");
  return id;
}

}  // namespace engine
