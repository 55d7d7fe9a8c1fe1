/*
 * Turns single image, outline and text widgets into draw items in screen pixels, appended to the
 * caller's list. Each function first drops a widget that would show nothing, such as one with no
 * rectangle or zero alpha, and then fills in triangles or a text block. Outline distances and font
 * sizes are given in the widget's units and pass through PixelsPerUnit.
 */
#include "engine/ui/draw/widget_draw.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw/fill_geometry.h"
#include "engine/ui/draw/ui_sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// An unknown sprite shows the plain colour; say so once per name, not every frame.
std::string KnownSprite(const std::string& name) {
  // An empty name means no sprite was asked for and passes without a warning. An unknown one comes
  // back empty, so AddImage treats both alike.
  if (name.empty() || UISprites::Get(name)) return name;
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(name).second) Log::Warning("UI: no sprite named '{}'; drawing its plain colour", name);
  return {};
}

// The largest rectangle of the sprite's shape (square) centred in r.
Rect FitSquare(const Rect& r) {
  float side = std::min(r.width, r.height);
  // A 200 x 100 rectangle at the origin gives a square of side 100 at x 50, y 0.
  return {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
}

}  // namespace

float PixelsPerUnit(const Component& widget) {
  if (const UIRect* r = widget.GetComponent<UIRect>()) {
    Rect local = r->rect(), screen = r->ScreenRect();
    // A local height of 50 shown 100 pixels high gives 2. Width stands in when the height is zero,
    // which also avoids dividing by zero; with neither, the canvas scale is used.
    if (local.height > 0) return screen.height / local.height;
    if (local.width > 0) return screen.width / local.width;
  }
  const Canvas* canvas = widget.gameObject()->GetComponentInParent<Canvas>();
  return canvas ? canvas->ScreenScale() : 1.f;
}

void AddImage(const Image& image, std::vector<UIDrawItem>& out) {
  const UIRect* rect = image.uiRect();
  Color color = image.DrawColor();
  if (!rect || color.a <= 0) return;
  Rect r = rect->ScreenRect();
  if (r.width <= 0 || r.height <= 0) return;
  UIDrawItem item;
  item.color = color;
  item.sprite = KnownSprite(image.activeSprite().name);
  // Fitted before the fill is cut, so a partial fill measures the square and not the full
  // rectangle.
  if (image.preserveAspect && !item.sprite.empty()) r = FitSquare(r);
  if (image.imageType == Image::ImageType::Filled)
    item.triangles = FillTriangles(r, image.fillMethod, image.fillOrigin, image.fillClockwise, image.FillAmount());
  else
    AddQuad(item.triangles, r);
  if (!item.triangles.empty()) out.push_back(std::move(item));
}

void AddOutline(const Outline& outline, std::vector<UIDrawItem>& out) {
  const UIRect* rect = outline.GetComponent<UIRect>();
  if (!rect) return;
  Color color = outline.effectColor;
  if (const Graphic* g = outline.GetComponent<Graphic>()) color.a *= Clamp01(g->opacity);
  Rect r = rect->ScreenRect();
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  float ppu = PixelsPerUnit(outline);
  float tx = std::max(0.f, outline.effectDistance.x) * ppu, ty = std::max(0.f, outline.effectDistance.y) * ppu;
  if (tx <= 0 && ty <= 0) return;
  UIDrawItem item;
  item.color = color;
  // The first two strips run the full width, corners included, and the side strips span only the
  // rectangle's height. No strips overlap, so a translucent colour is not blended twice at the
  // corners.
  AddQuad(item.triangles, {r.x - tx, r.y - ty, r.width + 2 * tx, ty});
  AddQuad(item.triangles, {r.x - tx, r.y + r.height, r.width + 2 * tx, ty});
  AddQuad(item.triangles, {r.x - tx, r.y, tx, r.height});
  AddQuad(item.triangles, {r.x + r.width, r.y, tx, r.height});
  out.push_back(std::move(item));
}

void AddText(const Text& text, std::vector<UIDrawItem>& out) {
  const UIRect* rect = text.uiRect();
  Color color = text.DrawColor();
  if (!rect || color.a <= 0 || text.text.empty()) return;
  UIDrawItem item;
  item.kind = UIDrawItem::Kind::Text;
  item.color = color;
  UITextBlock& b = item.text;
  b.text = text.text;
  b.font = text.font.name;
  b.pixelsPerUnit = PixelsPerUnit(text);
  // Rounded to whole pixels and kept within 1 to 512: size 14 at 1.5 pixels per unit gives 21.
  b.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * b.pixelsPerUnit)), 1, 512);
  b.richText = text.richText;
  b.alignment = text.alignment;
  b.rect = rect->ScreenRect();
  out.push_back(std::move(item));
}

}  // namespace engine
