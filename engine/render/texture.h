#pragma once
// Textures by name, and the global shader values every material sees. Pixels are not kept here:
// the procedural texture step installs a pixel source on the textures it makes readable.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/reflection.h"

namespace engine {

MURK_ENUM(TextureDimension, Tex2D, Cube, Tex3D)
struct TextureTag {};
using TextureRef = AssetName<TextureTag>;

struct Texture {
  std::string name;
  int width = 1, height = 1;
  TextureDimension dimension = TextureDimension::Tex2D;
  bool isReadable = false;
  std::function<Color(int x, int y)> pixelSource;  // the hook for readable textures

  // Coordinates are clamped to the texture. An unreadable texture (or one without pixels) logs and gives black.
  Color GetPixel(int x, int y) const;
};

class Textures {
 public:
  static void Register(Texture t);
  static Texture* Find(std::string_view name);
  static Texture* Find(const TextureRef& ref) { return ref.empty() ? nullptr : Find(ref.name); }
  // A readable 4 x 4 white texture, always there: "white".
  static const TextureRef& White();
  static void Clear();  // "white" stays
};

class ShaderGlobals {
 public:
  static void SetTexture(const std::string& property, TextureRef texture);
  static TextureRef GetTexture(std::string_view property);
  static void SetFloat(const std::string& property, float value);
  static float GetFloat(std::string_view property);
  static void Clear();
};

}  // namespace engine
