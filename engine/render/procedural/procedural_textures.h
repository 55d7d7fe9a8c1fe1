#pragma once
// Textures made by code: each name has a generator seeded by the name, so every run and machine makes
// the same pixels. The engine's stock surfaces are defined here; the game defines its own through
// Define. Get makes a texture on first use, keeps it, and registers it with Textures as readable, so
// Texture::GetPixel works headless as well as in the window.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/rgba_image.h"

namespace engine {

using TextureGenerator = RgbaImage (*)(uint32_t seed, int size);

struct TextureRecipe {
  const char* name;
  TextureGenerator make;
  int size;  // pixels square
};

class ProceduralTextures {
 public:
  // Adds generators and registers their textures with Textures at once. A name already known is
  // refused (logged), so two definitions never fight over the same pixels. True when all were added.
  static bool Define(std::span<const TextureRecipe> recipes);
  // Null for a name no generator knows.
  static const RgbaImage* Get(std::string_view name);
  static bool Knows(std::string_view name);
  // The stock "concrete", "wood", "metal", "rust", "skin", "eyes", then what was defined, in order.
  static std::vector<std::string> Names();
  // Makes the image afresh, bypassing the cache; empty for an unknown name.
  static RgbaImage Generate(std::string_view name);
  // Makes every texture readable through Textures (again after Textures::Clear).
  static void RegisterAll();
};

}  // namespace engine
