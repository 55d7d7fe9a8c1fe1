#pragma once
// Texts in the world (TextMesh): each drawn as one quad in the object's XY plane, facing -Z like a
// sign, with a texture of its glyphs. A text's texture is made when it first shows and made again
// only when what it shows changes (text, size, colour, alignment); a text that leaves the frame
// frees its texture. The glyphs come from a rasterizer the window installs, so the renderer needs
// no fonts of its own; without one, texts are skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/rgba_image.h"
#include "engine/render/gl/gl_quad.h"

namespace engine {

class TextMesh;
struct CameraView;

// A text's glyphs at pixelSize, the glyph size to draw at.
using TextRasterizer = std::function<RgbaImage(const TextMesh& text, int pixelSize)>;

// A TextMesh's fontSize when it gives none, and world units per font pixel at characterSize 1:
// a 13-pixel line is 1.3 units tall at characterSize 1 (0.13 at 0.1).
inline constexpr int kTextMeshDefaultFontSize = 13;
inline constexpr float kTextMeshUnitsPerPixel = 0.1f;

class GlTextPass {
 public:
  bool Init(std::string& error);
  void SetRasterizer(TextRasterizer r) { rasterizer_ = std::move(r); }
  // Drops textures of texts not in this frame's list; call once a frame before Draw.
  void Sync(const std::vector<TextMesh*>& texts);
  // Into the bound HDR target, blended over the world and hidden by nearer surfaces.
  void Draw(const CameraView& view, const std::vector<TextMesh*>& texts);

  int uploads = 0;  // textures made since Init

 private:
  struct Entry {
    GLuint texture = 0;
    std::string key;
    int width = 0, height = 0, pixelSize = 1;
    int64_t seen = 0;
  };
  Entry* EntryFor(const TextMesh& t);

  TextRasterizer rasterizer_;
  GlQuadPass quad_;
  FramePictures<int, Entry> pictures_;  // by the TextMesh's instance id
};

}  // namespace engine
