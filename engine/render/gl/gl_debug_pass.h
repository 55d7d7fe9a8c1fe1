#pragma once
// Draws the debug view's line lists over a camera's finished image (after post-processing, so their
// colours stay readable), hidden by nearer surfaces through the world's depth copied into the target.
#include <string>

#include "engine/render/gl/debug_lines.h"
#include "engine/gpu/gl_program.h"

namespace engine {

class GlDebugPass {
 public:
  GlDebugPass() = default;
  ~GlDebugPass();
  GlDebugPass(const GlDebugPass&) = delete;
  GlDebugPass& operator=(const GlDebugPass&) = delete;

  bool Init(std::string& error);
  void Draw(const DebugLines& lines, const Mat4& viewProjection);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine
