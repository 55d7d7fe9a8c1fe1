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
  GlPostPass();
  ~GlPostPass();
  GlPostPass(const GlPostPass&) = delete;
  GlPostPass& operator=(const GlPostPass&) = delete;

  bool Init(std::string& error);
  // Reads the camera's rect of hdr (hdrRect: smaller when the world is drawn at a lower render
  // scale), writes its rect of output, scaling up on the way.
  void Apply(const GlFramebuffer& hdr, const PixelRect& hdrRect, GlFramebuffer& output, const PixelRect& rect,
             const PostSettings& s, float time);
  // The passes of a camera's effects. Unknown materials leave the image as it was and are logged once.
  std::vector<ImageEffectStep> PlanImageEffects(const std::vector<MaterialRef>& effects);
  // Runs the steps over the rect, the first reading first and each writing the other target, so no
  // pass needs a copy back: with an odd count the last lands in second. Both are the same size;
  // scale is theirs to the window's, so the scan lines keep their width in window pixels.
  void ApplyImageEffects(const std::vector<ImageEffectStep>& steps, GlFramebuffer& first, GlFramebuffer& second,
                         const PixelRect& rect, GlTextures& textures, float time, float scale = 1);
  int effectPasses = 0;  // image-effect passes drawn since the renderer started

 private:
  void Bloom(const GlFramebuffer& hdr, const PixelRect& rect, const PostSettings& s);
  void Fullscreen() const;
  // Programs made from one body, each compiled with only the features in use, once.
  struct Variants {
    const char* body;
    const char* const* names;  // the define of each feature bit
    unsigned bits;
    const char* what;
    std::map<unsigned, std::unique_ptr<GlProgram>> built;
    std::vector<unsigned> failed;
    // Null when that mix does not compile (logged once).
    GlProgram* For(unsigned features, std::string* error = nullptr);
  };

  Variants post_, effects_;  // the final program; the camera's image effects
  GlProgram prefilter_, blur_;
  GlFramebuffer bloomA_, bloomB_;
  GLuint emptyVao_ = 0;
  std::vector<std::string> warnedShaders_;
};

}  // namespace engine
