/*
 * Packs mesh data into one vertex buffer and one index buffer, and draws them through a vertex
 * array that remembers the layout. Upload may be called again to replace the contents, Draw does
 * nothing until there are indices, and Release returns the object to its empty state.
 */
#include "engine/render/gl/gl_mesh.h"

#include <utility>
#include <vector>

namespace engine {

GlMesh& GlMesh::operator=(GlMesh&& o) noexcept {
  if (this != &o) {
    // After this all fields are zero, so the swaps leave o empty and its destructor deletes
    // nothing.
    Release();
    std::swap(vao_, o.vao_);
    std::swap(vbo_, o.vbo_);
    std::swap(ebo_, o.ebo_);
    std::swap(count_, o.count_);
  }
  return *this;
}

void GlMesh::Upload(const MeshData& d) {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
  }
  std::vector<float> interleaved;
  interleaved.reserve(d.positions.size() * 8);
  for (size_t i = 0; i < d.positions.size(); ++i) {
    // A missing normal becomes up and a missing uv the default, so each vertex fills exactly eight
    // floats and the stride holds.
    Vec3 p = d.positions[i];
    Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3::Up();
    Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{};
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  // Indices past the vertices would read outside the buffer on the GPU; drop their triangles.
  std::vector<uint32_t> indices;
  indices.reserve(d.indices.size());
  // With 4 vertices, indices 0 1 2 2 1 9 keep only the first triple; an incomplete last triple is
  // dropped as well.
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3)
    if (d.indices[t] < d.positions.size() && d.indices[t + 1] < d.positions.size() && d.indices[t + 2] < d.positions.size())
      indices.insert(indices.end(), {d.indices[t], d.indices[t + 1], d.indices[t + 2]});
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
  // bound. Draw relies on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Unbound so that later index buffer bindings elsewhere do not change this mesh's.
  glBindVertexArray(0);
  // Counts the indices kept, not those given, so Draw stays within the buffer.
  count_ = static_cast<GLsizei>(indices.size());
}

void GlMesh::Draw() const {
  if (!vao_ || count_ == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GlMesh::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  vao_ = vbo_ = ebo_ = 0;
  count_ = 0;
}

}  // namespace engine
