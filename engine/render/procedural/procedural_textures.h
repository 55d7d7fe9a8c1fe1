#pragma once
// The game's textures, made by code: each name has a generator seeded by the name, so every run and
// machine makes the same pixels. Get makes a texture on first use, keeps it, and registers it with
// Textures as readable, so Texture::GetPixel works headless as well as in the window.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/procedural/pixel_image.h"

namespace engine {

class ProceduralTextures {
 public:
  // Null for a name no generator knows.
  static const PixelImage* Get(std::string_view name);
  static bool Knows(std::string_view name);
  // "wallpaper", "carpet", "ceiling_tiles", "light_panel", "tile", "water", "water_normal", "concrete",
  // "wood", "metal", "rust", "skin", "eyes"
  static const std::vector<std::string>& Names();
  // Makes the image afresh, bypassing the cache; empty for an unknown name.
  static PixelImage Generate(std::string_view name);
  // Makes every texture readable through Textures (again after Textures::Clear).
  static void RegisterAll();
};

}  // namespace engine
