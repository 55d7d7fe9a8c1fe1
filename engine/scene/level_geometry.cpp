/*
 * Compiles a level's JSON description into boxes and drawable meshes. Sizes and default materials
 * are read first because legend entries copy them, then the legend, then the map, whose runs of
 * equal cells become boxes; listed boxes and named props follow. Triangles are gathered by
 * material, so walls, boxes and props that share a material share a mesh, while out.boxes keeps
 * every box separate. Mistakes are added to errors with their place and the work goes on where it
 * can, so one pass can report several.
 */
#include "engine/scene/level_geometry.h"

#include <cmath>
#include <functional>

#include "engine/base/log.h"
#include "engine/scene/geometry_props.h"

namespace engine {
namespace {

enum class CellKind { Void, Wall, Floor, Door, Low, Pool };

// What one map character stands for. The material names are filled from the level's defaults
// before the entry's own keys replace them.
struct LegendEntry {
  CellKind kind = CellKind::Void;
  std::string floor, ceiling, wall, frame;  // frame: a doorway's trim, the wall's material unless named
  // Zero or less means not given, and the level's lowHeight is used instead.
  float ceilingHeight = -1;  // low passages
  float depth = 1;           // pools: how far the basin's floor lies below the level's floor
  bool marker = false;
  bool open = false;         // under the sky: no ceiling slab over the cell
};

// Leaves k alone when the name is unknown, so the caller's entry stays at Void.
bool ParseKind(const std::string& s, CellKind& k) {
  static const std::map<std::string, CellKind> kinds = {
      {"void", CellKind::Void}, {"wall", CellKind::Wall}, {"floor", CellKind::Floor},
      {"door", CellKind::Door}, {"doorway", CellKind::Door}, {"low", CellKind::Low}, {"pool", CellKind::Pool}};
  auto it = kinds.find(s);
  if (it == kinds.end()) return false;
  k = it->second;
  return true;
}

// Each face gets four vertices of its own, 24 for a box, because a corner shared by three faces
// needs a different normal and texture coordinate on each of them.
void AddBoxFaces(GeometryMesh& m, const GeometryBox& b) {
  Vec3 h = b.size * 0.5f;
  static const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes spanning the face.
    Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = Cross(n, u);
    // The face's centre, before the box's rotation. For a size of (4, 3, 0.2), h is (2, 1.5, 0.1);
    // the +x face has its centre at (2, 0, 0) and its corners at y = ±1.5 and z = ±0.1.
    Vec3 c = Scale(n, h);
    Vec3 hu = Scale(u, h), hv = Scale(v, h);
    Vec3 corners[4] = {c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv};
    auto base = static_cast<uint32_t>(m.vertices.size());
    Vec3 wn = b.rotation * n;
    for (const Vec3& corner : corners) {
      Vec3 p = b.center + b.rotation * corner;
      m.vertices.push_back(p);
      m.normals.push_back(wn);
      // World-aligned texture coordinates so neighbouring boxes tile seamlessly.
      Vec2 uv = std::abs(wn.y) > 0.5f ? Vec2{p.x, p.z} : (std::abs(wn.x) > 0.5f ? Vec2{p.z, p.y} : Vec2{p.x, p.y});
      // Halving makes one unit of texture span 2 units of the world: a floor point at x = 4 gets u
      // = 2.
      m.uvs.push_back(uv * 0.5f);
    }
    // Wind counter-clockwise seen from outside.
    bool flip = Dot(Cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0;
    uint32_t tri[6] = {0, 1, 2, 0, 2, 3};
    // Turns 0,1,2 and 0,2,3 into 0,2,1 and 0,3,2, which reverses both triangles without touching
    // the vertices.
    if (flip) { std::swap(tri[1], tri[2]); std::swap(tri[4], tri[5]); }
    for (uint32_t t : tri) m.indices.push_back(base + t);
  }
}

// One xor and multiply step. The result depends on the order of the values, so equal content must
// be fed in the same order to give equal hashes.
uint64_t HashMix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

// Built on first use, so other start-up code can set the defaults whatever order static objects
// are made in.
GeometryMaterials& Defaults() {
  static GeometryMaterials defaults;
  return defaults;
}

// Far larger than any level, small enough that every cell and box keeps centimetre precision.
constexpr double kMaxCoordinate = 1e5;
// Besides the cell size this limits the room height, door sizes, low ceilings and pool depths.
constexpr double kMaxCellSize = 100;
// A map is drawn by hand; these bound what one can cost in meshes, colliders and navigation.
constexpr size_t kMaxRows = 512, kMaxColumns = 512, kMaxCells = 65536;
constexpr size_t kMaxBoxes = 20000;

// A finite number no larger than limit in size, or a reason.
bool SaneNumber(const nlohmann::json& v, double limit, float& out, std::string& why) {
  if (!v.is_number()) { why = "expected a number"; return false; }
  // Tested as a double before it is narrowed: 1e39 is refused by the limit instead of overflowing
  // the float.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > limit) { why = Format("{} is not within {} of 0", v.dump(), limit); return false; }
  out = static_cast<float>(d);
  return true;
}

// Fills a local vector first, so out keeps its old value when a later component is refused.
bool SaneVec3(const nlohmann::json& a, double limit, Vec3& out, std::string& why) {
  if (!a.is_array() || a.size() != 3) { why = "expected [x, y, z]"; return false; }
  Vec3 v;
  if (!SaneNumber(a[0], limit, v.x, why) || !SaneNumber(a[1], limit, v.y, why) || !SaneNumber(a[2], limit, v.z, why))
    return false;
  out = v;
  return true;
}

}  // namespace

void SetDefaultGeometryMaterials(GeometryMaterials materials) { Defaults() = std::move(materials); }
const GeometryMaterials& DefaultGeometryMaterials() { return Defaults(); }

// Turns the part about its own origin and then moves it; normals are turned but not moved. The
// part's indices shift by the vertices already here, so with 24 present its index 2 becomes 26.
// The part needs as many normals and texture coordinates as vertices, which GeometryProps::Define
// checks.
void GeometryMesh::AppendPlaced(const GeometryMesh& part, Vec3 offset, Quat turn) {
  auto base = static_cast<uint32_t>(vertices.size());
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    vertices.push_back(offset + turn * part.vertices[i]);
    normals.push_back(turn * part.normals[i]);
    uvs.push_back(part.uvs[i]);
  }
  for (uint32_t i : part.indices) indices.push_back(base + i);
}

// Gives the first of the character's cells in map order, meaning the earliest row and then the
// leftmost column. out is left alone when there is none.
bool LevelGeometry::Marker(char c, Vec3& out) const {
  auto it = markers.find(c);
  if (it == markers.end() || it->second.empty()) return false;
  out = it->second.front();
  return true;
}

// Columns run along x and rows along z, at the height of the level's floor. With cells of 4 and
// the origin at zero, column 2 of row 0 has its centre at (10, 0, 2).
Vec3 LevelGeometry::CellCenter(int column, int row) const {
  return origin + Vec3{(static_cast<float>(column) + 0.5f) * cell, 0, (static_cast<float>(row) + 0.5f) * cell};
}

size_t LevelGeometry::TriangleCount() const {
  size_t n = 0;
  for (auto& m : meshes) n += m.indices.size() / 3;
  return n;
}

// Adds to the meshes, boxes and markers already in out, so it should be given an empty
// LevelGeometry. The result is true when this call added no errors, whatever the list held before;
// after a failure out may be partly filled.
bool CompileLevelGeometry(const nlohmann::json& j, LevelGeometry& out, std::vector<std::string>& errors) {
  size_t errorsBefore = errors.size();
  auto err = [&](const std::string& place, const std::string& why) { errors.push_back(place + ": " + why); };
  if (!j.is_object()) { err("geometry", "expected an object"); return false; }
  static const char* known[] = {"cell", "height", "origin", "legend", "map", "boxes", "props", "materials", "doorHeight", "doorWidth", "lowHeight"};
  for (auto& [k, _] : j.items())
    if (std::find(std::begin(known), std::end(known), k) == std::end(known)) err("geometry." + k, "unknown key");

  // A missing key gives the default silently and a bad one gives it with an error, so the
  // arithmetic below has a positive number to work with either way.
  auto num = [&](const char* key, float def) {
    if (!j.contains(key)) return def;
    float v = 0;
    std::string why;
    if (!SaneNumber(j[key], kMaxCellSize, v, why) || v <= 0) {
      err(std::string("geometry.") + key, Format("expected a positive number up to {}", kMaxCellSize));
      return def;
    }
    return v;
  };
  out.cell = num("cell", 4);
  out.height = num("height", 3);
  // An opening taller than the room would reach through the ceiling, so both heights are capped at
  // the room's.
  float doorHeight = std::min(num("doorHeight", 2.2f), out.height);
  float lowHeight = std::min(num("lowHeight", 1.4f), out.height);
  // Leaves at least 0.2 of wall on each side of the opening: cells of 4 allow a door up to 3.6
  // wide, and cells of 1.5 cut the default of 1.6 to 1.1.
  float doorWidth = std::min(num("doorWidth", 1.6f), out.cell - 0.4f);
  if (j.contains("origin")) {
    std::string why;
    if (!SaneVec3(j["origin"], kMaxCoordinate, out.origin, why)) err("geometry.origin", why);
  }
  const GeometryMaterials& defaults = DefaultGeometryMaterials();
  // Copies, so the level's own "materials" can replace single surfaces without changing the
  // defaults other levels use.
  std::string defWall = defaults.wall, defFloor = defaults.floor, defCeiling = defaults.ceiling;
  if (j.contains("materials")) {
    auto& m = j["materials"];
    if (!m.is_object()) err("geometry.materials", "expected {\"wall\": ..., \"floor\": ..., \"ceiling\": ...}");
    else
      for (auto& [k, v] : m.items()) {
        if (!v.is_string()) { err("geometry.materials." + k, "expected a material name"); continue; }
        if (k == "wall") defWall = v; else if (k == "floor") defFloor = v; else if (k == "ceiling") defCeiling = v;
        else err("geometry.materials." + k, "unknown surface (wall, floor, ceiling)");
      }
  }

  std::map<char, LegendEntry> legend;
  // A space is void unless the legend gives it another meaning.
  legend[' '] = {};
  if (j.contains("legend")) {
    if (!j["legend"].is_object()) err("geometry.legend", "expected an object of characters");
    else
      for (auto& [k, v] : j["legend"].items()) {
        std::string place = "geometry.legend[\"" + k + "\"]";
        if (k.size() != 1) { err(place, "legend keys are single characters"); continue; }
        LegendEntry e;
        e.wall = defWall; e.floor = defFloor; e.ceiling = defCeiling;
        if (v.is_string()) {
          if (!ParseKind(v.get<std::string>(), e.kind)) { err(place, "unknown kind '" + v.get<std::string>() + "' (wall, floor, door, low, pool, void)"); continue; }
        } else if (v.is_object()) {
          for (auto& [fk, fv] : v.items()) {
            if (fk == "kind" && fv.is_string()) {
              // The entry is still stored, as Void, so the cells that use this character do not
              // each report it as missing from the legend.
              if (!ParseKind(fv.get<std::string>(), e.kind)) err(place + ".kind", "unknown kind '" + fv.get<std::string>() + "'");
            } else if ((fk == "floor" || fk == "ceiling" || fk == "wall" || fk == "frame") && fv.is_string()) {
              (fk == "floor" ? e.floor : fk == "ceiling" ? e.ceiling : fk == "wall" ? e.wall : e.frame) = fv.get<std::string>();
            } else if (fk == "ceilingHeight" && fv.is_number()) {
              std::string why;
              if (!SaneNumber(fv, kMaxCellSize, e.ceilingHeight, why)) err(place + ".ceilingHeight", why);
            } else if (fk == "depth" && fv.is_number()) {
              std::string why;
              // An empty reason means the number itself was acceptable but not above zero.
              if (!SaneNumber(fv, kMaxCellSize, e.depth, why) || e.depth <= 0) err(place + ".depth", why.empty() ? "expected a positive depth" : why);
            } else if (fk == "marker" && fv.is_boolean()) {
              e.marker = fv.get<bool>();
            } else if (fk == "open" && fv.is_boolean()) {
              e.open = fv.get<bool>();
            } else {
              err(place + "." + fk, "unknown key or wrong kind of value");
            }
          }
        } else {
          err(place, "expected a kind name or an object");
          continue;
        }
        legend[k[0]] = e;
      }
  }
  // Added after the level's legend, and try_emplace keeps an existing key, so a level can give '#'
  // and '.' its own meaning. The empty last member makes a frame fall back to the wall material.
  legend.try_emplace('#', LegendEntry{CellKind::Wall, defFloor, defCeiling, defWall, {}});
  legend.try_emplace('.', LegendEntry{CellKind::Floor, defFloor, defCeiling, defWall, {}});

  std::vector<std::string> rows;
  if (j.contains("map")) {
    const auto& map = j["map"];
    size_t cells = 0;
    if (!map.is_array()) err("geometry.map", "expected a list of rows");
    else if (map.size() > kMaxRows) err("geometry.map", Format("{} rows; a map has at most {}", map.size(), kMaxRows));
    else
      for (size_t r = 0; r < map.size(); ++r) {
        std::string place = "geometry.map[" + std::to_string(r) + "]";
        if (!map[r].is_string()) { err(place, "expected a row of characters"); continue; }
        const std::string& row = map[r].get_ref<const std::string&>();
        if (row.size() > kMaxColumns) {
          err(place, Format("{} columns; a row has at most {}", row.size(), kMaxColumns));
          // One row that is too long drops the whole map, so nothing below works on a part of it.
          rows.clear();
          break;
        }
        cells += row.size();
        rows.push_back(row);
      }
    // A separate limit, because the largest rows and columns together would give 262144 cells. A
    // map of 256 by 256 just fits.
    if (cells > kMaxCells) {
      err("geometry.map", Format("{} cells; a map has at most {}", cells, kMaxCells));
      rows.clear();
    }
  }

  // Ordered by material name, so the order of out.meshes does not depend on which surface was met
  // first.
  std::map<std::string, GeometryMesh> meshes;
  // A box goes two ways: its faces join the mesh of its material, and the box itself is kept in
  // out.boxes.
  auto addBox = [&](GeometryBox b) {
    GeometryMesh& m = meshes[b.material];
    m.material = b.material;
    AddBoxFaces(m, b);
    out.boxes.push_back(std::move(b));
  };

  // Floors reach this far below the level's floor and ceilings this far above the room. Walls span
  // both, from -0.2 to 3.2 in a room 3 high, which closes the slabs' edges.
  const float slab = 0.2f;
  // Beyond the map, past the end of a shorter row, or on an unknown character the answer is Void,
  // so rows may differ in length and the neighbours of edge cells can be asked for freely.
  auto kindAt = [&](int row, int column) {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= rows.size() || static_cast<size_t>(column) >= rows[row].size())
      return CellKind::Void;
    auto it = legend.find(rows[row][column]);
    return it == legend.end() ? CellKind::Void : it->second.kind;
  };
  auto box = [&](Vec3 lo, Vec3 hi, const std::string& mat, const char* surface) {
    addBox({(lo + hi) * 0.5f, hi - lo, Quat::Identity(), mat, surface});
  };
  // A doorway between two walls is a thin wall across the middle of its cell with a framed opening,
  // so each room gets a shallow recess instead of a tunnel as deep as the wall cells. A door cell
  // without walls on two opposite sides keeps a lintel over the whole cell.
  auto AddDoorway = [&](int column, int row, const LegendEntry& e, float openingHeight, float width) {
    Vec3 lo = out.origin + Vec3{static_cast<float>(column) * out.cell, 0, static_cast<float>(row) * out.cell};
    Vec3 hi = lo + Vec3{out.cell, 0, out.cell};
    box({lo.x, lo.y - slab, lo.z}, {hi.x, lo.y, hi.z}, e.floor, "floor");
    // The neighbours must be walls on both opposite sides; one is not enough. When walls stand on
    // all four sides, the wall across x is the one built.
    bool wallsAlongX = kindAt(row, column - 1) == CellKind::Wall && kindAt(row, column + 1) == CellKind::Wall;
    bool wallsAlongZ = kindAt(row - 1, column) == CellKind::Wall && kindAt(row + 1, column) == CellKind::Wall;
    if (!wallsAlongX && !wallsAlongZ) {
      // Reaches up through the ceiling slab, so this case needs no ceiling box.
      box({lo.x, lo.y + openingHeight, lo.z}, {hi.x, lo.y + out.height + slab, hi.z}, e.wall, "wall");
      return;
    }
    box({lo.x, lo.y + out.height, lo.z}, {hi.x, lo.y + out.height + slab, hi.z}, e.ceiling, "ceiling");
    // Worked out with the wall across x (passage along z), then turned when the walls run along z.
    const float thick = 0.2f, trim = 0.09f, proud = 0.025f, lining = 0.02f;
    Vec3 mid = (lo + hi) * 0.5f;
    auto place = [&](float a0, float a1, float y0, float y1, float b0, float b1, const std::string& mat) {
      // a runs along the wall, b across it; both from the cell's middle.
      if (wallsAlongX) box({mid.x + a0, lo.y + y0, mid.z + b0}, {mid.x + a1, lo.y + y1, mid.z + b1}, mat, "wall");
      else box({mid.x + b0, lo.y + y0, mid.z + a0}, {mid.x + b1, lo.y + y1, mid.z + a1}, mat, "wall");
    };
    // With cells of 4 and a door 1.6 wide, half is 2 and w is 0.8: a wall piece 1.2 long stands on
    // each side. Both also run down through the floor slab and up through the ceiling slab.
    float half = out.cell * 0.5f, w = width * 0.5f, t = thick * 0.5f, top = out.height + slab;
    place(-half, -w, -slab, top, -t, t, e.wall);
    place(w, half, -slab, top, -t, t, e.wall);
    // For an opening 2.2 high this starts at 2.24, inside the frame's head piece, which fills 2.22
    // to 2.31.
    place(-w, w, openingHeight + 2 * lining, top, -t, t, e.wall);  // its underside hidden in the frame
    // With w at 0.8 the side posts run from 0.78 to 0.89 from the middle, covering the wall's cut
    // edge and leaving 1.56 clear.
    const std::string& frame = e.frame.empty() ? e.wall : e.frame;
    // The trim lines the opening a little and stands proud of both faces.
    place(-w - trim, -w + lining, 0, openingHeight + lining + trim, -t - proud, t + proud, frame);
    place(w - lining, w + trim, 0, openingHeight + lining + trim, -t - proud, t + proud, frame);
    // Not lower than the opening's height plus a hair: the walkable mesh needs that headroom whole.
    place(-w + lining, w - lining, openingHeight + lining, openingHeight + lining + trim, -t - proud, t + proud, frame);
  };
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    size_t c = 0;
    while (c < row.size()) {
      auto it = legend.find(row[c]);
      // The cell is reported and left empty, and the scan goes on to the next one.
      if (it == legend.end()) {
        err("geometry.map[" + std::to_string(r) + "][" + std::to_string(c) + "]", std::string("character '") + row[c] + "' is not in the legend");
        ++c;
        continue;
      }
      const LegendEntry& e = it->second;
      if (e.marker) out.markers[row[c]].push_back(out.CellCenter(static_cast<int>(c), static_cast<int>(r)));
      // Merge a run of identical cells into one box per surface.
      size_t end = c + 1;
      while (end < row.size() && row[end] == row[c]) ++end;
      // Merging is for boxes only: each cell of the run still gets a marker of its own, in order
      // from left to right.
      if (e.marker) {
        for (size_t k = c + 1; k < end; ++k) out.markers[row[c]].push_back(out.CellCenter(static_cast<int>(k), static_cast<int>(r)));
      }
      // Runs join equal characters, not equal kinds, since two characters may carry different
      // materials. In "#...#" with cells of 4 and the origin at zero, the floor run covers columns
      // 1 to 3 and becomes one box from x = 4 to 16.
      float x0 = out.origin.x + static_cast<float>(c) * out.cell, x1 = out.origin.x + static_cast<float>(end) * out.cell;
      float z0 = out.origin.z + static_cast<float>(r) * out.cell, z1 = z0 + out.cell;
      float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f, w = x1 - x0, d = z1 - z0, y = out.origin.y;
      auto slabAt = [&](float bottom, float top, const std::string& mat, const char* surface) {
        addBox({{cx, y + (bottom + top) * 0.5f, cz}, {w, top - bottom, d}, Quat::Identity(), mat, surface});
      };
      switch (e.kind) {
        case CellKind::Void: break;
        case CellKind::Wall: slabAt(-slab, out.height + slab, e.wall, "wall"); break;
        case CellKind::Floor:
          slabAt(-slab, 0, e.floor, "floor");
          if (!e.open) slabAt(out.height, out.height + slab, e.ceiling, "ceiling");
          break;
        case CellKind::Door:
          // Doors are not merged, because each cell looks at its own neighbours. In a run of two
          // door cells between walls, neither has a wall on both sides along x.
          for (size_t k = c; k < end; ++k)
            AddDoorway(static_cast<int>(k), static_cast<int>(r), e, doorHeight, doorWidth);
          break;
        case CellKind::Low: {
          // The ceiling fills everything above the passage: with a height of 1.4 in a room 3 high
          // it is one solid box from 1.4 to 3.2. A ceiling given higher than the room is capped at
          // the room's height.
          float h = e.ceilingHeight > 0 ? std::min(e.ceilingHeight, out.height) : lowHeight;
          slabAt(-slab, 0, e.floor, "floor");
          slabAt(h, out.height + slab, e.ceiling, "ceiling");
          break;
        }
        case CellKind::Pool: {
          // A basin sunk into the floor, lined with the wall material wherever it meets a cell that is
          // not the same pool.
          slabAt(-e.depth - slab, -e.depth, e.floor, "floor");
          if (!e.open) slabAt(out.height, out.height + slab, e.ceiling, "ceiling");
          const float lining = 0.1f;
          for (size_t k = c; k < end; ++k) {
            float a0 = out.origin.x + static_cast<float>(k) * out.cell, a1 = a0 + out.cell;
            // Compares characters rather than kinds, so two pools written with different
            // characters get a lining between them. It is asked per cell because the rows before
            // and after may change along the run.
            auto same = [&](int dr, int dc) {
              int rr = static_cast<int>(r) + dr, cc = static_cast<int>(k) + dc;
              return rr >= 0 && cc >= 0 && static_cast<size_t>(rr) < rows.size() && static_cast<size_t>(cc) < rows[rr].size() &&
                     rows[rr][cc] == row[c];
            };
            // The lining stands inside the pool's own cell, from the basin's floor up to the
            // level's floor, so it takes nothing from the neighbouring cell.
            if (!same(-1, 0)) box({a0, y - e.depth, z0}, {a1, y, z0 + lining}, e.wall, "wall");
            if (!same(1, 0)) box({a0, y - e.depth, z1 - lining}, {a1, y, z1}, e.wall, "wall");
            if (!same(0, -1)) box({a0, y - e.depth, z0}, {a0 + lining, y, z1}, e.wall, "wall");
            if (!same(0, 1)) box({a1 - lining, y - e.depth, z0}, {a1, y, z1}, e.wall, "wall");
          }
          break;
        }
      }
      c = end;
    }
  }

  if (j.contains("boxes")) {
    if (!j["boxes"].is_array()) err("geometry.boxes", "expected a list");
    else if (j["boxes"].size() > kMaxBoxes) err("geometry.boxes", Format("{} boxes; at most {}", j["boxes"].size(), kMaxBoxes));
    else
      for (size_t i = 0; i < j["boxes"].size(); ++i) {
        const auto& b = j["boxes"][i];
        std::string place = "geometry.boxes[" + std::to_string(i) + "]";
        if (!b.is_object()) { err(place, "expected {\"center\", \"size\", \"material\"}"); continue; }
        // Cleared instead of leaving at once, so that several mistakes in one box are all reported
        // before it is skipped.
        bool good = true;
        auto vec = [&](const char* key, Vec3& v, bool required, double limit) {
          if (!b.contains(key)) {
            if (required) { err(place + "." + key, "missing"); good = false; }
            return;
          }
          std::string why;
          if (!SaneVec3(b[key], limit, v, why)) { err(place + "." + key, why); good = false; }
        };
        GeometryBox given;
        Vec3 euler;
        vec("center", given.center, true, kMaxCoordinate);
        vec("size", given.size, true, kMaxCoordinate);
        vec("rotation", euler, false, 360 * 1000);
        // Tested only when the vectors were read, so an unreadable size is not reported twice. A
        // size of zero is allowed and gives a flat box.
        if (good && (given.size.x < 0 || given.size.y < 0 || given.size.z < 0)) {
          err(place + ".size", "sizes cannot be negative");
          good = false;
        }
        // Taken from the shared defaults, because the level's "materials" has no name for boxes.
        given.material = defaults.box;
        if (b.contains("material")) {
          if (b["material"].is_string()) given.material = b["material"].get<std::string>();
          else { err(place + ".material", "expected a material name"); good = false; }
        }
        if (!good) continue;
        given.rotation = Quat::Euler(euler);
        given.surface = "box";
        addBox(given);
      }
  }

  // Mixes the versions of the props placed, in list order. Redefining a prop leaves the level's
  // text the same, so without this the content hash would not show that the shape changed.
  uint64_t propVersions = 0;
  if (j.contains("props")) {
    if (!j["props"].is_array()) err("geometry.props", "expected a list");
    else
      for (size_t i = 0; i < j["props"].size(); ++i) {
        const auto& p = j["props"][i];
        std::string place = "geometry.props[" + std::to_string(i) + "]";
        if (!p.is_object() || !p.contains("prop") || !p["prop"].is_string()) {
          err(place, "expected {\"prop\": NAME, \"position\": [x, y, z], \"rotation\": DEGREES}");
          continue;
        }
        std::string name = p["prop"];
        const GeometryProp* prop = GeometryProps::Find(name);
        if (!prop) {
          std::string names;
          for (const std::string& n : GeometryProps::Names()) names += (names.empty() ? "" : ", ") + n;
          err(place + ".prop", "no prop is called '" + name + "' (" + (names.empty() ? "none are defined" : names) + ")");
          continue;
        }
        Vec3 at, euler;
        auto vec3 = [](const nlohmann::json& a, Vec3& v) {
          if (!a.is_array() || a.size() != 3 || !a[0].is_number() || !a[1].is_number() || !a[2].is_number()) return false;
          v = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
          return true;
        };
        if (!p.contains("position") || !vec3(p["position"], at)) { err(place + ".position", "expected [x, y, z]"); continue; }
        if (p.contains("rotation")) {
          // A number turns the prop about the vertical; [x, y, z] as the boxes take it.
          if (p["rotation"].is_number()) euler = {0, p["rotation"].get<float>(), 0};
          else if (!vec3(p["rotation"], euler)) { err(place + ".rotation", "expected degrees about the vertical or [x, y, z]"); continue; }
        }
        // Stray keys are reported but the prop is still placed; the error alone makes the compile
        // return false.
        for (auto& [k, _] : p.items())
          if (k != "prop" && k != "position" && k != "rotation") err(place + "." + k, "unknown key");
        Quat turn = Quat::Euler(euler);
        for (const GeometryMesh& part : prop->parts) {
          GeometryMesh& m = meshes[part.material];
          m.material = part.material;
          m.AppendPlaced(part, at, turn);
        }
        // The walkable mesh goes round the prop's box; the drawn and solid shape is its parts.
        Vec3 centre = (prop->boundsMin + prop->boundsMax) * 0.5f;
        // The prop turns about its origin and the box about its centre, so the centre has to be
        // turned as well: after a half turn about the vertical, a centre at (1, 0.5, 0) lies at
        // (-1, 0.5, 0) from the position. It is pushed directly, not through addBox, so that no
        // faces are drawn for it.
        out.boxes.push_back({at + turn * centre, prop->boundsMax - prop->boundsMin, turn, name, "prop"});
        propVersions = HashMix(propVersions, prop->version);
      }
  }

  for (auto& [name, m] : meshes) out.meshes.push_back(std::move(m));
  // With no props propVersions is 0 and the start value stays as it is. The text comes from the
  // parsed JSON, so spacing in the source does not affect the hash.
  uint64_t h = 0xcbf29ce484222325ull ^ propVersions;
  std::string text = j.dump();
  for (char ch : text) h = HashMix(h, static_cast<unsigned char>(ch));
  out.contentHash = h;
  return errors.size() == errorsBefore;
}

}  // namespace engine
