// Debug view of the baked polygons as a Wavefront OBJ.
#include <cstdio>
#include <fstream>

#include "DetourNavMesh.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

// Without a baked mesh the text is the header line alone. The polygons are written as their coarse
// outlines, without the detail triangles.
std::string NavMesh::ExportObjText() const {
  std::string out = "# navigation mesh\n";
  if (!mesh_) return out;
  const dtNavMesh& mesh = *mesh_;
  char line[96];
  size_t base = 1;  // OBJ counts vertices from 1, across the whole file
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // A slot without a header holds no tile.
    if (!tile->header) continue;
    std::snprintf(line, sizeof(line), "o tile_%d_%d\n", tile->header->x, tile->header->y);
    out += line;
    for (int v = 0; v < tile->header->vertCount; ++v) {
      const float* p = &tile->verts[v * 3];
      std::snprintf(line, sizeof(line), "v %.4f %.4f %.4f\n", p[0], p[1], p[2]);
      out += line;
    }
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // An off-mesh connection is a link between two points, with no surface to draw.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      out += "f";
      // Polygon indices count within their tile. After a first tile of 10 vertices base is 11, so
      // the next tile's vertex 0 is written as 11.
      for (int k = 0; k < poly.vertCount; ++k) out += " " + std::to_string(base + poly.verts[k]);
      out += "\n";
    }
    base += size_t(tile->header->vertCount);
  }
  return out;
}

bool NavMesh::ExportObj(const std::string& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << ExportObjText();
  file.close();
  // Tested after close, so a failed final flush is reported as well as a failed open.
  if (file) return true;
  Log::Error("Navigation mesh could not be written to {}", path);
  return false;
}

}  // namespace engine
