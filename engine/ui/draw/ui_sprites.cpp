/*
 * Makes the named sprites in code: each paint function stacks PaintLayer calls, later shapes over
 * earlier ones, with point-in-shape tests on coordinates from 0 to 1. A name leads to a Recipe,
 * looked up first in the fixed engine table and then among the recipes that Register added.
 * UISprites::Get runs the recipe the first time a name is asked for and keeps the picture, so
 * later calls return the same pointer.
 */
#include "engine/ui/draw/ui_sprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/ui/draw/damage_sprites.h"
#include "engine/ui/draw/icon_painter.h"

namespace engine {

namespace {

// Several icons lay a kShade shape down first and a slightly smaller kPale one over it, which
// leaves a dark rim.
constexpr Color kPale{0.93f, 0.91f, 0.82f, 1};
constexpr Color kShade{0.45f, 0.43f, 0.36f, 1};

void Flashlight(RgbaImage& img) {
  // The translucent beam goes first: it starts at x 0.68, and the head painted later reaches x
  // 0.69 and hides the seam.
  PaintLayer(img, {1.f, 0.95f, 0.6f, 0.45f}, [](Vec2 p) { return InPolygon(p, {{0.68f, 0.64f}, {0.98f, 0.84f}, {0.98f, 0.16f}, {0.68f, 0.36f}}); });
  // This box is 0.02 larger on each side than the pale one that follows, so a rim of that width
  // stays visible.
  PaintLayer(img, kShade, [](Vec2 p) { return InBox(p, {0.08f, 0.4f}, {0.5f, 0.6f}, 0.05f); });
  PaintLayer(img, kPale, [](Vec2 p) { return InBox(p, {0.1f, 0.42f}, {0.48f, 0.58f}, 0.04f); });
  PaintLayer(img, kShade, [](Vec2 p) { return InPolygon(p, {{0.45f, 0.37f}, {0.69f, 0.28f}, {0.69f, 0.72f}, {0.45f, 0.63f}}); });
  PaintLayer(img, kPale, [](Vec2 p) { return InPolygon(p, {{0.47f, 0.4f}, {0.63f, 0.33f}, {0.63f, 0.67f}, {0.47f, 0.6f}}); });
  PaintLayer(img, {1.f, 0.97f, 0.7f, 1}, [](Vec2 p) { return InBox(p, {0.645f, 0.3f}, {0.69f, 0.7f}); });
  PaintLayer(img, kShade, [](Vec2 p) { return InBox(p, {0.22f, 0.56f}, {0.3f, 0.62f}, 0.02f); });
}

void Hand(RgbaImage& img) {
  auto hand = [](Vec2 p) {
    if (InBox(p, {0.3f, 0.12f}, {0.72f, 0.55f}, 0.12f)) return true;
    const float tops[] = {0.78f, 0.86f, 0.84f, 0.74f};
    for (int i = 0; i < 4; ++i) {
      // Finger centres fall at x 0.35, 0.457, 0.564 and 0.671. With radius 0.05 that leaves gaps
      // of 0.007 between them, and each finger starts at y 0.45, inside the palm.
      float x = 0.35f + 0.107f * static_cast<float>(i);
      if (InCapsule(p, {x, 0.45f}, {x, tops[i]}, 0.05f)) return true;
    }
    return InCapsule(p, {0.34f, 0.3f}, {0.17f, 0.5f}, 0.055f);
  };
  // Testing the point moved by +0.02 shifts the shape itself by -0.02 on both axes. The pale hand
  // then covers the unshifted part, so the shade shows only along two sides.
  PaintLayer(img, kShade, [&](Vec2 p) { return hand(p) || hand({p.x + 0.02f, p.y + 0.02f}); });
  PaintLayer(img, kPale, hand);
}

void Run(RgbaImage& img) {
  auto arrow = [](Vec2 p) {
    return InPolygon(p, {{0.3f, 0.4f}, {0.58f, 0.4f}, {0.58f, 0.24f}, {0.9f, 0.5f}, {0.58f, 0.76f}, {0.58f, 0.6f}, {0.3f, 0.6f}});
  };
  PaintLayer(img, kPale, arrow);
  for (int i = 0; i < 3; ++i) {
    // The strokes behind the arrow lie at y 0.36, 0.5 and 0.64, evenly spaced around its middle
    // line.
    float y = 0.36f + 0.14f * static_cast<float>(i);
    PaintLayer(img, kPale, [y](Vec2 p) { return InCapsule(p, {0.08f, y}, {0.22f, y}, 0.03f); });
  }
}

void Heart(RgbaImage& img) {
  PaintLayer(img, {0.85f, 0.1f, 0.12f, 1}, [](Vec2 p) {
    // Centres and scales the point for the implicit heart curve (x²+y²-1)³ - x²y³ <= 0. The point
    // (0.5, 0.45) maps to the origin, where a is -1 and the test gives -1, inside. The point (0.9,
    // 0.45) maps to x 1.04, where a is about 0.08 and its cube is positive, outside.
    float x = (p.x - 0.5f) * 2.6f, y = (p.y - 0.45f) * 2.6f;
    float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
  });
  PaintLayer(img, {1, 1, 1, 0.45f}, [](Vec2 p) { return InCircle(p, {0.34f, 0.62f}, 0.07f); });
}

void Battery(RgbaImage& img) {
  // The case is the outer box minus an inner one set in by 0.05 on each side, so its inside stays
  // transparent.
  PaintLayer(img, kPale, [](Vec2 p) { return InBox(p, {0.1f, 0.28f}, {0.82f, 0.72f}, 0.06f) && !InBox(p, {0.15f, 0.33f}, {0.77f, 0.67f}, 0.03f); });
  PaintLayer(img, kPale, [](Vec2 p) { return InBox(p, {0.82f, 0.4f}, {0.9f, 0.6f}, 0.02f); });
  for (int i = 0; i < 3; ++i) {
    // The cells start at x 0.19, 0.38 and 0.57 and are 0.15 wide. The last one ends at 0.72, short
    // of the inner wall at 0.77.
    float x = 0.19f + 0.19f * static_cast<float>(i);
    PaintLayer(img, {0.35f, 0.85f, 0.3f, 1}, [x](Vec2 p) { return InBox(p, {x, 0.37f}, {x + 0.15f, 0.63f}, 0.02f); });
  }
}

void Radar(RgbaImage& img) {
  constexpr Vec2 c{0.5f, 0.5f};
  PaintLayer(img, {0.05f, 0.2f, 0.1f, 1}, [](Vec2 p) { return InCircle(p, c, 0.46f); });
  PaintLayer(img, {0.2f, 0.9f, 0.4f, 0.35f}, [](Vec2 p) {
    Vec2 d = p - c;
    // The sweep is the slice between 0.3 and 1.2 radians, about 17 to 69 degrees. The line painted
    // below ends at (0.72, 0.82), at about 0.97 radians, and so lies within it.
    float a = std::atan2(d.y, d.x);
    return d.Length() <= 0.44f && a > 0.3f && a < 1.2f;
  });
  for (float r : {0.44f, 0.3f, 0.16f})
    PaintLayer(img, {0.3f, 1.f, 0.5f, 1}, [r](Vec2 p) { return InRing(p, c, r + 0.012f, r - 0.012f); });
  PaintLayer(img, {0.3f, 1.f, 0.5f, 1}, [](Vec2 p) { return InCapsule(p, c, {0.72f, 0.82f}, 0.012f); });
  PaintLayer(img, {1.f, 0.35f, 0.25f, 1}, [](Vec2 p) { return InCircle(p, {0.66f, 0.36f}, 0.04f); });
}

void Gem(RgbaImage& img) {
  PaintLayer(img, {0.15f, 0.65f, 0.85f, 1}, [](Vec2 p) { return InPolygon(p, {{0.5f, 0.1f}, {0.9f, 0.6f}, {0.72f, 0.82f}, {0.28f, 0.82f}, {0.1f, 0.6f}}); });
  // Both facets reuse corners of the body and meet at (0.62, 0.6). Moving one corner means moving
  // its twins.
  PaintLayer(img, {0.55f, 0.9f, 1.f, 1}, [](Vec2 p) { return InPolygon(p, {{0.28f, 0.82f}, {0.72f, 0.82f}, {0.62f, 0.6f}, {0.38f, 0.6f}}); });
  PaintLayer(img, {0.1f, 0.45f, 0.7f, 1}, [](Vec2 p) { return InPolygon(p, {{0.5f, 0.1f}, {0.62f, 0.6f}, {0.9f, 0.6f}}); });
}

void Gold(RgbaImage& img) {
  constexpr Vec2 c{0.5f, 0.5f};
  // The darker disc is 0.06 wider in radius than the next one, which leaves the coin's rim.
  PaintLayer(img, {0.7f, 0.5f, 0.1f, 1}, [](Vec2 p) { return InCircle(p, c, 0.44f); });
  PaintLayer(img, {0.98f, 0.8f, 0.25f, 1}, [](Vec2 p) { return InCircle(p, c, 0.38f); });
  PaintLayer(img, {0.8f, 0.58f, 0.12f, 1}, [](Vec2 p) { return InRing(p, c, 0.3f, 0.26f); });
  PaintLayer(img, {1, 1, 0.85f, 0.6f}, [](Vec2 p) { return InCircle(p, {0.38f, 0.62f}, 0.06f); });
}

void Crouch(RgbaImage& img) {
  PaintLayer(img, kPale, [](Vec2 p) { return InPolygon(p, {{0.5f, 0.2f}, {0.8f, 0.52f}, {0.6f, 0.52f}, {0.6f, 0.8f}, {0.4f, 0.8f}, {0.4f, 0.52f}, {0.2f, 0.52f}}); });
  PaintLayer(img, kPale, [](Vec2 p) { return InBox(p, {0.18f, 0.1f}, {0.82f, 0.16f}, 0.02f); });
}

void Pause(RgbaImage& img) {
  PaintLayer(img, kPale, [](Vec2 p) { return InBox(p, {0.28f, 0.2f}, {0.43f, 0.8f}, 0.03f) || InBox(p, {0.57f, 0.2f}, {0.72f, 0.8f}, 0.03f); });
}

// White, because a widget's colour multiplies the sprite and so comes through unchanged.
void Circle(RgbaImage& img) { PaintLayer(img, Color::White(), [](Vec2 p) { return InCircle(p, {0.5f, 0.5f}, 0.49f); }); }
void Ring(RgbaImage& img) { PaintLayer(img, Color::White(), [](Vec2 p) { return InRing(p, {0.5f, 0.5f}, 0.49f, 0.43f); }); }

// The size defaults let a table entry give only its paint function; pictures of another shape add
// their own width and height.
struct Recipe {
  void (*paint)(RgbaImage&);
  int width = UISprites::kSize, height = UISprites::kSize;
};

const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = {
      {"flashlight", {Flashlight}}, {"interact", {Hand}},   {"hand", {Hand}},   {"run", {Run}},
      {"heart", {Heart}},           {"battery", {Battery}}, {"radar", {Radar}}, {"gem", {Gem}},
      {"gold", {Gold}},             {"crouch", {Crouch}},   {"pause", {Pause}}, {"circle", {Circle}},
      {"ring", {Ring}},
      // Full-screen pictures, in the screen's shape.
      {"blood_frame", {PaintBloodFrame, kDamageSpriteWidth, kDamageSpriteHeight}},
      {"blur_smear", {PaintBlurSmear, kDamageSpriteWidth, kDamageSpriteHeight}},
  };
  return recipes;
}

// A function-local static is built on first call, so Register works even when called while another
// source file's globals are being initialised.
std::map<std::string, Recipe, std::less<>>& Added() {
  static std::map<std::string, Recipe, std::less<>> added;
  return added;
}

const Recipe* FindRecipe(std::string_view name) {
  // The engine's table is searched first. Map entries keep their address when others are inserted,
  // so the returned pointer stays good as recipes are added.
  if (auto it = Recipes().find(name); it != Recipes().end()) return &it->second;
  if (auto it = Added().find(name); it != Added().end()) return &it->second;
  return nullptr;
}

}  // namespace

bool UISprites::Register(std::string name, Paint paint, int width, int height) {
  // Refuses a null paint function and any engine name. An added name may be registered again: the
  // new recipe replaces the old one, but a picture Get has already made stays as it was.
  if (!paint || Recipes().count(name)) return false;
  Added()[std::move(name)] = Recipe{paint, width, height};
  return true;
}

const RgbaImage* UISprites::Get(std::string_view name) {
  static std::map<std::string, std::unique_ptr<RgbaImage>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second.get();
  const Recipe* recipe = FindRecipe(name);
  // A miss is not remembered, so a name registered later is still found.
  if (!recipe) return nullptr;
  auto img = std::make_unique<RgbaImage>(RgbaImage::Clear(recipe->width, recipe->height));
  recipe->paint(*img);
  // Entries are not removed and each image sits behind its own unique_ptr, so the pointer stays
  // valid as the map grows.
  return made.emplace(std::string(name), std::move(img)).first->second.get();
}

const std::vector<std::string>& UISprites::Names() {
  // One shared vector is refilled on each call, so a caller that needs the list beyond the next
  // call must copy it. Engine names come first, and each group is in alphabetical order.
  static std::vector<std::string> names;
  names.clear();
  for (auto& [name, _] : Recipes()) names.push_back(name);
  for (auto& [name, _] : Added()) names.push_back(name);
  return names;
}

}  // namespace engine
