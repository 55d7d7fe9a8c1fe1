#pragma once
// GPU copies of textures by name, uploaded on first use with mipmaps and wrapping. Pixels come from
// the procedural generators, or from a readable Texture's pixel source for names they do not know;
// anything else draws white, logged once.
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/render/procedural/pixel_image.h"

namespace engine {

class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures() { Release(); }
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // srgb: colour images (decoded to linear when sampled); off for data such as normal maps.
  GLuint Get(std::string_view name, bool srgb = true);
  GLuint White();
  void Release();
  size_t UploadCount() const { return uploads_; }

 private:
  GLuint Upload(const PixelImage& img, bool srgb);
  std::map<std::string, GLuint, std::less<>> byName_;
  GLuint white_ = 0;
  size_t uploads_ = 0;
};

}  // namespace engine
