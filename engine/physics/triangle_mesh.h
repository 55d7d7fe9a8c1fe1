#pragma once
// Static triangle geometry for level colliders, shared by every collider that uses it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/mesh_tree.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine {

class TriangleMesh {
 public:
  // Returns nullptr, with the reason logged, for data that cannot make a mesh: no triangles,
  // an index count that is not a multiple of three, an index out of range, a non-finite vertex,
  // texture coordinates that are neither absent nor one per vertex, or more than kMaxTriangles.
  static std::shared_ptr<const TriangleMesh> Create(std::vector<Vec3> vertices, std::vector<uint32_t> indices,
                                                    std::vector<Vec2> textureCoords = {});
  static constexpr int kMaxTriangles = MeshTree::kMaxTriangles;
  ~TriangleMesh();
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<Vec2>& TextureCoords() const { return textureCoords_; }
  int TriangleCount() const { return int(indices_.size() / 3); }
  bool HasTextureCoords() const { return !textureCoords_.empty(); }

  // Texture coordinate inside a triangle from the barycentric weights of its second and third vertex.
  Vec2 TextureCoordAt(int triangle, float u, float w) const;

  const MeshTree& Tree() const { return tree_; }  // for ray and sphere casts
  btBvhTriangleMeshShape* BulletShape() const { return shape_.get(); }

 private:
  TriangleMesh() = default;
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Vec2> textureCoords_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
  MeshTree tree_;
};

}  // namespace engine
