#pragma once
// GPU copies of textures by name, uploaded on first use with mipmaps and wrapping. Pixels come from
// the procedural generators, or from a readable Texture's pixel source for names they do not know;
// anything else draws white, logged once.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/base/rgba_image.h"

namespace engine {

class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures() { Release(); }
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // Stored as they are, colour images and data alike: the shaders decode colour to linear once per
  // pixel after filtering, which a software rasteriser does far faster than per texel.
  GLuint Get(std::string_view name);
  GLuint White();
  // Blend between the two nearest mipmap levels (on by default), or read the nearest one only:
  // half the texel reads, for every texture, those made later too.
  void SetTrilinear(bool on);
  void Release();
  size_t UploadCount() const { return uploads_; }

 private:
  GLuint Upload(const RgbaImage& img);
  std::map<std::string, GLuint, std::less<>> byName_;
  GLuint white_ = 0;
  size_t uploads_ = 0;
  bool trilinear_ = true;
};

}  // namespace engine
