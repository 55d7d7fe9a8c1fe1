/*
 * Reads and checks a tile set, then grows a maze by joining randomly chosen tiles at sockets on a
 * shared integer grid. GenerateDungeonLayout gives each attempt its own Builder: Run places a
 * first tile and attaches others until the target is met, and only if that succeeds does Finish
 * turn the result into the character map, markers, objects and geometry. Place fills the grid
 * cells, sockets and doorways that the other steps read, all tied together by a tile's index in
 * placement order. Every random choice draws from one generator, so adding, removing or reordering
 * draws changes the maze a seed gives.
 */
#include "engine/packages/dungeon_layout.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_map>

#include "engine/base/log.h"

namespace engine {
namespace {

// z grows toward South and x toward East; Place relies on this when it steps to the cell outside a
// socket.
enum Side { North, South, West, East };
Side Opposite(Side s) { return s == North ? South : s == South ? North : s == West ? East : West; }

// In the per-tile lists x and z count from the tile's own corner and tile is -1. Place copies each
// socket, shifts it onto the grid and fills in the placed tile's index.
struct Socket {
  int x, z;  // grid cell
  Side side;
  int tile;
  // Closed to further joining, whether it became a doorway or was walled up; doors_ tells the two
  // apart.
  bool used = false;
};

// tile is the placement index of the first tile to cover the cell. border says whether the cell
// lies on that tile's outer ring, the only part a later tile may overlap.
struct Cell {
  int tile;
  bool border;
};

// z goes through uint32_t so that a negative one cannot spill sign bits into x's half. Key(-1, -2)
// holds 0xFFFFFFFF above 0xFFFFFFFE, and Finish casts the halves back to -1 and -2.
int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }

// Sockets of a tile in its own cells, with the side they open to.
std::vector<Socket> TileSockets(const DungeonTile& t, char socket) {
  std::vector<Socket> out;
  int w = t.Width(), h = t.Height();
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x) {
      if (t.map[z][x] != socket) continue;
      // A corner would match two sides and be taken as North or South; ReadDungeonTileSet rejects
      // sockets there, so the order of these tests does not matter for tiles it accepts.
      Side s = z == 0 ? North : z == h - 1 ? South : x == 0 ? West : East;
      out.push_back({x, z, s, -1});
    }
  return out;
}

class Builder {
 public:
  Builder(const DungeonTileSet& set, uint64_t seed) : set_(set), rng_(seed) {
    // Keeps the same indices as set.tiles, so a type number works for both.
    for (const DungeonTile& t : set.tiles) tileSockets_.push_back(TileSockets(t, set.socket));
  }

  bool Run(int target, std::string& error) {
    int start = 0;
    for (size_t i = 0; i < set_.tiles.size(); ++i)
      if (set_.tiles[i].start) { start = static_cast<int>(i); break; }
    Place(start, 0, 0);
    std::vector<int> owed(set_.tiles.size(), 0);
    // The first tile already counts toward its own type's required number.
    for (size_t i = 0; i < set_.tiles.size(); ++i)
      owed[i] = std::max(0, set_.tiles[i].required - (static_cast<int>(i) == start ? 1 : 0));
    int failures = 0;
    while (static_cast<int>(placed_.size()) < target && failures < 300) {
      int type = Choose(owed, target - static_cast<int>(placed_.size()));
      if (type < 0) break;
      // A failed try leaves owed as it was, so a required type can be drawn again once the maze
      // has grown. The 300 failures are counted over the whole run, not in a row.
      if (TryAttach(type)) {
        if (owed[type] > 0) --owed[type];
      } else {
        ++failures;
      }
    }
    int missing = 0;
    for (int o : owed) missing += o;
    // Reaching the target is not enough. With a target of 3 and five tiles owed, the loop stops
    // after two attachments with at least three still missing, and the attempt fails.
    if (static_cast<int>(placed_.size()) < target || missing > 0) {
      error = Format("{} of {} tiles placed, {} required ones missing", placed_.size(), target, missing);
      return false;
    }
    return true;
  }

  // Appends to the lists in out, so it needs a fresh layout whose geometry already holds the tile
  // set's shared part.
  void Finish(DungeonLayout& out) const {
    // Tiles can lie at negative grid cells, so the smallest x and z become column and row 0. With
    // minX = -6 and a cell size of 4, the map's origin goes to x = -24 and the first tile, at
    // column 6, is back at 0.
    int minX = 1 << 30, minZ = 1 << 30, maxX = -(1 << 30), maxZ = -(1 << 30);
    for (auto& [key, cell] : cells_) {
      (void)cell;
      int x = static_cast<int>(key >> 32), z = static_cast<int>(static_cast<int32_t>(key & 0xffffffff));
      minX = std::min(minX, x); maxX = std::max(maxX, x);
      minZ = std::min(minZ, z); maxZ = std::max(maxZ, z);
    }
    int columns = maxX - minX + 1, rows = maxZ - minZ + 1;
    out.map.assign(rows, std::string(columns, ' '));
    const float cell = set_.cell;
    for (size_t i = 0; i < placed_.size(); ++i) {
      const Placed& p = placed_[i];
      const DungeonTile& t = set_.tiles[p.type];
      int col = p.x - minX, row = p.z - minZ;
      out.tiles.push_back({p.type, col, row});
      for (int z = 0; z < t.Height(); ++z)
        for (int x = 0; x < t.Width(); ++x) {
          int gx = p.x + x, gz = p.z + z;
          // Only the owner writes a shared border cell, so no cell yields two markers.
          auto it = cells_.find(Key(gx, gz));
          if (it == cells_.end() || it->second.tile != static_cast<int>(i)) continue;  // an earlier tile's border
          char c = t.map[z][x];
          if (c == set_.socket) c = doors_.count(Key(gx, gz)) ? set_.door : set_.wall;
          // This lookup follows the socket's replacement, so a marker keyed on the door or wall
          // character matches those cells too.
          auto marker = set_.markers.find(c);
          if (marker != set_.markers.end()) {
            // The half cell reaches the centre: gx = 3 with a cell size of 4 gives x = 14. gx is
            // used rather than the map column because the geometry's origin already carries the
            // shift by minX.
            out.markers.push_back({marker->second, {(static_cast<float>(gx) + 0.5f) * cell, 0,
                                                    (static_cast<float>(gz) + 0.5f) * cell},
                                   static_cast<int>(i)});
            c = t.floor;
          }
          out.map[gz - minZ][gx - minX] = c;
        }
      Vec3 corner{static_cast<float>(p.x) * cell, 0, static_cast<float>(p.z) * cell};
      // Takes the entry by value, so the tile set stays unchanged for other copies of the tile. A
      // position that is not three numbers is passed on unshifted.
      auto shift = [&](nlohmann::json entry) {
        auto& at = entry["position"];
        if (at.is_array() && at.size() == 3 && at[0].is_number() && at[1].is_number() && at[2].is_number())
          at = {at[0].get<float>() + corner.x, at[1].get<float>() + corner.y, at[2].get<float>() + corner.z};
        return entry;
      };
      for (const auto& prop : t.props) out.geometry["props"].push_back(shift(prop));
      for (const auto& o : t.objects) out.objects.push_back({shift(o), static_cast<int>(i)});
    }
    // The layout's own objects (spawners and the like) come last, so they find every tile's.
    for (const auto& o : set_.objects) out.objects.push_back({o, -1});
    for (auto [a, b] : connections_) out.connections.emplace_back(a, b);
    // push_back creates the array with the first prop, so a layout without props would otherwise
    // lack the key.
    if (!out.geometry.contains("props")) out.geometry["props"] = nlohmann::json::array();
    out.geometry["map"] = out.map;
    // The first tile's corner stays at the world's origin, so the scene can place its arrival there.
    out.geometry["origin"] = {static_cast<float>(minX) * cell, 0, static_cast<float>(minZ) * cell};
  }

 private:
  struct Placed {
    int type, x, z;
  };

  // The zero case is handled apart because n - 1 would wrap to the largest uint64_t.
  uint64_t Draw(uint64_t n) { return n == 0 ? 0 : std::uniform_int_distribution<uint64_t>(0, n - 1)(rng_); }
  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

  int OpenSockets() const {
    int n = 0;
    for (const Socket& s : sockets_) n += s.used ? 0 : 1;
    return n;
  }

  // Owed tiles come early enough to be placed; dead ends only while the maze has sockets to spare.
  int Choose(const std::vector<int>& owed, int remaining) {
    int owedTotal = 0;
    for (int o : owed) owedTotal += o;
    // With 40 tiles remaining, 14 owed ones force an owed pick (42 >= 40), while 13 leave it to a
    // 30 percent chance.
    if (owedTotal > 0 && (owedTotal * 3 >= remaining || Uniform() < 0.3)) {
      uint64_t k = Draw(static_cast<uint64_t>(owedTotal));
      for (size_t i = 0; i < owed.size(); ++i) {
        // Each type is picked in proportion to what it still owes. For owed {0, 2, 1} and k = 2,
        // the second entry lowers k to 0 and the third is returned.
        if (k < static_cast<uint64_t>(owed[i])) return static_cast<int>(i);
        k -= owed[i];
      }
    }
    bool spare = OpenSockets() > 3;
    std::vector<double> weights(set_.tiles.size(), 0);
    double sum = 0;
    for (size_t i = 0; i < set_.tiles.size(); ++i) {
      const DungeonTile& t = set_.tiles[i];
      if (t.start || t.weight <= 0 || (t.max >= 0 && counts_[static_cast<int>(i)] >= t.max)) continue;
      // Joining a one-socket tile uses up an open socket and gives none back, so at least four
      // must be open before one is eligible.
      if (tileSockets_[i].size() <= 1 && !spare) continue;
      weights[i] = t.weight;
      sum += t.weight;
    }
    // No type is eligible; the -1 makes Run stop placing.
    if (sum <= 0) return -1;
    // With weights {1, 3} and a draw of 0.5, r starts at 2, drops to 1 after the first entry and
    // falls inside the second.
    double r = Uniform() * sum;
    for (size_t i = 0; i < weights.size(); ++i) {
      if (weights[i] <= 0) continue;
      if (r < weights[i]) return static_cast<int>(i);
      r -= weights[i];
    }
    // Rounding in the subtractions can carry r past the last entry, so the last eligible type
    // takes that case.
    for (size_t i = weights.size(); i-- > 0;)
      if (weights[i] > 0) return static_cast<int>(i);
    return -1;
  }

  // Overlap is allowed only where both the new tile and the cell's owner have border, which keeps
  // floors from ever being shared.
  bool Fits(int type, int ox, int oz) const {
    const DungeonTile& t = set_.tiles[type];
    int w = t.Width(), h = t.Height();
    for (int z = 0; z < h; ++z)
      for (int x = 0; x < w; ++x) {
        auto it = cells_.find(Key(ox + x, oz + z));
        if (it == cells_.end()) continue;
        bool border = x == 0 || z == 0 || x == w - 1 || z == h - 1;
        if (!border || !it->second.border) return false;
      }
    return true;
  }

  bool TryAttach(int type) {
    std::vector<int> open;
    for (size_t i = 0; i < sockets_.size(); ++i)
      if (!sockets_[i].used) open.push_back(static_cast<int>(i));
    std::shuffle(open.begin(), open.end(), rng_);
    // The cap comes after the shuffle, so the 40 sockets tried are a random sample and not the
    // oldest ones.
    if (open.size() > 40) open.resize(40);
    for (int si : open) {
      const Socket s = sockets_[si];
      std::vector<std::pair<int, int>> fits;
      for (const Socket& t : tileSockets_[type]) {
        if (t.side != Opposite(s.side)) continue;
        // The origin that puts both sockets on the same cell: an East socket at (10, 4) and a
        // tile's West socket at (0, 2) give (10, 2), so the tiles share that wall line.
        int ox = s.x - t.x, oz = s.z - t.z;
        if (Fits(type, ox, oz)) fits.emplace_back(ox, oz);
      }
      if (fits.empty()) continue;
      auto [ox, oz] = fits[Draw(fits.size())];
      Place(type, ox, oz, si);
      return true;
    }
    return false;
  }

  // attach: the open socket the new tile is joined through, or -1 for the first tile.
  int Place(int type, int ox, int oz, int attach = -1) {
    const DungeonTile& t = set_.tiles[type];
    int index = static_cast<int>(placed_.size());
    placed_.push_back({type, ox, oz});
    ++counts_[type];
    int w = t.Width(), h = t.Height();
    for (int z = 0; z < h; ++z)
      for (int x = 0; x < w; ++x) {
        bool border = x == 0 || z == 0 || x == w - 1 || z == h - 1;
        // try_emplace leaves an existing cell alone, so a shared border stays with the earlier
        // tile. Finish depends on this ownership.
        cells_.try_emplace(Key(ox + x, oz + z), Cell{index, border});
      }
    size_t first = sockets_.size();
    for (Socket s : tileSockets_[type]) {
      s.x += ox;
      s.z += oz;
      s.tile = index;
      sockets_.push_back(s);
    }
    // Where the new tile's border lies on another's, a socket facing one of theirs may open a loop;
    // any other socket there is walled up for good.
    for (size_t i = first; i < sockets_.size(); ++i) {
      Socket& mine = sockets_[i];
      for (size_t j = 0; j < first; ++j) {
        Socket& theirs = sockets_[j];
        if (theirs.x != mine.x || theirs.z != mine.z) continue;
        // The joining socket always becomes a doorway. Another open pair that faces each other
        // does so with a 0.4 chance, so the same two tiles can appear in connections_ more than
        // once.
        if (static_cast<int>(j) == attach || (!theirs.used && theirs.side == Opposite(mine.side) && Uniform() < 0.4)) {
          doors_.insert({Key(mine.x, mine.z), true});
          connections_.emplace_back(theirs.tile, index);
        }
        // Both are closed even without a doorway, so no later tile can attach at this cell.
        theirs.used = mine.used = true;
      }
      auto it = cells_.find(Key(mine.x, mine.z));
      if (it != cells_.end() && it->second.tile != index) mine.used = true;
      auto out = cells_.find(Key(mine.x + (mine.side == East) - (mine.side == West),
                                 mine.z + (mine.side == South) - (mine.side == North)));
      // A tile joined here would put an inside cell on that outside cell, which Fits refuses. Left
      // open, the socket would only waste tries and raise the OpenSockets count that Choose relies
      // on.
      if (out != cells_.end() && out->second.tile != index) mine.used = true;
    }
    // The new tile can block older sockets as well, including those of tiles it was not joined to.
    for (size_t j = 0; j < first; ++j) {
      Socket& theirs = sockets_[j];
      auto it = cells_.find(Key(theirs.x, theirs.z));
      if (!theirs.used && it != cells_.end() && it->second.tile != theirs.tile) theirs.used = true;
      // A socket whose outside cell is now the new tile's wall can never open.
      int nx = theirs.x + (theirs.side == East) - (theirs.side == West);
      int nz = theirs.z + (theirs.side == South) - (theirs.side == North);
      auto out = cells_.find(Key(nx, nz));
      if (!theirs.used && out != cells_.end() && out->second.tile == index) theirs.used = true;
    }
    return index;
  }

  // Held by reference, so the tile set must outlive the Builder.
  const DungeonTileSet& set_;
  std::mt19937_64 rng_;
  std::vector<std::vector<Socket>> tileSockets_;
  std::vector<Placed> placed_;
  std::unordered_map<int64_t, Cell> cells_;
  std::vector<Socket> sockets_;
  // Used as a set: only the presence of a key counts.
  std::unordered_map<int64_t, bool> doors_;
  std::vector<std::pair<int, int>> connections_;
  std::map<int, int> counts_;
};

}  // namespace

// Keeps going after most errors so that one call reports as many as it can. Tiles that pass are
// added to out even when the result is false.
bool ReadDungeonTileSet(const nlohmann::json& j, DungeonTileSet& out, std::vector<std::string>& errors) {
  size_t before = errors.size();
  auto err = [&](const std::string& place, const std::string& why) { errors.push_back(place + ": " + why); };
  if (!j.is_object()) { err("tile set", "expected an object"); return false; }
  auto character = [&](const char* key, char& c) {
    if (!j.contains(key)) return;
    if (!j[key].is_string() || j[key].get<std::string>().size() != 1) err(key, "expected one character");
    else c = j[key].get<std::string>()[0];
  };
  // These must be read before the tiles, whose borders and sockets are checked against them.
  character("socket", out.socket);
  character("door", out.door);
  character("wall", out.wall);
  out.geometry = j.value("geometry", nlohmann::json::object());
  if (!out.geometry.is_object()) { err("geometry", "expected an object"); out.geometry = nlohmann::json::object(); }
  if (out.geometry.contains("map") || out.geometry.contains("props")) err("geometry", "the tiles give the map and props");
  if (out.geometry.contains("cell") && out.geometry["cell"].is_number()) out.cell = out.geometry["cell"].get<float>();
  if (!(out.cell > 0 && out.cell <= 100)) { err("geometry.cell", "expected a positive size up to 100"); out.cell = 4; }
  if (j.contains("markers")) {
    if (!j["markers"].is_object()) err("markers", "expected {\"character\": \"tag\"}");
    else
      for (auto& [k, v] : j["markers"].items()) {
        if (k.size() != 1 || !v.is_string()) { err("markers." + k, "expected a character and a tag"); continue; }
        out.markers[k[0]] = v.get<std::string>();
      }
  }
  if (j.contains("objects")) {
    if (j["objects"].is_array()) out.objects = j["objects"];
    else err("objects", "expected a list");
  }
  for (auto& [k, _] : j.items())
    if (k != "socket" && k != "door" && k != "wall" && k != "geometry" && k != "markers" && k != "tiles" && k != "objects")
      err(k, "unknown key");
  if (!j.contains("tiles") || !j["tiles"].is_array() || j["tiles"].empty()) {
    err("tiles", "expected a list of tiles");
    return false;
  }
  for (size_t i = 0; i < j["tiles"].size(); ++i) {
    const auto& t = j["tiles"][i];
    std::string place = "tiles[" + std::to_string(i) + "]";
    if (!t.is_object()) { err(place, "expected an object"); continue; }
    DungeonTile tile;
    tile.name = t.value("name", place);
    place += " (" + tile.name + ")";
    if (!t.contains("map") || !t["map"].is_array() || t["map"].size() < 3) { err(place + ".map", "expected at least three rows"); continue; }
    bool good = true;
    for (const auto& row : t["map"]) {
      if (!row.is_string()) { good = false; break; }
      tile.map.push_back(row.get<std::string>());
      if (tile.map.back().size() != tile.map.front().size() || tile.map.back().size() < 3) good = false;
    }
    if (!good) { err(place + ".map", "rows must be text of one length, at least three"); continue; }
    int w = tile.Width(), h = tile.Height();
    // The break below leaves only the inner loop; testing good here ends the outer one, so a bad
    // map reports just its first wrong cell.
    for (int z = 0; z < h && good; ++z)
      for (int x = 0; x < w; ++x) {
        bool border = x == 0 || z == 0 || x == w - 1 || z == h - 1;
        bool corner = (x == 0 || x == w - 1) && (z == 0 || z == h - 1);
        char c = tile.map[z][x];
        if (border && c != out.wall && c != out.socket) {
          err(place + ".map", Format("row {} column {}: the border is wall or socket only", z, x));
          good = false;
          break;
        }
        if (c == out.socket && (!border || corner)) {
          err(place + ".map", Format("row {} column {}: a socket sits on a side, not inside or at a corner", z, x));
          good = false;
          break;
        }
      }
    if (!good) continue;
    // Tiles are joined only through sockets, so one without them could never be attached or
    // extended.
    if (TileSockets(tile, out.socket).empty()) { err(place, "a tile needs at least one socket"); continue; }
    if (t.contains("floor")) {
      if (t["floor"].is_string() && t["floor"].get<std::string>().size() == 1) tile.floor = t["floor"].get<std::string>()[0];
      else err(place + ".floor", "expected one character");
    }
    if (t.contains("weight")) {
      if (t["weight"].is_number() && t["weight"].get<double>() >= 0) tile.weight = t["weight"].get<float>();
      else err(place + ".weight", "expected a number of at least 0");
    }
    if (t.contains("required")) {
      if (t["required"].is_number_integer() && t["required"].get<int>() >= 0) tile.required = t["required"].get<int>();
      else err(place + ".required", "expected a whole number of at least 0");
    }
    if (t.contains("max")) {
      // Any negative number means no limit, because Choose tests max only when it is at least 0.
      if (t["max"].is_number_integer()) tile.max = t["max"].get<int>();
      else err(place + ".max", "expected a whole number");
    }
    tile.start = t.value("start", false);
    if (t.contains("props")) tile.props = t["props"];
    if (t.contains("objects")) tile.objects = t["objects"];
    if (!tile.props.is_array()) { err(place + ".props", "expected a list"); tile.props = nlohmann::json::array(); }
    if (!tile.objects.is_array()) { err(place + ".objects", "expected a list"); tile.objects = nlohmann::json::array(); }
    for (auto& [k, _] : t.items())
      if (k != "name" && k != "map" && k != "floor" && k != "weight" && k != "required" && k != "max" && k != "start" &&
          k != "props" && k != "objects")
        err(place + "." + k, "unknown key");
    out.tiles.push_back(std::move(tile));
  }
  // Compares counts, so errors the caller already had in the list do not fail this read.
  return errors.size() == before;
}

// On failure out is left untouched and error holds the reason from the last attempt.
bool GenerateDungeonLayout(const DungeonTileSet& set, uint64_t seed, int targetTiles, DungeonLayout& out,
                           std::string& error) {
  if (set.tiles.empty()) { error = "the tile set has no tiles"; return false; }
  targetTiles = std::max(1, targetTiles);
  // A seed that paints itself into a corner tries its next few derived seeds, so it still
  // always gives the same maze.
  for (uint64_t attempt = 0; attempt < 24; ++attempt) {
    // The first attempt uses the seed itself, and overflow in the later ones wraps, as unsigned
    // arithmetic does. out.seed keeps the caller's seed, which is enough to repeat the same series
    // of attempts.
    Builder b(set, seed + attempt * 0x9E3779B97F4A7C15ull);
    if (!b.Run(targetTiles, error)) continue;
    out = DungeonLayout{};
    out.seed = seed;
    out.geometry = set.geometry;
    b.Finish(out);
    // An earlier failed attempt may have left its reason here.
    error.clear();
    return true;
  }
  return false;
}

// Walks the connections in both directions with a stack, starting at tile 0. Each visited tile
// scans the whole list, so the cost grows with tiles times connections.
std::vector<bool> ReachableDungeonTiles(const DungeonLayout& layout) {
  std::vector<bool> seen(layout.tiles.size(), false);
  if (layout.tiles.empty()) return seen;
  std::vector<int> open{0};
  seen[0] = true;
  while (!open.empty()) {
    int t = open.back();
    open.pop_back();
    for (auto [a, b] : layout.connections) {
      int other = a == t ? b : b == t ? a : -1;
      if (other >= 0 && !seen[other]) {
        // Marked when pushed, not when popped, so loops and repeated connections cannot queue a
        // tile twice.
        seen[other] = true;
        open.push_back(other);
      }
    }
  }
  return seen;
}

}  // namespace engine
