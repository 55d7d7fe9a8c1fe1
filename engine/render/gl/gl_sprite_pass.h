#pragma once
// Sprites in the world (SpriteRenderer): one quad each, turned to the camera, textured with the
// named picture. The pictures come from a source the window installs (the widgets' sprites), so
// the renderer paints none itself; a name the source does not know is skipped. Each picture is
// uploaded once and kept while some sprite shows it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/gl/gl_quad.h"

namespace engine {

class SpriteRenderer;
struct CameraView;

// A picture's pixels: RGBA8 display colours, rows from the top; null when the name is unknown.
struct SpritePixels {
  int width = 0, height = 0;
  const uint8_t* rgba = nullptr;
};
using SpriteSource = std::function<SpritePixels(const std::string& name)>;

class GlSpritePass {
 public:
  bool Init(std::string& error);
  void SetSource(SpriteSource s) { source_ = std::move(s); }
  // Frees the pictures no sprite of this frame shows; call once a frame before Draw.
  void Sync(const std::vector<SpriteRenderer*>& sprites);
  // Into the bound HDR target, blended and hidden by nearer surfaces.
  void Draw(const CameraView& view, const std::vector<SpriteRenderer*>& sprites);

  int uploads = 0;

 private:
  struct Entry {
    GLuint texture = 0;
    float aspect = 1;  // width over height
    int64_t seen = 0;
    bool missing = false;
  };
  Entry* EntryFor(const std::string& name);

  SpriteSource source_;
  GlQuadPass quad_;
  FramePictures<std::string, Entry> pictures_;
};

}  // namespace engine
