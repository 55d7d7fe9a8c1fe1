#pragma once
// A mesh on the GPU: one interleaved vertex buffer (position, normal, uv) and an index buffer.
#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/procedural/mesh_data.h"

namespace engine {

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh() { Release(); }
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;
  GlMesh(GlMesh&& o) noexcept { *this = std::move(o); }
  GlMesh& operator=(GlMesh&& o) noexcept;

  void Upload(const MeshData& data);
  void Draw() const;
  void Release();
  GLsizei indexCount() const { return count_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace engine
