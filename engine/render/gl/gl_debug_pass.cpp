/*
 * Uploads the collected lines afresh on each Draw and renders them in one call. Init must succeed
 * first; it records the vertex layout in the vertex array, so Draw only refills the buffer. Draw
 * binds no framebuffer and sets no viewport, so the caller must have both in place.
 */
#include "engine/render/gl/gl_debug_pass.h"

#include <vector>

#include "engine/render/gl/shader_sources.h"

namespace engine {

GlDebugPass::~GlDebugPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlDebugPass::Init(std::string& error) {
  if (!program_.Build(shaders::kLineVertex, shaders::kLineFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The call captures the buffer bound at that moment, so vbo_ has to be bound first. A vertex is
  // six floats, with the colour starting at byte 12.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void GlDebugPass::Draw(const DebugLines& lines, const Mat4& viewProjection) {
  const auto& verts = lines.vertices();
  if (verts.empty() || !vao_) return;
  std::vector<float> data;
  data.reserve(verts.size() * 6);
  // Drawn into the finished image, so the colours come out exactly as given (no fog, grade or tone mapping).
  for (const DebugVertex& v : verts)
    data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.color.r, v.color.g, v.color.b});
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Replaces the whole storage, so the number of lines may change from frame to frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a line lying exactly at a surface's stored depth show.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
  glBindVertexArray(0);
}

}  // namespace engine
