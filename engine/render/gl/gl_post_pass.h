#pragma once
// The full-screen passes after the world is drawn: bloom from the HDR image, the volume's effects and
// tone mapping into the display image, then the camera's image effects in order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/post_settings.h"
#include "engine/render/material.h"

namespace engine {

class GlTextures;

// A camera's part of the targets, in pixels.
struct PixelRect {
  int x = 0, y = 0, width = 1, height = 1;
};

class GlPostPass {
 public:
  GlPostPass() = default;
  ~GlPostPass();
  GlPostPass(const GlPostPass&) = delete;
  GlPostPass& operator=(const GlPostPass&) = delete;

  bool Init(std::string& error);
  // Reads the camera's rect of hdr (hdrRect: smaller when the world is drawn at a lower render
  // scale), writes its rect of output, scaling up on the way.
  void Apply(const GlFramebuffer& hdr, const PixelRect& hdrRect, GlFramebuffer& output, const PixelRect& rect,
             const PostSettings& s, float time);
  // Runs each known effect material over the rect of output, using scratch (output's size) in between.
  // Unknown materials leave the image as it was and are logged once.
  void ApplyImageEffects(const std::vector<MaterialRef>& effects, GlFramebuffer& output, GlFramebuffer& scratch,
                         const PixelRect& rect, GlTextures& textures, float time);
  int effectPasses = 0;  // image-effect passes drawn since the renderer started

 private:
  void Bloom(const GlFramebuffer& hdr, const PixelRect& rect, const PostSettings& s);
  void Fullscreen() const;
  // The final program compiled with only the effects in use; null when it does not compile.
  GlProgram* PostFor(unsigned features, std::string* error = nullptr);

  std::map<unsigned, std::unique_ptr<GlProgram>> post_;
  std::vector<unsigned> failedPost_;
  GlProgram prefilter_, blur_, grade_, scanlines_;
  GlFramebuffer bloomA_, bloomB_;
  GLuint emptyVao_ = 0;
  std::vector<std::string> warnedShaders_;
};

}  // namespace engine
