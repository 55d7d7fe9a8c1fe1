/*
 * Holds two separate stores: textures by name, and the global shader values. Both are created on
 * first use, and the texture store starts with "white" in it, which Clear puts back. GetPixel
 * reads through the texture's own pixelSource, so the registry itself holds no pixels.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <map>

#include "engine/base/log.h"

namespace engine {

namespace {
Texture MakeWhite() {
  Texture t;
  t.name = "white";
  t.width = t.height = 4;
  t.isReadable = true;
  t.pixelSource = [](int, int) { return Color::White(); };
  return t;
}

std::map<std::string, Texture, std::less<>>& Registry() {
  static std::map<std::string, Texture, std::less<>> textures = {{"white", MakeWhite()}};
  return textures;
}

struct Globals {
  std::map<std::string, TextureRef, std::less<>> textures;
  std::map<std::string, float, std::less<>> floats;
};
Globals& G() {
  static Globals g;
  return g;
}
}  // namespace

Color Texture::GetPixel(int x, int y) const {
  if (!isReadable || !pixelSource) {
    Log::Error("Texture '{}' is not readable", name);
    return Color::Black();
  }
  // The inner max keeps the upper limit from falling below 0 when a size is 0, which std::clamp
  // does not allow. In a texture 4 wide, x = 9 reads column 3.
  return pixelSource(std::clamp(x, 0, std::max(0, width - 1)), std::clamp(y, 0, std::max(0, height - 1)));
}

void Textures::Register(Texture t) {
  // Copied first because t is moved from below. An existing entry is overwritten in place, so
  // pointers from Find then see the new texture.
  std::string n = t.name;
  Registry()[n] = std::move(t);
}

Texture* Textures::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

const TextureRef& Textures::White() {
  // Holds only the name, so it still resolves after Clear has made a new "white".
  static const TextureRef white{"white"};
  return white;
}

void Textures::Clear() {
  // Destroys the entries, so pointers obtained from Find must not be used afterwards.
  Registry().clear();
  Registry()["white"] = MakeWhite();
}

void ShaderGlobals::SetTexture(const std::string& p, TextureRef t) { G().textures[p] = std::move(t); }

// A property that was never set gives an empty reference, just as GetFloat gives 0.
TextureRef ShaderGlobals::GetTexture(std::string_view p) {
  auto it = G().textures.find(p);
  return it == G().textures.end() ? TextureRef{} : it->second;
}

void ShaderGlobals::SetFloat(const std::string& p, float v) { G().floats[p] = v; }

float ShaderGlobals::GetFloat(std::string_view p) {
  auto it = G().floats.find(p);
  return it == G().floats.end() ? 0.f : it->second;
}

void ShaderGlobals::Clear() { G() = Globals{}; }

}  // namespace engine
