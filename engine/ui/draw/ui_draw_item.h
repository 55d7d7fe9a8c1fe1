#pragma once
// What the UI drawing step draws: coloured or sprite-textured triangles and text blocks, in screen
// pixels from the bottom-left (y up), back to front. Built from the widgets without any GPU, so the
// layout can be checked headless; the GL painter only turns it into draw calls.
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {

// uv runs 0..1 across the sprite, v from the sprite's top row down.
struct UIVertex {
  Vec2 position, uv;
};

struct UITextBlock {
  std::string text;
  std::string font;          // the widget's font name; empty is the default face
  int pixelSize = 14;
  float pixelsPerUnit = 1;   // screen pixels per canvas unit, for <size=N>
  bool richText = true;
  Text::Anchor alignment = Text::Anchor::UpperLeft;
  Rect rect;                 // laid out inside; wraps at its width
};

struct UIDrawItem {
  enum class Kind { Shape, Text };
  Kind kind = Kind::Shape;
  Color color;
  std::string sprite;              // Shape: the sprite's name; empty is a plain colour
  std::vector<UIVertex> triangles; // Shape
  UITextBlock text;                // Text
};

// Two triangles covering r, with the sprite's whole area mapped onto it.
void AddQuad(std::vector<UIVertex>& out, const Rect& r);
// A shape item: the whole rectangle in one colour or sprite.
UIDrawItem QuadItem(const Rect& r, Color color, std::string sprite = {});

}  // namespace engine
