#pragma once
// Every active canvas's widgets as draw items, back to front, laid out for Canvas::ScreenSize():
// root canvases by sortingOrder, inside a canvas in hierarchy order (parents under children,
// earlier siblings under later ones). Controls that come without their own graphics (a slider
// with no fill or handle, a toggle with no check mark, a drop-down with no caption) get plain
// default looks, and an open drop-down's option list is drawn over its canvas.
#include <vector>

#include "engine/ui/draw/ui_draw_item.h"

namespace engine {

std::vector<UIDrawItem> BuildUIDrawList();

}  // namespace engine
