// The Kitty's looks and the cat's house: ginger tabby fur (bands across the body with a little
// grain), a cream belly and muzzle, green eyes that catch the light, a pink nose; and the house's
// warm surfaces (floral wallpaper, floorboards, a rug, the child's toys' plastic and felt).
#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/procedural/default_materials.h"
#include "art/tiled_texture.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

float Hash(int a, int b) {
  unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

Color Tabby(int x, int y) {
  // Wavy dark bands across the fur, softened, over a grain of single hairs.
  float wave = std::sin((static_cast<float>(y) + 3.f * std::sin(static_cast<float>(x) * 0.2f)) * 0.42f);
  float band = 0.5f + 0.5f * wave;
  float v = 0.72f + 0.28f * band * band + 0.08f * (Hash(x, y) - 0.5f);
  return {v, v * 0.62f, v * 0.32f, 1};
}

Color Floral(int x, int y) {
  // Faded rose sprigs on a cream ground, a repeat every 32 pixels.
  int cx = (x % 32) - 16, cy = (y % 32) - 16;
  float d = std::sqrt(static_cast<float>(cx * cx + cy * cy));
  float stripe = (x % 16 == 0) ? 0.9f : 1.f;
  if (d < 4) return {0.78f * stripe, 0.52f * stripe, 0.5f * stripe, 1};
  if (d < 6 && (cx + cy) % 3 == 0) return {0.55f * stripe, 0.62f * stripe, 0.45f * stripe, 1};
  return {0.9f * stripe, 0.84f * stripe, 0.7f * stripe, 1};
}

Color Boards(int x, int y) {
  // Floorboards 16 pixels wide with dark seams and a streaky grain.
  float seam = (x % 16 == 0) ? 0.55f : 1.f;
  float grain = 0.85f + 0.15f * std::sin(static_cast<float>(y) * 0.3f + static_cast<float>(x / 16) * 2.1f) + 0.05f * (Hash(x, y / 4) - 0.5f);
  float v = seam * grain;
  return {0.55f * v, 0.36f * v, 0.22f * v, 1};
}

Color Swirl(int x, int y) {
  // Violet arms winding into a bright eye, for the way out that the Kitty opens.
  float cx = static_cast<float>(x) - 32.f, cy = static_cast<float>(y) - 32.f;
  float r = std::sqrt(cx * cx + cy * cy);
  float arm = 0.5f + 0.5f * std::sin(3.f * std::atan2(cy, cx) + r * 0.35f);
  float eye = std::max(0.f, 1.f - r / 14.f);
  float v = std::min(1.f, 0.35f + 0.55f * arm + eye);
  return {0.55f * v + 0.4f * eye, 0.25f * v + 0.5f * eye, v, 1};
}

const MaterialLook kLooks[] = {
    {"kitty_fur", {1, 1, 1, 1}, 0.2f, Color::Black(), "kitty_tabby"},
    {"kitty_belly", {0.97f, 0.92f, 0.82f, 1}, 0.2f, Color::Black(), "skin"},
    {"kitty_eye", {0.45f, 0.85f, 0.35f, 1}, 0.9f, {0.45f, 1.2f, 0.35f, 1}, "skin"},  // they shine in the dark
    {"kitty_pupil", {0.02f, 0.02f, 0.02f, 1}, 0.9f, Color::Black(), "skin"},
    {"kitty_nose", {0.9f, 0.5f, 0.55f, 1}, 0.6f, Color::Black(), "skin"},
    {"house_wallpaper", {1, 1, 1, 1}, 0.1f, Color::Black(), "house_floral"},
    {"house_boards", {1, 1, 1, 1}, 0.35f, Color::Black(), "house_boards"},
    {"toy_red", {0.85f, 0.15f, 0.12f, 1}, 0.6f, Color::Black(), "skin"},
    {"toy_yellow", {0.95f, 0.8f, 0.15f, 1}, 0.6f, Color::Black(), "skin"},
    {"toy_blue", {0.2f, 0.4f, 0.85f, 1}, 0.6f, Color::Black(), "skin"},
    {"felt_brown", {0.55f, 0.38f, 0.22f, 1}, 0.05f, Color::Black(), "skin"},
    {"felt_pink", {0.95f, 0.6f, 0.7f, 1}, 0.05f, Color::Black(), "skin"},
    {"kitty_portal", {1, 1, 1, 1}, 0.2f, {0.35f, 0.15f, 0.6f, 1}, "kitty_swirl"},
};

bool Register() {
  AddTiledTexture("kitty_tabby", 64, Tabby);
  AddTiledTexture("house_floral", 64, Floral);
  AddTiledTexture("house_boards", 64, Boards);
  AddTiledTexture("kitty_swirl", 64, Swirl);
  return DefineMaterialLooks(kLooks);
}

const bool kDefined = Register();

}  // namespace
