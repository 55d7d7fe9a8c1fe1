#pragma once
// The option list of an open drop-down: where its rows are, and what a press does to it. The list
// has no widgets of its own, so the window asks here before handing a press to the widgets.
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Dropdown;

// One row per option, as tall and wide as the drop-down, top row first: below the drop-down, or
// above it when they would leave the bottom of the screen and fit above.
std::vector<Rect> DropdownOptionRows(const Dropdown& dropdown);

// With a drop-down open: a press on a row chooses that option and closes the list; a press
// elsewhere but on the drop-down itself closes it. True when the list took the press, which must
// then reach nothing under it. False when no list is open or the press is on the drop-down (whose
// own click closes it).
bool PressOpenDropdownList(Vec2 screenPoint);

}  // namespace engine
