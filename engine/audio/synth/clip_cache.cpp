/*
 * Stores the rendered clips in one binary file and reads them back. EncodeClipSet writes a magic
 * string, a header, each clip's name, frame count and 16-bit samples, and a checksum over all of
 * it. DecodeClipSet checks these in the same order against the catalogue, so a change to the
 * layout has to be made in both. ReadClipCache and WriteClipCache add the file handling around
 * them, and an empty result from reading means the clips have to be rendered.
 */
#include "engine/audio/synth/clip_cache.h"

#include <system_error>

#include "engine/audio/synth/pcm.h"
#include "engine/audio/synth/synth_constants.h"
#include "engine/base/log.h"
#include "engine/files/file_io.h"

namespace engine {

namespace {
constexpr std::string_view kMagic = "MURKSND1";
constexpr std::string_view kPrefix = "synth_clips_v";

// Little-endian whatever the machine, so a cache copied between machines still reads.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Each byte is mixed in before the multiply, so the order of bytes counts as well as their values.
// The unsigned cast gives the same result where char is signed. Changing either constant makes
// existing files fail the check.
uint64_t Checksum(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Reads forward through the bytes and refuses a read that would pass the end, leaving the position
// where it was. The position never exceeds the size, so size minus position cannot wrap, even when
// a length from the file is huge.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  bool U32(uint32_t& v) {
    if (b_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool Bytes(size_t n, std::string_view& out) {
    if (b_.size() - at_ < n) return false;
    out = b_.substr(at_, n);
    at_ += n;
    return true;
  }
  size_t at() const { return at_; }

 private:
  std::string_view b_;
  size_t at_ = 0;
};
}  // namespace

std::string EncodeClipSet(uint32_t version, std::span<const ClipRecipe> catalog, const ClipSet& clips) {
  size_t frames = 0;
  for (const auto& c : clips) frames += c.size();
  std::string out(kMagic);
  out.reserve(64 + frames * 2 + catalog.size() * 32);
  PutU32(out, version);
  PutU32(out, kSynthRate);
  PutU32(out, static_cast<uint32_t>(catalog.size()));
  for (size_t c = 0; c < catalog.size(); ++c) {
    PutU32(out, static_cast<uint32_t>(catalog[c].name.size()));
    out.append(catalog[c].name);
    // A clip missing from the set is written with 0 frames, which DecodeClipSet refuses if the
    // recipe's length is not 0 frames. The temporary lives as long as the reference.
    const std::vector<float>& s = c < clips.size() ? clips[c] : std::vector<float>{};
    PutU32(out, static_cast<uint32_t>(s.size()));
    for (float x : s) {
      // Going through unsigned makes the shift well defined: sample -2 becomes 0xFFFE and is
      // stored as FE, FF.
      auto v = static_cast<uint16_t>(ToPcm16(x));
      out.push_back(static_cast<char>(v & 0xFF));
      out.push_back(static_cast<char>(v >> 8));
    }
  }
  // The checksum is computed before PutU64 appends anything, so it covers everything but itself.
  PutU64(out, Checksum(out));
  return out;
}

std::optional<ClipSet> DecodeClipSet(std::string_view bytes, uint32_t version, std::span<const ClipRecipe> catalog,
                                     std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<ClipSet> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // The minimum size also keeps the subtraction of the 8 checksum bytes below from wrapping.
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) return fail("not a clip cache");
  std::string_view body = bytes.substr(0, bytes.size() - 8);
  uint64_t stored = 0;
  for (int i = 0; i < 8; ++i)
    stored |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[body.size() + i])) << (8 * i);
  if (stored != Checksum(body)) return fail("checksum does not match (damaged or cut short)");
  Reader r(body);
  std::string_view skip;
  uint32_t v = 0, rate = 0, count = 0;
  r.Bytes(kMagic.size(), skip);
  if (!r.U32(v) || !r.U32(rate) || !r.U32(count)) return fail("header cut short");
  if (v != version) return fail(Format("generator version {} is not {}", v, version));
  if (rate != kSynthRate) return fail(Format("sample rate {}", rate));
  // Checked before the set is allocated, so the file's own count never decides how much memory is
  // taken; the frame count below is held to the recipe's length for the same reason.
  if (count != catalog.size()) return fail(Format("{} clips, the catalogue has {}", count, catalog.size()));
  ClipSet clips(count);
  for (size_t c = 0; c < count; ++c) {
    uint32_t nameLen = 0, frames = 0;
    std::string_view name, pcm;
    if (!r.U32(nameLen) || !r.Bytes(nameLen, name) || !r.U32(frames)) return fail("entry cut short");
    if (name != catalog[c].name) return fail(Format("clip {} is '{}', expected '{}'", c, name, catalog[c].name));
    if (frames != SecondsToFrames(catalog[c].seconds)) return fail(Format("clip '{}' has another length", name));
    // Widened before doubling, so a large frame count cannot overflow 32 bits.
    if (!r.Bytes(size_t{frames} * 2, pcm)) return fail(Format("clip '{}' cut short", name));
    std::vector<float>& s = clips[c];
    s.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
      auto lo = static_cast<unsigned char>(pcm[2 * i]), hi = static_cast<unsigned char>(pcm[2 * i + 1]);
      s[i] = FromPcm16(static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8))));
    }
  }
  if (r.at() != body.size()) return fail("trailing bytes");
  return clips;
}

std::filesystem::path ClipCachePath(const std::filesystem::path& folder, uint32_t version) {
  return folder / Format("{}{}.bin", kPrefix, version);
}

std::optional<ClipSet> ReadClipCache(const std::filesystem::path& folder, uint32_t version,
                                     std::span<const ClipRecipe> catalog) {
  std::filesystem::path path = ClipCachePath(folder, version);
  std::error_code ec;
  // A cache that does not exist yet is normal and gives no warning, unlike one that is there but
  // cannot be used.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::string error;
  std::optional<std::string> bytes = ReadWholeFile(path, &error);
  if (!bytes) {
    Log::Warning("Sound cache {} unreadable ({}); rendering the clips again", path.string(), error);
    return std::nullopt;
  }
  std::optional<ClipSet> clips = DecodeClipSet(*bytes, version, catalog, &error);
  if (!clips) Log::Warning("Sound cache {} not used: {}; rendering the clips again", path.string(), error);
  return clips;
}

bool WriteClipCache(const std::filesystem::path& folder, uint32_t version, std::span<const ClipRecipe> catalog,
                    const ClipSet& clips) {
  std::error_code ec;
  // An error here is not reported by itself: without the folder the write below fails and returns
  // false.
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path path = ClipCachePath(folder, version);
  if (!AtomicWrite(path, EncodeClipSet(version, catalog, clips))) return false;
  // Old versions go only after the new file is written, so a failed write leaves them in place.
  // Entries are spelled as folder / name, just as ClipCachePath builds them, so the comparison
  // spares the new file. A failed removal does not change the result.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.path() != path && name.starts_with(kPrefix) && name.ends_with(".bin"))
      std::filesystem::remove(entry.path(), ec);
  }
  return true;
}

}  // namespace engine
