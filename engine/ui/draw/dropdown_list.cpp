/*
 * Lays out the option rows and settles presses against those same rectangles, so drawing and hit
 * testing agree. Only the first expanded, active drop-down found gets the press.
 */
#include "engine/ui/draw/dropdown_list.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_rect.h"

namespace engine {

std::vector<Rect> DropdownOptionRows(const Dropdown& d) {
  std::vector<Rect> rows;
  const UIRect* rect = d.GetComponent<UIRect>();
  if (!rect || d.options.empty()) return rows;
  Rect r = rect->ScreenRect();
  float n = static_cast<float>(d.options.size());
  // At y 50, height 30 and three options the list would reach down to -40, so it goes above if its
  // top, 170, fits the screen.
  bool above = r.y - n * r.height < 0 && r.y + r.height + n * r.height <= Canvas::ScreenSize().y;
  float top = above ? r.y + r.height + n * r.height : r.y;
  for (size_t i = 0; i < d.options.size(); ++i)
    rows.push_back(Rect{r.x, top - static_cast<float>(i + 1) * r.height, r.width, r.height});
  return rows;
}

bool PressOpenDropdownList(Vec2 p) {
  for (Dropdown* d : World::Get().FindAll<Dropdown>()) {
    if (!d->expanded || !d->isActiveAndEnabled()) continue;
    std::vector<Rect> rows = DropdownOptionRows(*d);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Contains(p)) {
        d->ChooseOption(static_cast<int>(i));
        return true;
      }
    const UIRect* own = d->GetComponent<UIRect>();
    if (own && own->ContainsScreenPoint(p)) return false;
    d->Hide();
    return true;
  }
  return false;
}

}  // namespace engine
