#pragma once
// The walkable surface of a level, baked from triangles with Recast into a tiled Detour mesh, and the
// queries monsters and the game ask of it: nearest walkable point, paths, straight walks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/navigation/nav_build_input.h"
#include "engine/navigation/nav_path.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

using NavPolyRef = unsigned int;  // dtPolyRef
struct NavBakedTiles;

enum class NavBakeSource { None, Baked, MemoryCache, DiskCache };

struct NavRaycastHit {
  Vec3 position;  // where the walk stops, on the mesh
  Vec3 normal;    // of the edge that stopped it (zero when the start is off the mesh)
  float distance = 0;
};

// Told when the mesh it listens to is replaced or goes away, so Detour users can rebuild.
class NavMeshListener {
 public:
  virtual void OnNavMeshChanging() = 0;  // the old Detour mesh is still alive
  virtual void OnNavMeshChanged() = 0;   // the new one is in place (it may be empty)
  virtual void OnNavMeshDestroyed() = 0;

 protected:
  ~NavMeshListener() = default;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Folder for cached bakes; empty (the default) keeps only the in-memory cache of the last few.
  void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
  const std::string& CacheFolder() const { return cacheFolder_; }
  static void ClearMemoryCache();

  // Replaces the mesh with one baked from the input, or loaded from the cache when the input is unchanged.
  // False (logged) when the input is bad or baking fails; the mesh is then empty. Input with nothing
  // walkable bakes to an empty mesh and returns true.
  bool Bake(const NavBuildInput& input);
  void Clear();

  bool IsEmpty() const { return query_ == nullptr; }
  int TileCount() const;
  int PolygonCount() const;
  NavBakeSource LastBakeSource() const { return lastSource_; }
  uint64_t InputHash() const { return inputHash_; }
  const NavAgentSettings& AgentSettings() const { return agent_; }

  // Half-size of the box that puts path ends and agents onto the mesh.
  void SetSnapExtents(Vec3 halfExtents) { snapExtents_ = halfExtents; }
  Vec3 SnapExtents() const { return snapExtents_; }
  void SetAreaCost(NavArea area, float cost);
  float AreaCost(NavArea area) const { return area < kNavAreaCount ? areaCosts_[area] : 0.0f; }

  // Nearest walkable point no farther than maxDistance from the point, on the allowed areas.
  std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance, NavAreaMask areas = kNavAllAreas) const;
  // Ends that are not within the snap extents of the mesh give an Invalid path.
  NavPath CalculatePath(Vec3 from, Vec3 to, NavAreaMask areas = kNavAllAreas) const;
  // True when walking straight from `from` towards `to` is stopped by the mesh edge, or `from` is off the
  // mesh; hit then says where.
  bool Raycast(Vec3 from, Vec3 to, NavRaycastHit* hit = nullptr, NavAreaMask areas = kNavAllAreas) const;

  // The polygons as OBJ text, one face per polygon, for looking at the mesh in a model viewer.
  std::string ExportObjText() const;
  bool ExportObj(const std::string& path) const;

  // For the crowd and other Detour users: null while the mesh is empty.
  dtNavMesh* DetourMesh() const { return mesh_.get(); }
  dtNavMeshQuery* DetourQuery() const { return query_.get(); }
  void FillFilter(dtQueryFilter& filter, NavAreaMask areas) const;
  // The true nearest point of the mesh inside the box around point; false when there is none.
  bool Snap(Vec3 point, Vec3 halfExtents, NavAreaMask areas, NavPolyRef* ref, Vec3* onMesh) const;

  void AddListener(NavMeshListener* listener);
  void RemoveListener(NavMeshListener* listener);

 private:
  struct MeshFree { void operator()(dtNavMesh* p) const; };
  struct QueryFree { void operator()(dtNavMeshQuery* p) const; };
  using MeshPtr = std::unique_ptr<dtNavMesh, MeshFree>;

  static MeshPtr Assemble(const NavBakedTiles& tiles);
  void Replace(MeshPtr mesh);

  MeshPtr mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
  std::string cacheFolder_;
  NavBakeSource lastSource_ = NavBakeSource::None;
  uint64_t inputHash_ = 0;
  NavAgentSettings agent_;
  Vec3 snapExtents_{1.0f, 2.0f, 1.0f};
  float areaCosts_[kNavAreaCount];
  std::vector<NavMeshListener*> listeners_;
};

}  // namespace engine
