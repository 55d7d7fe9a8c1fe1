#pragma once
// Turns a text block into pixels: markup applied, each run shaped by SDL_ttf's HarfBuzz in its own
// font and script, lines wrapped to the rectangle and aligned in it.
#include "engine/base/rgba_image.h"
#include "engine/ui/draw/font_set.h"
#include "engine/ui/draw/ui_draw_item.h"

namespace engine {

struct RenderedText {
  RgbaImage image;  // empty when there is nothing to draw
  Vec2 origin;      // where the image's bottom-left corner goes on the screen
};

class TextRenderer {
 public:
  explicit TextRenderer(FontSet& fonts) : fonts_(fonts) {}
  // Colours are the markup's, else base; base's alpha is left to the caller, so a fading text
  // needs no new pixels.
  RenderedText Render(const UITextBlock& block, Color base);

  static constexpr int kMaxSide = 8192;  // a runaway text is cut here, not allocated whole

 private:
  FontSet& fonts_;
};

}  // namespace engine
