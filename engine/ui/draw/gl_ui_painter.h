#pragma once
// Draws UI draw items with OpenGL 3.3 over whatever the bound framebuffer holds: one shader,
// premultiplied alpha (so scaled sprites keep clean edges), one draw call per run of items that
// share a texture. Sprites are uploaded once; text images are cached while they stay on screen.
// Leaves the GL state it found. Make and destroy it with the context current.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/rgba_image.h"
#include "engine/gpu/gl_program.h"
#include "engine/ui/draw/frame_cache.h"
#include "engine/ui/draw/text_renderer.h"
#include "engine/ui/draw/ui_draw_item.h"

namespace engine {

class GlUIPainter {
 public:
  GlUIPainter() = default;
  ~GlUIPainter();
  GlUIPainter(const GlUIPainter&) = delete;
  GlUIPainter& operator=(const GlUIPainter&) = delete;

  // False, with the reason, when the shader does not build.
  bool Init(std::string& error);
  // Text items need a renderer; without one they are skipped. chineseHan goes into the text cache's
  // key, since it changes the pixels.
  void Paint(const std::vector<UIDrawItem>& items, int width, int height, TextRenderer* text, bool chineseHan);
  size_t cachedTexts() const { return texts_.size(); }

 private:
  struct CachedText {
    GLuint texture = 0;
    int width = 0, height = 0;
    Vec2 offset;  // of the image's bottom-left from the text rectangle's
  };
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  GLuint SpriteTexture(const std::string& name);
  const CachedText* Text(const UIDrawItem& item, TextRenderer& text, bool chineseHan);
  void Flush(GLuint texture);
  void Release();

  std::unique_ptr<GlProgram> program_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  std::map<std::string, GLuint, std::less<>> sprites_;
  FrameCache<CachedText> texts_{240, size_t{64} << 20};
  std::vector<Vertex> batch_;
  int64_t frame_ = 0;
};

// Uploads pixels as a premultiplied RGBA texture (mipmapped when asked).
GLuint UploadPremultiplied(const RgbaImage& image, bool mipmaps);

}  // namespace engine
