#pragma once
// An offscreen target: one colour texture and, when asked, a depth buffer.
#include <epoxy/gl.h>

namespace engine {

class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer() { Release(); }
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // Makes (or remakes, when the size or format changed) the target; false when the driver refuses it.
  bool Ensure(int width, int height, GLenum colorFormat, bool depth);
  void Bind() const;
  void Release();

  GLuint fbo() const { return fbo_; }
  GLuint color() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  GLenum format_ = 0;
  bool hasDepth_ = false;
};

}  // namespace engine
