#pragma once
// Saves the GL state the UI painter changes and puts it back when the scope ends, so the world
// renderer finds its settings untouched on the next frame.
#include <epoxy/gl.h>

namespace engine {

class GlUIStateScope {
 public:
  GlUIStateScope();
  ~GlUIStateScope();
  GlUIStateScope(const GlUIStateScope&) = delete;
  GlUIStateScope& operator=(const GlUIStateScope&) = delete;

 private:
  GLint viewport_[4] = {}, program_ = 0, vao_ = 0, buffer_ = 0, texture_ = 0, activeTexture_ = 0;
  GLint blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
  GLboolean blend_ = GL_FALSE, depth_ = GL_FALSE, cull_ = GL_FALSE, scissor_ = GL_FALSE, srgb_ = GL_FALSE;
};

}  // namespace engine
