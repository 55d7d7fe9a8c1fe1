/*
 * Checks raw triangle data and builds from it both a Bullet mesh shape and the tree used by our
 * own ray and sphere queries. Create logs the reason and returns null on bad input, before
 * anything is built. Both structures are made from the same stored arrays, so triangle numbers
 * refer to the same index triples.
 */
#include "engine/physics/triangle_mesh.h"

#include <btBulletCollisionCommon.h>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

std::shared_ptr<const TriangleMesh> TriangleMesh::Create(std::vector<Vec3> vertices, std::vector<uint32_t> indices,
                                                         std::vector<Vec2> textureCoords) {
  if (indices.empty() || indices.size() % 3 != 0) {
    Log::Error("TriangleMesh: {} indices do not make whole triangles", indices.size());
    return nullptr;
  }
  if (indices.size() / 3 > size_t(kMaxTriangles)) {
    Log::Error("TriangleMesh: {} triangles are more than {}", indices.size() / 3, kMaxTriangles);
    return nullptr;
  }
  // Later reads, such as those in TextureCoordAt, use the indices unchecked, so a bad one must be
  // stopped here.
  for (uint32_t i : indices) {
    if (i >= vertices.size()) {
      Log::Error("TriangleMesh: index {} is out of range for {} vertices", i, vertices.size());
      return nullptr;
    }
  }
  for (const Vec3& v : vertices) {
    if (!IsFinite(v)) {
      Log::Error("TriangleMesh: a vertex is not a finite number");
      return nullptr;
    }
  }
  // Texture coordinates are optional, but when given there must be one per vertex, as they share
  // the vertex indices.
  if (!textureCoords.empty() && textureCoords.size() != vertices.size()) {
    Log::Error("TriangleMesh: {} texture coordinates for {} vertices", textureCoords.size(), vertices.size());
    return nullptr;
  }

  std::shared_ptr<TriangleMesh> mesh(new TriangleMesh());
  mesh->vertices_ = std::move(vertices);
  mesh->indices_ = std::move(indices);
  mesh->textureCoords_ = std::move(textureCoords);

  // Bullet reads our arrays in place; both live as long as the mesh.
  btIndexedMesh part;
  part.m_numTriangles = mesh->TriangleCount();
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices_.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = int(mesh->vertices_.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices_.data());
  // This stride with PHY_FLOAT requires Vec3 to start with its three floats.
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  mesh->arrays_ = std::make_unique<btTriangleIndexVertexArray>();
  mesh->arrays_->addIndexedMesh(part, PHY_INTEGER);
  // The shape keeps a plain pointer to arrays_ and builds its hierarchy at once, so the part must
  // already be added.
  mesh->shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh->arrays_.get(), true, true);
  mesh->tree_.Build(mesh->vertices_, mesh->indices_);
  return mesh;
}

// Defined where the Bullet types are complete, which unique_ptr needs to delete them.
TriangleMesh::~TriangleMesh() = default;

Vec2 TriangleMesh::TextureCoordAt(int triangle, float u, float w) const {
  if (!HasTextureCoords() || triangle < 0 || triangle >= TriangleCount()) return {};
  const uint32_t* t = &indices_[3 * triangle];
  // u weighs the second corner, w the third and the remainder the first: u = w = 0.25 takes half
  // of the first corner and a quarter of each other.
  return textureCoords_[t[0]] * (1.f - u - w) + textureCoords_[t[1]] * u + textureCoords_[t[2]] * w;
}

}  // namespace engine
