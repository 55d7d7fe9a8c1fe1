// The level select's pictures, painted by code on first use: a tile open, locked (a padlock over
// it) and selected (a bright frame), each tinted by its image's colour.
#include "engine/ui/draw/icon_painter.h"
#include "engine/ui/draw/ui_sprites.h"

namespace {

using engine::Color;
using engine::InBox;
using engine::InCapsule;
using engine::InRing;
using engine::PaintLayer;
using engine::RgbaImage;
using engine::Vec2;

void Tile(RgbaImage& img, Color frame, Color face) {
  PaintLayer(img, frame, [](Vec2 p) { return InBox(p, {0.02f, 0.02f}, {0.98f, 0.98f}, 0.06f); });
  PaintLayer(img, face, [](Vec2 p) { return InBox(p, {0.06f, 0.06f}, {0.94f, 0.94f}, 0.04f); });
}

void OpenTile(RgbaImage& img) { Tile(img, {0.55f, 0.5f, 0.32f, 1}, {0.2f, 0.19f, 0.12f, 1}); }
void SelectedTile(RgbaImage& img) { Tile(img, {0.98f, 0.88f, 0.45f, 1}, {0.33f, 0.3f, 0.16f, 1}); }

void LockedTile(RgbaImage& img) {
  Tile(img, {0.25f, 0.24f, 0.22f, 1}, {0.1f, 0.1f, 0.09f, 1});
  // The padlock sits low on the tile, under the caption.
  PaintLayer(img, {0.55f, 0.55f, 0.52f, 1}, [](Vec2 p) { return InRing({p.x, p.y * 1.6f}, {0.5f, 0.5f}, 0.14f, 0.09f) && p.y > 0.3f; });
  PaintLayer(img, {0.6f, 0.52f, 0.3f, 1}, [](Vec2 p) { return InBox(p, {0.36f, 0.12f}, {0.64f, 0.33f}, 0.03f); });
  PaintLayer(img, {0.12f, 0.1f, 0.08f, 1}, [](Vec2 p) { return InCapsule(p, {0.5f, 0.2f}, {0.5f, 0.26f}, 0.025f); });
}

const bool kRegistered = [] {
  engine::UISprites::Register("level_tile_open", OpenTile);
  engine::UISprites::Register("level_tile_selected", SelectedTile);
  engine::UISprites::Register("level_tile_locked", LockedTile);
  return true;
}();

}  // namespace
