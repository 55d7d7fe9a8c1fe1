/*
 * Builds a Detour mesh from baked tiles and answers nearest-point, path and straight-walk queries
 * on it. Bake looks for tiles in memory, then on disk, then builds them; Assemble loads them, and
 * Replace swaps mesh and query in, telling the listeners before and after. Queries by point start
 * in Snap, which yields the polygon and mesh point Detour works from. Mesh and query are both set
 * or both null, so a null query means an empty mesh.
 */
#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_bake_cache.h"

namespace engine {
namespace {

// The header names this type without including Detour, so a Detour built with 64-bit references
// has to fail here.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>);
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Vec3 is handed to Detour as float[3]");

// Size of the search's node pool. A search that uses it up ends with a partial path.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Detour's own nearest-polygon search favours polygons under the point by climb height; this one keeps
// the truly nearest, which is what "within a radius" means.
class NearestPoly : public dtPolyQuery {
 public:
  NearestPoly(const dtNavMeshQuery& query, Vec3 center) : query_(query), center_(center) {}
  // Detour may hand the polygons over in several batches, so the best so far is kept in the
  // members between calls. ref stays 0 when no polygon yields a point.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      Vec3 closest;
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &center_.x, &closest.x, nullptr))) continue;
      float d = (closest - center_).SqrLength();
      if (ref == 0 || d < distanceSqr) ref = refs[i], point = closest, distanceSqr = d;
    }
  }
  dtPolyRef ref = 0;
  Vec3 point;
  float distanceSqr = FLT_MAX;

 private:
  const dtNavMeshQuery& query_;
  Vec3 center_;
};

}  // namespace

void NavMesh::MeshFree::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMesh::QueryFree::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

NavMesh::NavMesh() { std::fill(std::begin(areaCosts_), std::end(areaCosts_), 1.0f); }

NavMesh::~NavMesh() {
  // Walks a copy so that a listener may unregister itself in the callback. The members are
  // destroyed after this body, so the Detour mesh is still alive during the calls.
  for (NavMeshListener* l : std::vector<NavMeshListener*>(listeners_)) l->OnNavMeshDestroyed();
}

void NavMesh::ClearMemoryCache() { NavBakeCache::ClearMemory(); }

// Null means either no tiles or a failure; callers check tiles.tiles.empty() to tell them apart.
// One tile that fails drops the whole mesh.
NavMesh::MeshPtr NavMesh::Assemble(const NavBakedTiles& tiles) {
  if (tiles.tiles.empty()) return nullptr;
  dtNavMeshParams params;
  std::memcpy(params.orig, tiles.origin, sizeof(params.orig));
  params.tileWidth = params.tileHeight = tiles.tileWidth;
  params.maxTiles = tiles.maxTiles;
  params.maxPolys = tiles.maxPolys;
  MeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;
  for (const NavTileData& tile : tiles.tiles) {
    // Detour writes links into the data it is given, so it gets its own copy and the cache stays pristine.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, tile.data.data(), tile.data.size());
    // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds; after a failure it is
    // still ours to free.
    if (dtStatusFailed(mesh->addTile(data, int(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      return nullptr;
    }
  }
  return mesh;
}

bool NavMesh::Bake(const NavBuildInput& input) {
  auto start = std::chrono::steady_clock::now();
  if (std::string fault = ValidateNavInput(input); !fault.empty()) {
    Log::Error("Navigation bake refused: {}", fault);
    Clear();
    return false;
  }
  uint64_t key = HashNavInput(input);
  NavBakeSource source = NavBakeSource::MemoryCache;
  std::shared_ptr<const NavBakedTiles> tiles = NavBakeCache::FindInMemory(key);
  if (!tiles && !cacheFolder_.empty()) {
    source = NavBakeSource::DiskCache;
    tiles = NavBakeCache::Load(cacheFolder_, key);
  }
  MeshPtr mesh;
  if (tiles) {
    mesh = Assemble(*tiles);
    // An empty tile list also assembles to null: it is the valid result for input with nothing
    // walkable. Only tiles that are present but do not load call for a new bake.
    if (!mesh && !tiles->tiles.empty()) {
      Log::Warning("Cached navigation tiles would not load; baking again");
      tiles = nullptr;
    }
  }
  if (!tiles) {
    source = NavBakeSource::Baked;
    std::optional<NavBakedTiles> built = BuildNavTiles(input);
    if (built) mesh = Assemble(*built);
    if (!built || (!mesh && !built->tiles.empty())) {
      Log::Error("Navigation bake failed; the level has no navigation mesh");
      Clear();
      return false;
    }
    tiles = std::make_shared<const NavBakedTiles>(std::move(*built));
  }
  // A fresh bake replaces any damaged file; one found in memory may never have reached this folder.
  if (!cacheFolder_.empty() && !tiles->tiles.empty() &&
      (source == NavBakeSource::Baked ||
       (source == NavBakeSource::MemoryCache && !std::filesystem::exists(NavBakeCache::FilePath(cacheFolder_, key)))))
    NavBakeCache::Store(cacheFolder_, key, *tiles);
  NavBakeCache::Remember(key, tiles);
  agent_ = input.agent;
  // Listeners run inside Replace: they already see the new agent settings, but still the previous
  // bake source and input hash.
  Replace(std::move(mesh));
  lastSource_ = source;
  inputHash_ = key;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Indexed by NavBakeSource, so the order must follow the enum.
  static const char* kSources[] = {"", "baked", "from the memory cache", "from the disk cache"};
  if (IsEmpty())
    Log::Warning("Navigation mesh is empty: {} triangles have no walkable surface", input.TriangleCount());
  else
    Log::Message("Navigation mesh {}: {} tiles, {} polygons, {} ms", kSources[int(source)], TileCount(),
                 PolygonCount(), ms);
  return true;
}

void NavMesh::Clear() {
  Replace(nullptr);
  lastSource_ = NavBakeSource::None;
  inputHash_ = 0;
}

void NavMesh::Replace(MeshPtr mesh) {
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  if (mesh) {
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
      Log::Error("Navigation mesh query could not be made (out of memory)");
      query.reset();
      mesh.reset();
    }
  }
  // One copy serves both rounds, so registering or unregistering in a callback does not upset the
  // loops. A listener removed during the first round is still called in the second and must live
  // that long.
  auto listeners = listeners_;
  for (NavMeshListener* l : listeners) l->OnNavMeshChanging();
  // The old query points into the old mesh, so it is freed first.
  query_ = std::move(query);
  mesh_ = std::move(mesh);
  for (NavMeshListener* l : listeners) l->OnNavMeshChanged();
}

int NavMesh::TileCount() const {
  if (!mesh_) return 0;
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  // getMaxTiles counts slots, not loaded tiles; a free slot has no header.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) count += mesh.getTile(i)->header != nullptr;
  return count;
}

int NavMesh::PolygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshHeader* h = mesh.getTile(i)->header) count += h->polyCount;
  return count;
}

void NavMesh::SetAreaCost(NavArea area, float cost) {
  // The negated comparison also refuses NaN; infinity passes it and is caught by isfinite.
  if (area >= kNavAreaCount || !(cost >= 1.0f) || !std::isfinite(cost)) {
    // Detour's search assumes no step costs less than its length.
    Log::Warning("Navigation area {} cost {} refused: costs are finite and at least 1", int(area), cost);
    return;
  }
  areaCosts_[area] = cost;
}

void NavMesh::FillFilter(dtQueryFilter& filter, NavAreaMask areas) const {
  // A polygon passes when its flags share a bit with the mask, while costs go by area number.
  filter.setIncludeFlags(areas);
  filter.setExcludeFlags(0);
  for (int i = 0; i < kNavAreaCount; ++i) filter.setAreaCost(i, areaCosts_[i]);
}

bool NavMesh::Snap(Vec3 point, Vec3 halfExtents, NavAreaMask areas, NavPolyRef* ref, Vec3* onMesh) const {
  if (!query_ || !Finite(point) || !Finite(halfExtents)) return false;
  dtQueryFilter filter;
  FillFilter(filter, areas);
  NearestPoly nearest(*query_, point);
  // A zero box finds nothing, so a point asked for exactly still gets a sliver to search in.
  Vec3 box{std::max(halfExtents.x, 1e-3f), std::max(halfExtents.y, 1e-3f), std::max(halfExtents.z, 1e-3f)};
  query_->queryPolygons(&point.x, &box.x, &filter, &nearest);
  if (nearest.ref == 0) return false;
  if (ref) *ref = nearest.ref;
  if (onMesh) *onMesh = nearest.point;
  return true;
}

// Snap returns the truly nearest point, so when that one is too far no other can be in range. With
// maxDistance 2, a point offset by 1.5 in both x and z lies inside the box but 2.12 away, and is
// refused.
std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance, NavAreaMask areas) const {
  if (!(maxDistance >= 0) || !std::isfinite(maxDistance)) return std::nullopt;
  Vec3 found;
  // The box holds the sphere; the distance check trims it to the sphere.
  if (!Snap(point, {maxDistance, maxDistance, maxDistance}, areas, nullptr, &found)) return std::nullopt;
  if (Distance(found, point) > maxDistance) return std::nullopt;
  return found;
}

NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to, NavAreaMask areas) const {
  NavPath path;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  if (!Snap(from, snapExtents_, areas, &startRef, &start) || !Snap(to, snapExtents_, areas, &endRef, &end))
    return path;
  dtQueryFilter filter;
  FillFilter(filter, areas);
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return path;
  // A corridor cut off at kMaxPathPolys does not carry the partial flag, so the last polygon is
  // compared with the goal's as well.
  bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[size_t(count) - 1] != endRef;
  if (partial) {
    // The goal is out of reach, so the path ends at the point of the last polygon closest to it.
    // If that lookup fails, the original end stays.
    Vec3 reachable = end;
    query_->closestPointOnPoly(polys[size_t(count) - 1], &end.x, &reachable.x, nullptr);
    end = reachable;
  }
  std::vector<Vec3> corners(kMaxCorners);
  int cornerCount = 0;
  status = query_->findStraightPath(&start.x, &end.x, polys.data(), count, &corners[0].x, nullptr, nullptr,
                                    &cornerCount, kMaxCorners);
  if (dtStatusFailed(status) || cornerCount == 0) return path;
  // More than kMaxCorners corners: the path stops short of its end, so it counts as partial even
  // if the corridor was complete.
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) partial = true;
  corners.resize(size_t(cornerCount));
  path.corners = std::move(corners);
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

// A start off the mesh counts as blocked at once: the hit is at from, with distance 0 and no
// normal. When the walk is free, hit is left untouched.
bool NavMesh::Raycast(Vec3 from, Vec3 to, NavRaycastHit* hit, NavAreaMask areas) const {
  NavRaycastHit result{from, {}, 0};
  dtPolyRef startRef = 0;
  Vec3 start;
  if (!Finite(to) || !Snap(from, snapExtents_, areas, &startRef, &start)) {
    if (hit) *hit = result;
    return true;
  }
  dtQueryFilter filter;
  FillFilter(filter, areas);
  float t = 0;
  Vec3 normal;
  std::vector<dtPolyRef> visited(kMaxPathPolys);
  int count = 0;
  dtStatus status = query_->raycast(startRef, &start.x, &to.x, &filter, &t, &normal.x, visited.data(), &count,
                                    kMaxPathPolys);
  if (dtStatusFailed(status)) {
    result.position = start;
    if (hit) *hit = result;
    return true;
  }
  // Detour reports FLT_MAX when the walk reaches its end; otherwise t is the fraction walked. From
  // x = 0 to x = 10, t = 0.3 stops at x = 3.
  if (t == FLT_MAX) return false;
  result.position = start + (to - start) * t;
  // The ray is cast in the xz plane, so the height on the line may be off the surface. It is taken
  // from the last polygon visited before the distance is measured.
  if (count > 0) query_->getPolyHeight(visited[size_t(count) - 1], &result.position.x, &result.position.y);
  result.normal = normal;
  result.distance = Distance(start, result.position);
  if (hit) *hit = result;
  return true;
}

// Adding a listener twice has no effect, so it is told once per change. The pointer is not owned.
void NavMesh::AddListener(NavMeshListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void NavMesh::RemoveListener(NavMeshListener* listener) { std::erase(listeners_, listener); }

}  // namespace engine
