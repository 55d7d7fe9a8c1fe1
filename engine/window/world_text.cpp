/*
 * Turns a TextMesh into an image by filling a UI text block and rendering it. The returned
 * function owns its TextRenderer through a shared pointer, so copies of the function share one
 * renderer.
 */
#include "engine/window/world_text.h"

#include <algorithm>
#include <memory>

#include "engine/render/text_mesh.h"
#include "engine/ui/draw/text_renderer.h"

namespace engine {

TextRasterizer WorldTextRasterizer(FontSet& fonts) {
  auto renderer = std::make_shared<TextRenderer>(fonts);
  return [renderer](const TextMesh& t, int pixelSize) {
    UITextBlock block;
    block.text = t.text;
    block.pixelSize = pixelSize;
    // A raster size of 64 for font size 32 gives 2 pixels per unit; a font size of 0 or less
    // counts as the default.
    block.pixelsPerUnit = static_cast<float>(pixelSize) / static_cast<float>(t.fontSize > 0 ? t.fontSize : kTextMeshDefaultFontSize);
    block.richText = t.richText;
    // Lines break where the text breaks them and, with a wrap width, where they grow wider than it.
    float side = static_cast<float>(TextRenderer::kMaxSide);
    float width = side;
    if (t.wrapWidth > 0 && t.characterSize > 0) {
      float unitsPerRasterPixel = kTextMeshUnitsPerPixel * t.characterSize *
                                  static_cast<float>(t.fontSize > 0 ? t.fontSize : kTextMeshDefaultFontSize) /
                                  static_cast<float>(pixelSize);
      // The wrap width is converted from world units to raster pixels and kept between 1 and the
      // largest side. Without wrapping the full side is used.
      width = std::clamp(t.wrapWidth / unitsPerRasterPixel, 1.f, side);
    }
    block.rect = {0, 0, width, side};
    block.alignment = t.alignment == TextMeshAlignment::Center  ? Text::Anchor::UpperCenter
                      : t.alignment == TextMeshAlignment::Right ? Text::Anchor::UpperRight
                                                                : Text::Anchor::UpperLeft;
    return renderer->Render(block, t.color).image;
  };
}

}  // namespace engine
