/*
 * Bakes triangles into Detour tiles with Recast, on as many threads as there are usable cores.
 * BuildNavTiles lays a grid over the level, gives each triangle a Recast area and sorts the
 * triangles into the tiles they touch. Each worker then owns a TileBaker and takes tiles from a
 * shared counter, running each through voxels, regions, contours and polygons to packed tile data.
 * The input, grid, vertices and areas are shared read-only, so only the log needs a lock. One
 * failed tile fails the whole bake, while a tile with nothing walkable is merely left out.
 */
#include "engine/navigation/nav_tile_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <sched.h>

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Rasterized as an area that beats every walkable one where spans merge, then cleared, so a
// not-walkable triangle lying on a floor really cuts the floor.
constexpr unsigned char kBlockedArea = 62;
// Detour refs are 32 bits with at least 10 of salt.
constexpr int kRefBits = 22;
// Keeps room for at least 1024 polygons in a tile, which leaves 12 of the 22 bits for tiles, so at
// most 4096 of them.
constexpr int kMinPolyBits = 10;

// Tiles bake on several threads; the log takes one line at a time from them.
std::mutex& LogLock() {
  static std::mutex m;
  return m;
}

// Passes Recast's errors and warnings on to the engine log and drops its progress messages. Each
// TileBaker has its own, but they all write to one log, hence the lock.
class RecastLog : public rcContext {
 public:
  RecastLog() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // A negative length would turn into a huge size_t, so it is raised to 0 first.
    std::string text(msg, size_t(std::max(len, 0)));
    std::lock_guard<std::mutex> hold(LogLock());
    if (category == RC_LOG_ERROR) Log::Error("Navigation bake: {}", text);
    else if (category == RC_LOG_WARNING) Log::Warning("Navigation bake: {}", text);
  }
};

// The cores this process may run on (taskset and container limits count), at least one.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  // hardware_concurrency may answer 0 when it cannot tell.
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

// Recast's objects must go back through their own free functions. With these deleters every early
// return in Bake releases what it had built so far.
struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

struct Grid {
  Vec3 min, max;
  float cellSize = 0, tileWorld = 0;
  int tileCells = 0, columns = 0, rows = 0, polyBits = 0;
};

// Number of bits needed to number v things: 1 gives 0, 4 gives 2, 5 gives 3.
int Log2Ceil(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

// Needs at least one index, as the bounds start from the first one. They grow only over vertices
// that triangles use, so stray vertices do not enlarge the grid.
std::optional<Grid> MakeGrid(const NavBuildInput& input) {
  Grid g;
  g.min = g.max = input.vertices[input.indices[0]];
  for (uint32_t i : input.indices) {
    const Vec3& v = input.vertices[i];
    g.min = {std::min(g.min.x, v.x), std::min(g.min.y, v.y), std::min(g.min.z, v.z)};
    g.max = {std::max(g.max.x, v.x), std::max(g.max.y, v.y), std::max(g.max.z, v.z)};
  }
  g.cellSize = input.agent.radius / float(input.bake.cellsPerRadius);
  // A tile must be a whole number of cells, so the wanted size is rounded: radius 0.4 at 2 cells
  // per radius gives cells of 0.2, and a tile size of 10.06 becomes 50 cells, or 10 units.
  g.tileCells = std::max(16, int(std::lround(input.bake.tileSize / g.cellSize)));
  g.tileWorld = float(g.tileCells) * g.cellSize;
  // Counted in doubles so that a huge level is turned down by the check below before anything is
  // converted to int. A level with no extent along an axis still gets one tile there.
  double columns = std::ceil(double(g.max.x - g.min.x) / g.tileWorld);
  double rows = std::ceil(double(g.max.z - g.min.z) / g.tileWorld);
  columns = std::max(columns, 1.0);
  rows = std::max(rows, 1.0);
  int maxTileBits = kRefBits - kMinPolyBits;
  if (columns * rows > double(1 << maxTileBits)) {
    Log::Error("Navigation bake: the level needs {} x {} tiles of {} m; at most {} fit", columns, rows,
               g.tileWorld, 1 << maxTileBits);
    return std::nullopt;
  }
  g.columns = int(columns);
  g.rows = int(rows);
  // Bits the tile number does not need go to polygons: 10 x 7 tiles need 7 bits, leaving 15, or
  // 32768 polygons per tile.
  g.polyBits = kRefBits - Log2Ceil(g.columns * g.rows);
  return g;
}

// Recast area per triangle: our id + 1 (Recast's 0 is "nothing"), blocked, or nothing when too steep.
std::vector<unsigned char> RecastAreas(const NavBuildInput& input) {
  float minUp = std::cos(input.agent.maxSlope * kDeg2Rad);
  std::vector<unsigned char> areas(input.TriangleCount(), RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    NavArea area = input.AreaOf(t);
    // Decided before the slope test, so a blocked triangle blocks at any angle, upright box sides
    // included.
    if (area == kNavAreaNotWalkable) { areas[t] = kBlockedArea; continue; }
    const Vec3& a = input.vertices[input.indices[t * 3]];
    Vec3 n = Cross(input.vertices[input.indices[t * 3 + 1]] - a, input.vertices[input.indices[t * 3 + 2]] - a);
    float len = n.Length();
    // Compares the normal's upward part with the cosine of the steepest slope, without dividing by
    // the length. Degenerate triangles and those facing down fail and keep RC_NULL_AREA; they are
    // still rasterized, as solid matter nobody can stand on.
    if (len > 1e-12f && n.y >= minUp * len) areas[t] = static_cast<unsigned char>(area + 1);
  }
  return areas;
}

// Takes only the area away. The span itself stays solid, so it still limits the headroom of
// whatever lies below it.
void ClearBlockedSpans(rcHeightfield& hf) {
  for (int i = 0; i < hf.width * hf.height; ++i)
    for (rcSpan* s = hf.spans[i]; s; s = s->next)
      if (s->area == kBlockedArea) s->area = RC_NULL_AREA;
}

struct TileJob {
  int x = 0, y = 0;
  std::vector<int> triangles;  // indices into the input's triangle list
};

// Bakes one tile after another with settings that are the same for all of them. It keeps
// references to the input, grid, vertices and areas, which must outlive it, and reuses its scratch
// lists between tiles, so one baker must not be shared by two threads.
class TileBaker {
 public:
  TileBaker(const NavBuildInput& input, const Grid& grid, const std::vector<float>& verts,
            const std::vector<unsigned char>& areas)
      : input_(input), grid_(grid), verts_(verts), areas_(areas) {
    const NavAgentSettings& a = input.agent;
    cfg_.cs = grid.cellSize;
    cfg_.ch = input.bake.cellHeight;
    cfg_.walkableSlopeAngle = a.maxSlope;
    // Height and radius round up and climb rounds down, so rounding errs towards less walkable
    // ground: with cells 0.2 high, a height of 1.9 takes 10 cells and a climb of 0.5 takes 2.
    cfg_.walkableHeight = int(std::ceil(a.height / cfg_.ch));
    cfg_.walkableClimb = int(std::floor(a.maxClimb / cfg_.ch));
    cfg_.walkableRadius = int(std::ceil(a.radius / cfg_.cs));
    cfg_.maxEdgeLen = int(12.0f / cfg_.cs);
    cfg_.maxSimplificationError = 1.3f;
    // The setting is in square world units and Recast wants cells: an area of 2 with cells of 0.25
    // is 32 cells. The merge size below is already in cells.
    cfg_.minRegionArea = int(input.bake.minRegionArea / (cfg_.cs * cfg_.cs));
    cfg_.mergeRegionArea = 400;
    cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg_.tileSize = grid.tileCells;
    // Each tile is voxelized with a margin of its neighbours' ground. Without it, erosion would
    // treat the tile's edge as a drop and leave a gap between tiles. A radius of 2 cells makes a
    // border of 5, so a tile of 50 cells is built 60 wide.
    cfg_.borderSize = cfg_.walkableRadius + 3;
    cfg_.width = cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.detailSampleDist = cfg_.cs * 6;
    cfg_.detailSampleMaxError = cfg_.ch;
  }

  float Border() const { return float(cfg_.borderSize) * cfg_.cs; }

  // False on failure; an empty tile leaves data empty.
  bool Bake(const TileJob& job, std::vector<uint8_t>& data) {
    rcConfig cfg = cfg_;
    float pad = Border();
    // With tiles 10 wide and a border of 1, column 2 spans 19 to 31 from the grid's origin. The
    // height range is the whole level's, the same for each tile.
    cfg.bmin[0] = grid_.min.x + float(job.x) * grid_.tileWorld - pad;
    cfg.bmin[1] = grid_.min.y;
    cfg.bmin[2] = grid_.min.z + float(job.y) * grid_.tileWorld - pad;
    cfg.bmax[0] = grid_.min.x + float(job.x + 1) * grid_.tileWorld + pad;
    cfg.bmax[1] = grid_.max.y;
    cfg.bmax[2] = grid_.min.z + float(job.y + 1) * grid_.tileWorld + pad;

    std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx_, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return Fail(job, "heightfield");
    tris_.clear();
    triAreas_.clear();
    for (int t : job.triangles) {
      // Only the indices are gathered per tile; they point into the whole level's vertex array,
      // which is passed along unchanged.
      for (int k = 0; k < 3; ++k) tris_.push_back(int(input_.indices[size_t(t) * 3 + k]));
      triAreas_.push_back(areas_[size_t(t)]);
    }
    if (!rcRasterizeTriangles(&ctx_, verts_.data(), int(input_.vertices.size()), tris_.data(), triAreas_.data(),
                              int(triAreas_.size()), *hf, cfg.walkableClimb))
      return Fail(job, "rasterizing");
    // Must run before the blocked spans are cleared: this filter makes an unwalkable span walkable
    // when it lies within a climb above a walkable one, and would open them again. The two filters
    // after the clearing then see the blocked spans as unwalkable.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *hf);
    ClearBlockedSpans(*hf);
    rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
      return Fail(job, "compact heightfield");
    // The compact form replaces it, so its memory is returned before the later stages allocate
    // theirs.
    hf.reset();
    // Pulls the walkable area in by the agent's radius, so paths can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf)) return Fail(job, "erosion");
    if (!rcBuildDistanceField(&ctx_, *chf) ||
        !rcBuildRegions(&ctx_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
      return Fail(job, "regions");

    std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
      return Fail(job, "contours");
    // Nothing walkable here is a success: data stays empty and BuildNavTiles leaves the tile out.
    if (cset->nconts == 0) return true;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx_, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail(job, "polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx_, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
      return Fail(job, "detail mesh");
    if (pmesh->npolys == 0) return true;
    // A polygon's index has to fit the bits the grid left for it, or references to it would be
    // ambiguous.
    if (pmesh->npolys > (1 << grid_.polyBits)) {
      std::lock_guard<std::mutex> hold(LogLock());
      Log::Error("Navigation bake: tile {},{} has {} polygons; at most {} fit", job.x, job.y, pmesh->npolys,
                 1 << grid_.polyBits);
      return false;
    }
    return Pack(job, *pmesh, *dmesh, data);
  }

 private:
  // Always returns false, so a stage can log and give up in a single return.
  bool Fail(const TileJob& job, const char* stage) {
    std::lock_guard<std::mutex> hold(LogLock());
    Log::Error("Navigation bake: tile {},{} failed at {} (out of memory or bad geometry)", job.x, job.y, stage);
    return false;
  }

  bool Pack(const TileJob& job, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, std::vector<uint8_t>& data) {
    std::vector<unsigned short> flags(size_t(pmesh.npolys));
    for (int i = 0; i < pmesh.npolys; ++i) {
      // Undoes the + 1 of RecastAreas to get our own area id back, and gives the polygon that
      // area's bit as its flag for queries to filter by.
      unsigned char area = pmesh.areas[i] > 0 ? static_cast<unsigned char>(pmesh.areas[i] - 1) : kNavAreaWalkable;
      pmesh.areas[i] = area;
      flags[size_t(i)] = NavAreaBit(area);
    }
    dtNavMeshCreateParams params;
    // Fields not set below stay zero, which tells Detour there are no off-mesh connections.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    // Detour takes these in world units, unlike the cell counts in cfg_.
    params.walkableHeight = input_.agent.height;
    params.walkableRadius = input_.agent.radius;
    params.walkableClimb = input_.agent.maxClimb;
    params.tileX = job.x;
    params.tileY = job.y;
    // The polygon mesh's bounds are the tile without its border, which Recast removed while
    // tracing the contours; the padded bounds from Bake would misplace the tile.
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    params.cs = cfg_.cs;
    params.ch = cfg_.ch;
    params.buildBvTree = true;
    unsigned char* out = nullptr;
    int outSize = 0;
    if (!dtCreateNavMeshData(&params, &out, &outSize)) return Fail(job, "tile data");
    // Copied out because the buffer belongs to Detour's allocator and has to be released with
    // dtFree.
    data.assign(out, out + outSize);
    dtFree(out);
    return true;
  }

  const NavBuildInput& input_;
  const Grid& grid_;
  rcConfig cfg_{};
  RecastLog ctx_;
  const std::vector<float>& verts_;
  const std::vector<unsigned char>& areas_;
  std::vector<int> tris_;
  std::vector<unsigned char> triAreas_;
};

// Each triangle goes to every tile its bounds touch, borders included.
std::vector<TileJob> SortIntoTiles(const NavBuildInput& input, const Grid& grid, float border) {
  std::vector<TileJob> jobs(size_t(grid.columns * grid.rows));
  for (size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].x = int(i) % grid.columns;
    jobs[i].y = int(i) / grid.columns;
  }
  auto cell = [&](float v, float origin, int count) {
    // The clamp is needed because the border reaches past the level's edge, and a point exactly on
    // the far edge would land one tile too far.
    return std::clamp(int(std::floor((v - origin) / grid.tileWorld)), 0, count - 1);
  };
  for (size_t t = 0; t < input.TriangleCount(); ++t) {
    const Vec3& a = input.vertices[input.indices[t * 3]];
    const Vec3& b = input.vertices[input.indices[t * 3 + 1]];
    const Vec3& c = input.vertices[input.indices[t * 3 + 2]];
    // With tiles 10 wide and a border of 1, a triangle from 9.5 to 9.8 reaches 10.8 and so goes to
    // columns 0 and 1.
    int x0 = cell(std::min({a.x, b.x, c.x}) - border, grid.min.x, grid.columns);
    int x1 = cell(std::max({a.x, b.x, c.x}) + border, grid.min.x, grid.columns);
    int y0 = cell(std::min({a.z, b.z, c.z}) - border, grid.min.z, grid.rows);
    int y1 = cell(std::max({a.z, b.z, c.z}) + border, grid.min.z, grid.rows);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) jobs[size_t(y * grid.columns + x)].triangles.push_back(int(t));
  }
  return jobs;
}

}  // namespace

std::optional<NavBakedTiles> BuildNavTiles(const NavBuildInput& input) {
  NavBakedTiles out;
  if (input.TriangleCount() == 0) return out;
  std::optional<Grid> grid = MakeGrid(input);
  if (!grid) return std::nullopt;
  std::vector<float> verts;
  verts.reserve(input.vertices.size() * 3);
  for (const Vec3& v : input.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<unsigned char> areas = RecastAreas(input);
  out.origin[0] = grid->min.x;
  out.origin[1] = grid->min.y;
  out.origin[2] = grid->min.z;
  out.tileWidth = grid->tileWorld;
  out.maxTiles = grid->columns * grid->rows;
  out.maxPolys = 1 << grid->polyBits;

  // This baker exists only to give the border width, so triangles are sorted with the same margin
  // that Bake adds.
  std::vector<TileJob> jobs = SortIntoTiles(input, *grid, TileBaker(input, *grid, verts, areas).Border());
  std::erase_if(jobs, [](const TileJob& j) { return j.triangles.empty(); });
  // Tiles are baked apart from each other, so each worker takes the next one left; the results keep
  // the tiles' order, so the bake is the same on any number of cores.
  std::vector<NavTileData> baked(jobs.size());
  // Each index is handed out once, so every worker writes to its own slots of baked and needs no
  // lock. After a failure the others finish their current tile and stop.
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    TileBaker baker(input, *grid, verts, areas);
    while (!failed) {
      size_t i = next++;
      if (i >= jobs.size()) break;
      baked[i] = {jobs[i].x, jobs[i].y, {}};
      if (!baker.Bake(jobs[i], baked[i].data)) failed = true;
    }
  };
  size_t workers = std::min(jobs.size(), size_t(UsableCores()));
  std::vector<std::thread> helpers;
  // Starts at 1 because the calling thread works too: 8 workers mean 7 helpers.
  for (size_t w = 1; w < workers; ++w) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  if (failed) return std::nullopt;
  for (NavTileData& tile : baked)
    if (!tile.data.empty()) out.tiles.push_back(std::move(tile));
  return out;
}

}  // namespace engine
