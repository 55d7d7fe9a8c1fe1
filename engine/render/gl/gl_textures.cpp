/*
 * Turns texture names into GL textures, creating each on first request and returning the cached id
 * afterwards. Get tries the procedural images, then a readable Texture's pixel source, and
 * otherwise falls back to a shared white texture. That white id may sit in the map under several
 * names, which Release has to allow for. Creating, refiltering and releasing all call GL, so the
 * owning context must be current, also at destruction.
 */
#include "engine/render/gl/gl_textures.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/procedural/procedural_textures.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Largest picture read through a pixel source; bigger ones would stall the frame that first draws them.
constexpr int kMaxSourceSide = 2048;

GLint MinFilter(bool trilinear) { return trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST; }

// A side beyond the limit is cropped, not scaled: a source 4096 wide supplies only columns 0 to
// 2047. Zero or negative sides become 1, so the image is never empty.
RgbaImage FromSource(const Texture& t) {
  int w = std::clamp(t.width, 1, kMaxSourceSide), h = std::clamp(t.height, 1, kMaxSourceSide);
  RgbaImage img = RgbaImage::White(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.SetColor(x, y, t.pixelSource(x, y));
  return img;
}
}  // namespace

GLuint GlTextures::Upload(const RgbaImage& img) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.pixels.data());
  // Both minifying filters read mipmaps; without the full chain the texture would be incomplete
  // and not sample properly.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(trilinear_));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  ++uploads_;
  return id;
}

GLuint GlTextures::White() {
  if (!white_) {
    white_ = Upload(RgbaImage::White(4, 4));
  }
  return white_;
}

GLuint GlTextures::Get(std::string_view name) {
  if (name.empty()) return White();
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  GLuint id = 0;
  if (const RgbaImage* img = ProceduralTextures::Get(name)) {
    id = Upload(*img);
  } else if (const Texture* t = Textures::Find(name); t && t->isReadable && t->pixelSource) {
    id = Upload(FromSource(*t));
  } else {
    Log::Warning("Texture '{}' has no pixels; drawing it white", name);
    id = White();
  }
  // The white fallback is cached too, so the warning comes once per name, and a name that gains
  // pixels later stays white until Release.
  byName_.emplace(std::string(name), id);
  return id;
}

void GlTextures::SetTrilinear(bool on) {
  if (on == trilinear_) return;
  trilinear_ = on;
  auto set = [on](GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(on));
  };
  // Filtering is stored per texture object, so existing ones must be changed one by one; Upload
  // reads trilinear_ for later ones.
  for (auto& [name, id] : byName_) set(id);
  if (white_) set(white_);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTextures::Release() {
  // Names that fell back share white_, which is skipped here and deleted once below. Clearing the
  // ids lets later calls upload afresh, and makes a second Release harmless.
  for (auto& [name, id] : byName_)
    if (id != white_) glDeleteTextures(1, &id);
  byName_.clear();
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

}  // namespace engine
