/*
 * Turns a bake's input into a 64-bit key and keeps the resulting tiles under it, in a small
 * mutex-guarded list and in one file per key. The two stores are independent: Load does not fill
 * the memory list and Remember writes no file, so the caller joins them. Store writes header,
 * tiles and a closing checksum in native byte layout; Parse reads the same fields in the same
 * order and checks them before Load hands the tiles out.
 */
#include "engine/navigation/nav_bake_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "DetourCommon.h"
#include "DetourNavMesh.h"
#include "engine/base/log.h"
#include "engine/files/file_io.h"

namespace engine {
namespace {

// Bump whenever the baker changes what it makes from the same input.
constexpr uint32_t kBakerVersion = 1;
// Exactly eight bytes with no terminator, so it is compared and written by sizeof, not as a
// string.
constexpr char kMagic[8] = {'M', 'K', 'N', 'A', 'V', 'C', 'H', '1'};
// Bump when the field layout in Store and Parse changes; the baker version instead changes the key
// and so the file name.
constexpr uint32_t kFileVersion = 1;

class Hasher {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    // At most seven bytes remain, so on a little-endian machine the top byte is free to carry
    // their count. A tail of 3 bytes and the same tail plus a zero byte then hash differently.
    if (size > 0) {
      uint64_t w = 0;
      std::memcpy(&w, p, size);
      Mix(w ^ (uint64_t(size) << 56));
    }
  }
  template <typename T> void Value(T v) { Bytes(&v, sizeof(v)); }
  // The length goes in first, so moving data from the end of one vector to the start of the next
  // changes the hash. An empty vector still mixes in its zero count.
  template <typename T> void Vector(const std::vector<T>& v) {
    Value(uint64_t(v.size()));
    Bytes(v.data(), v.size() * sizeof(T));
  }
  uint64_t Result() const { return h_ ^ (h_ >> 31); }

 private:
  // Folds both halves of the 128-bit product together, so high bits of the input also reach the
  // low bits of the state.
  void Mix(uint64_t w) {
    __uint128_t m = __uint128_t(h_ ^ w ^ 0xa0761d6478bd642full) * 0xe7037ed1a0b428dbull;
    h_ = uint64_t(m) ^ uint64_t(m >> 64);
  }
  uint64_t h_ = 0x8bb84b93962eacc9ull;
};

uint64_t Checksum(const std::string& data, size_t size) {
  Hasher h;
  h.Bytes(data.data(), size);
  return h.Result();
}

class Writer {
 public:
  template <typename T> void Value(T v) { Bytes(&v, sizeof(v)); }
  void Bytes(const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
  std::string out;
};

class Reader {
 public:
  Reader(const char* p, size_t n) : p_(p), end_(p + n) {}
  template <typename T> bool Value(T& v) { return Bytes(&v, sizeof(v)); }
  bool Bytes(void* dst, size_t n) {
    if (size_t(end_ - p_) < n) return false;
    std::memcpy(dst, p_, n);
    p_ += n;
    return true;
  }
  size_t Left() const { return size_t(end_ - p_); }

 private:
  const char* p_;
  const char* end_;
};

// Detour trusts tile data completely, so check its counts add up to its size before handing it over.
bool TileLooksSound(const NavTileData& tile, const NavBakedTiles& mesh) {
  if (tile.data.size() < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  // Copied out because the byte buffer need not be aligned for the header struct.
  std::memcpy(&h, tile.data.data(), sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  if (h.x != tile.x || h.y != tile.y || h.layer != 0 || h.polyCount > mesh.maxPolys) return false;
  const int counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // The cap keeps the int products below from overflowing: 12 bytes a vertex times 16,777,216 is
  // 201,326,592.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  // Sums the sections of a Detour tile, each rounded up to 4 bytes. This must follow Detour's own
  // tile layout, or good files are refused and baked again.
  size_t size = size_t(dtAlign4(sizeof(dtMeshHeader))) + size_t(dtAlign4(int(sizeof(float)) * 3 * h.vertCount)) +
                size_t(dtAlign4(int(sizeof(dtPoly)) * h.polyCount)) +
                size_t(dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount)) +
                size_t(dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount)) +
                size_t(dtAlign4(int(sizeof(float)) * 3 * h.detailVertCount)) +
                size_t(dtAlign4(4 * h.detailTriCount)) + size_t(dtAlign4(int(sizeof(dtBVNode)) * h.bvNodeCount)) +
                size_t(dtAlign4(int(sizeof(dtOffMeshConnection)) * h.offMeshConCount));
  return size == tile.data.size();
}

// Returns null on success, else a literal naming the fault. On a fault, out may be half filled and
// must be dropped, as Load does.
const char* Parse(const std::string& file, uint64_t key, NavBakedTiles& out) {
  if (file.size() < sizeof(kMagic) + 8 || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0)
    return "not a navigation cache file";
  uint64_t stored;
  std::memcpy(&stored, file.data() + file.size() - 8, 8);
  // The last 8 bytes hold the checksum of everything before them, magic included.
  if (stored != Checksum(file, file.size() - 8)) return "checksum mismatch";
  Reader r(file.data() + sizeof(kMagic), file.size() - sizeof(kMagic) - 8);
  uint32_t version = 0, count = 0;
  uint64_t fileKey = 0;
  if (!r.Value(version) || version != kFileVersion) return "unknown version";
  if (!r.Value(fileKey) || fileKey != key) return "written for other input";
  if (!r.Bytes(out.origin, sizeof(out.origin)) || !r.Value(out.tileWidth) || !r.Value(out.maxTiles) ||
      !r.Value(out.maxPolys) || !r.Value(count))
    return "truncated header";
  // Bounding count by maxTiles comes before the resize that relies on it. The negated comparison
  // also refuses a NaN tile width.
  if (out.maxTiles <= 0 || out.maxPolys <= 0 || count > uint32_t(out.maxTiles) || !(out.tileWidth > 0))
    return "bad mesh parameters";
  out.tiles.resize(count);
  for (NavTileData& tile : out.tiles) {
    uint32_t size = 0;
    // Comparing size with what is left stops a wrong length from causing a huge allocation, and
    // means the Bytes call below cannot fail.
    if (!r.Value(tile.x) || !r.Value(tile.y) || !r.Value(size) || size > r.Left()) return "truncated tile";
    tile.data.resize(size);
    r.Bytes(tile.data.data(), size);
    if (!TileLooksSound(tile, out)) return "bad tile data";
  }
  return r.Left() == 0 ? nullptr : "trailing bytes";
}

struct MemoryCache {
  std::mutex mutex;
  std::vector<std::pair<uint64_t, std::shared_ptr<const NavBakedTiles>>> entries;  // most recent last
};
MemoryCache& Memory() {
  static MemoryCache cache;
  return cache;
}

}  // namespace

uint64_t HashNavInput(const NavBuildInput& input) {
  Hasher h;
  h.Value(kBakerVersion);
  h.Value(int32_t(DT_NAVMESH_VERSION));
  // Tile links store polygon references, so a build with another reference width needs its own
  // key.
  h.Value(uint32_t(sizeof(dtPolyRef)));
  h.Vector(input.vertices);
  h.Vector(input.indices);
  h.Vector(input.areas);
  const NavAgentSettings& a = input.agent;
  for (float v : {a.radius, a.height, a.maxClimb, a.maxSlope}) h.Value(v);
  const NavBakeSettings& b = input.bake;
  h.Value(int32_t(b.cellsPerRadius));
  for (float v : {b.cellHeight, b.tileSize, b.minRegionArea}) h.Value(v);
  return h.Result();
}

std::shared_ptr<const NavBakedTiles> NavBakeCache::FindInMemory(uint64_t key) {
  MemoryCache& m = Memory();
  std::lock_guard lock(m.mutex);
  for (size_t i = 0; i < m.entries.size(); ++i) {
    if (m.entries[i].first != key) continue;
    // Copied before the erase, then put last to mark it most recent. The caller shares ownership,
    // so the tiles outlive a later eviction.
    auto entry = m.entries[i];
    m.entries.erase(m.entries.begin() + long(i));
    m.entries.push_back(entry);
    return entry.second;
  }
  return nullptr;
}

void NavBakeCache::Remember(uint64_t key, std::shared_ptr<const NavBakedTiles> tiles) {
  MemoryCache& m = Memory();
  std::lock_guard lock(m.mutex);
  // Removing the same key first means replacing an entry evicts no other. With A, B, C, D held,
  // remembering E drops A; had A just been found, B would go instead.
  std::erase_if(m.entries, [key](const auto& e) { return e.first == key; });
  if (m.entries.size() >= kMemoryEntries) m.entries.erase(m.entries.begin());
  m.entries.emplace_back(key, std::move(tiles));
}

void NavBakeCache::ClearMemory() {
  MemoryCache& m = Memory();
  std::lock_guard lock(m.mutex);
  m.entries.clear();
}

std::string NavBakeCache::FilePath(const std::string& folder, uint64_t key) {
  char name[40];
  // Zero-padded to 16 digits, so key 255 gives navmesh-00000000000000ff.bin; 28 characters and the
  // terminator fit the buffer.
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return (std::filesystem::path(folder) / name).string();
}

std::shared_ptr<const NavBakedTiles> NavBakeCache::Load(const std::string& folder, uint64_t key) {
  std::string path = FilePath(folder, key);
  std::optional<std::string> file = ReadWholeFile(path, nullptr);
  if (!file) return nullptr;
  auto tiles = std::make_shared<NavBakedTiles>();
  if (const char* fault = Parse(*file, key, *tiles)) {
    Log::Warning("Navigation cache {} is damaged ({}); baking again", path, fault);
    return nullptr;
  }
  return tiles;
}

bool NavBakeCache::Store(const std::string& folder, uint64_t key, const NavBakedTiles& tiles) {
  std::error_code ec;
  // The error code keeps this from throwing; it is not read, since a folder that could not be made
  // shows up as a failed write below.
  std::filesystem::create_directories(folder, ec);
  Writer w;
  w.Bytes(kMagic, sizeof(kMagic));
  w.Value(kFileVersion);
  w.Value(key);
  w.Bytes(tiles.origin, sizeof(tiles.origin));
  w.Value(tiles.tileWidth);
  w.Value(tiles.maxTiles);
  w.Value(tiles.maxPolys);
  w.Value(uint32_t(tiles.tiles.size()));
  for (const NavTileData& tile : tiles.tiles) {
    w.Value(tile.x);
    w.Value(tile.y);
    w.Value(uint32_t(tile.data.size()));
    w.Bytes(tile.data.data(), tile.data.size());
  }
  // The argument is computed before the append, so the checksum covers all earlier bytes but not
  // itself.
  w.Value(Checksum(w.out, w.out.size()));
  std::string path = FilePath(folder, key);
  if (AtomicWrite(path, w.out)) return true;
  Log::Warning("Navigation cache {} could not be written; the next load bakes again", path);
  return false;
}

}  // namespace engine
