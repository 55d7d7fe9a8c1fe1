#pragma once
// The OpenGL 3.3 backend. The window step makes the SDL window and its GL 3.3 core context, calls
// Init once with the context current, installs the renderer with RenderSystem::SetBackend, and
// swaps buffers after each frame. Each frame is drawn offscreen at ScreenSize times the quality's
// render scale (world in HDR, then post-processing into a display image) and then copied, scaled up,
// to the window; ReadPixels gives the frame as shown, at the window's size. Destroy the renderer while its context is still current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/debug_lines.h"
#include "engine/render/gl/gl_sprite_pass.h"
#include "engine/render/gl/gl_text_pass.h"
#include "engine/render/render_backend.h"

namespace engine {

struct PixelRect;

struct GLRendererStats {
  int64_t frames = 0;
  int64_t presented = 0;    // frames copied to the window, covering all of it
  int drawCalls = 0;        // last frame
  size_t triangles = 0;     // last frame
  int levelUploads = 0;     // level geometries uploaded since Init
  int imageEffectPasses = 0;  // since Init
  int textUploads = 0;        // world-text textures made since Init
  int spriteUploads = 0;      // world-sprite pictures uploaded since Init
};

class GLRenderer : public RenderBackend {
 public:
  GLRenderer();
  ~GLRenderer() override;

  // False, with the reason in error (and logged), when the context is older than 3.3 or a shader fails.
  bool Init(std::string& error);
  bool ready() const { return ready_; }
  void Render(const RenderFrame& frame) override;

  // The last frame, RGBA8, rows from the top; empty before the first frame.
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;

  // Copy each frame to the window's framebuffer (on by default); tests and tools draw offscreen only.
  void SetPresentToWindow(bool on) { present_ = on; }
  // Colliders, triggers and navigation triangles as lines over the world; the window step fills them.
  DebugLines& debugLines() { return debugLines_; }
  void SetDebugView(bool on) { debugView_ = on; }
  bool debugView() const { return debugView_; }
  // Draws the glyphs of world texts (TextMesh); the window installs one made from its fonts.
  void SetTextRasterizer(TextRasterizer r);
  // Gives the pictures of world sprites (SpriteRenderer); the window installs the widgets' sprites.
  void SetSpriteSource(SpriteSource s);
  // Lights per draw (1 to 8); the quality level may allow fewer (render_quality.h).
  void SetMaxLightsPerObject(int n);
  // Side in metres of the pieces level geometry is cut into for lighting; applies to levels uploaded later.
  void SetLevelChunkSize(float metres);

  const GLRendererStats& stats() const { return stats_; }

 private:
  struct Impl;
  void DrawDebugLines(const PixelRect& rect, const Mat4& viewProjection);
  std::unique_ptr<Impl> impl_;
  DebugLines debugLines_;
  GLRendererStats stats_;
  bool ready_ = false, present_ = true, debugView_ = false;
  int maxLights_ = 8;
};

}  // namespace engine
