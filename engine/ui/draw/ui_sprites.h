#pragma once
// The sprites widgets name, made by code: the HUD's icons (flashlight, interact hand, run arrow,
// heart, battery, radar, gem, gold), the shapes the touch controls are built from, and the damage
// screen's full-screen blood frame and smear (damage_sprites.h). Each is drawn
// once, on first use, in its own colours; a widget's colour multiplies it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/rgba_image.h"

namespace engine {

class UISprites {
 public:
  static constexpr int kSize = 128;
  // Null for a name no recipe knows (the widget then shows its plain colour).
  static const RgbaImage* Get(std::string_view name);
  static const std::vector<std::string>& Names();
  // Recipes of the game's own pictures (item icons), added before first use; an engine name wins.
  using Paint = void (*)(RgbaImage&);
  static bool Register(std::string name, Paint paint, int width = kSize, int height = kSize);
};

}  // namespace engine
