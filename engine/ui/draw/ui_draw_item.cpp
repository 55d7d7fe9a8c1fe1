/*
 * Builds six-vertex rectangles for shape items, with v flipped against y because v counts down
 * from the sprite's top.
 */
#include "engine/ui/draw/ui_draw_item.h"

namespace engine {

void AddQuad(std::vector<UIVertex>& out, const Rect& r) {
  UIVertex bl{{r.x, r.y}, {0, 1}}, br{{r.x + r.width, r.y}, {1, 1}};
  UIVertex tl{{r.x, r.y + r.height}, {0, 0}}, tr{{r.x + r.width, r.y + r.height}, {1, 0}};
  // Both triangles wind counter-clockwise with y up.
  out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

UIDrawItem QuadItem(const Rect& r, Color color, std::string sprite) {
  UIDrawItem item;
  item.color = color;
  item.sprite = std::move(sprite);
  AddQuad(item.triangles, r);
  return item;
}

}  // namespace engine
