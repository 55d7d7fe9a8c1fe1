#pragma once
// The full-screen passes after the world is drawn: bloom from the HDR image, the volume's effects and
// tone mapping into the display image, then the camera's image effects in order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/gpu/gl_program.h"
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
  // The passes of a camera's effects. Unknown materials leave the image as it was and are logged once.
  std::vector<ImageEffectStep> PlanImageEffects(const std::vector<MaterialRef>& effects);
  // From the camera's rect of hdr (hdrRect: smaller when the world is drawn at a lower render scale)
  // to its rect of output: the volume's effects and tone mapping, then the image effects. The first
  // effect is drawn in the same pass when it reads only its own pixel; the others each take a pass,
  // reading one target and writing the other, so none needs a copy back. scratch is output's size.
  void Draw(const GlFramebuffer& hdr, const PixelRect& hdrRect, GlFramebuffer& output, GlFramebuffer& scratch,
            const PixelRect& rect, const PostSettings& s, const std::vector<ImageEffectStep>& effects,
            GlTextures& textures, float time);
  // The targets' size to the window's, so the scan lines keep their width in window pixels.
  float effectScale = 1;
  // Off: the grade's sharpening is left out, so it can ride in the post pass.
  bool sharpen = true;
  int effectPasses = 0;  // image-effect steps drawn since the renderer started, in their own pass or not

 private:
  // One step as drawn: its shader features (image-effect numbering) and settings.
  struct Step {
    unsigned features = 0;
    GradeSettings grade;
    ScanlineSettings lines;
  };
  Step Describe(const ImageEffectStep& step) const;
  void SetStepUniforms(GlProgram& p, const Step& d, const PixelRect& rect, float time) const;
  void Apply(const GlFramebuffer& hdr, const PixelRect& hdrRect, GlFramebuffer& output, const PixelRect& rect,
             const PostSettings& s, float time, const Step* folded);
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
