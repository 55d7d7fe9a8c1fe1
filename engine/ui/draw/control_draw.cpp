// The plain looks of controls that come without their own graphics.
#include <algorithm>

#include "engine/ui/draw/dropdown_list.h"
#include "engine/ui/draw/widget_draw.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

constexpr Color kTrack{0.16f, 0.15f, 0.11f, 0.92f};
constexpr Color kFill{0.91f, 0.87f, 0.63f, 1};
constexpr Color kKnob{0.97f, 0.95f, 0.86f, 1};
constexpr Color kChosen{0.42f, 0.39f, 0.25f, 0.95f};

// Fills r and tells whether it has any area to draw on. Without a UIRect r stays untouched, so
// callers must return on false before reading it.
bool ScreenRectOf(const Component& c, Rect& r) {
  const UIRect* rect = c.GetComponent<UIRect>();
  if (!rect) return false;
  r = rect->ScreenRect();
  return r.width > 0 && r.height > 0;
}

bool HasGraphic(const UIRect* r) { return r && r->GetComponent<Graphic>(); }

Color Dimmed(Color c, Selectable::SelectionState s) {
  if (s == Selectable::SelectionState::Disabled) c.a *= 0.5f;
  return c;
}

// Takes the fraction off each side: 100 x 40 at 0.1 becomes 80 x 32.
Rect Inset(const Rect& r, float fraction) {
  float dx = r.width * fraction, dy = r.height * fraction;
  return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

Rect CircleAt(Vec2 centre, float diameter) {
  return {centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter};
}

UIDrawItem TextItem(std::string text, const Rect& r, const Text* style, Color color) {
  UIDrawItem item;
  item.kind = UIDrawItem::Kind::Text;
  item.color = style ? style->DrawColor() : color;
  item.text.text = std::move(text);
  // On a 200 x 40 row the inset takes 20 off the left and the shift adds 6, so text starts 26 in.
  // The width stays 160, so the right edge moves too.
  item.text.rect = Inset(r, 0.1f);
  item.text.rect.x += r.height * 0.15f;
  item.text.alignment = Text::Anchor::MiddleLeft;
  item.text.richText = style ? style->richText : false;
  if (style) {
    item.text.font = style->font.name;
    item.text.pixelsPerUnit = PixelsPerUnit(*style);
    // Adding 0.5 before the cast rounds to the nearest pixel: size 14 at 1.25 gives 17.5, drawn at
    // 18. The minimum of 1 keeps tiny scales from giving size 0.
    item.text.pixelSize = std::max(1, static_cast<int>(static_cast<float>(style->fontSize) * item.text.pixelsPerUnit + 0.5f));
  } else {
    item.text.pixelSize = std::max(1, static_cast<int>(r.height * 0.5f));
  }
  return item;
}

}  // namespace

// Adds only the parts the scene left bare: the track in the Back layer, fill and handle otherwise.
// Those two each have three cases: with no rectangle the place comes from the value, a rectangle
// without a graphic is used as it stands, and one with a graphic gets nothing.
void AddSliderDefaults(const Slider& s, ControlLayer layer, std::vector<UIDrawItem>& out) {
  Rect r;
  if (!ScreenRectOf(s, r)) return;
  bool vertical = s.direction == Slider::Direction::BottomToTop || s.direction == Slider::Direction::TopToBottom;
  bool reversed = s.direction == Slider::Direction::RightToLeft || s.direction == Slider::Direction::TopToBottom;
  float n = s.normalizedValue();
  float cross = vertical ? r.width : r.height;
  // A band across the middle, from..to along the slider (fractions from its left or bottom).
  auto band = [&](float from, float to) {
    float t = cross * 0.3f, off = (cross - t) / 2;
    return vertical ? Rect{r.x + off, r.y + from * r.height, t, (to - from) * r.height}
                    : Rect{r.x + from * r.width, r.y + off, (to - from) * r.width, t};
  };
  auto state = s.currentState;
  if (layer == ControlLayer::Back) {
    if (!s.GetComponent<Graphic>()) out.push_back(QuadItem(band(0, 1), Dimmed(kTrack, state)));
    return;
  }
  const UIRect* fill = s.fillRect.Get();
  // A reversed slider fills from the far end: at n = 0.25 the band runs from 0.75 to 1.
  if (!fill) out.push_back(QuadItem(reversed ? band(1 - n, 1) : band(0, n), Dimmed(kFill, state)));
  else if (!HasGraphic(fill)) out.push_back(QuadItem(fill->ScreenRect(), Dimmed(kFill, state)));
  const UIRect* handle = s.handleRect.Get();
  Color knob = Dimmed(state == Selectable::SelectionState::Pressed ? kFill : kKnob, state);
  if (!handle) {
    float at = reversed ? 1 - n : n;
    Vec2 c = vertical ? Vec2{r.center().x, r.y + at * r.height} : Vec2{r.x + at * r.width, r.center().y};
    out.push_back(QuadItem(CircleAt(c, cross * 0.9f), knob, "circle"));
  } else if (!HasGraphic(handle)) {
    Rect h = handle->ScreenRect();
    // Keeps the knob at 0.9 of the slider's thickness or more: a 10 x 30 handle on a slider 20
    // thick gets max(10, 18) = 18.
    out.push_back(QuadItem(CircleAt(h.center(), std::max(std::min(h.width, h.height), cross * 0.9f)), knob, "circle"));
  }
}

// An assigned graphic turns off the whole default look. Otherwise the toggle's own Graphic
// replaces just the box, and the mark is still added while the toggle is on.
void AddToggleDefaults(const Toggle& t, ControlLayer layer, std::vector<UIDrawItem>& out) {
  Rect r;
  if (!ScreenRectOf(t, r) || t.graphic.Get()) return;
  float side = std::min(r.width, r.height);
  Rect box{r.x, r.y + (r.height - side) / 2, side, side};
  if (layer == ControlLayer::Back) {
    if (t.GetComponent<Graphic>()) return;
    out.push_back(QuadItem(box, Dimmed(kKnob, t.currentState)));
    // Leaves a border in the knob colour, 6 pixels wide on a 50 pixel box.
    out.push_back(QuadItem(Inset(box, 0.12f), Dimmed(kTrack, t.currentState)));
  } else if (t.isOn) {
    out.push_back(QuadItem(Inset(box, 0.28f), Dimmed(kFill, t.currentState)));
  }
}

void AddDropdownCaption(const Dropdown& d, std::vector<UIDrawItem>& out) {
  Rect r;
  if (!ScreenRectOf(d, r) || d.captionText.Get()) return;
  if (!d.options.empty()) {
    // A value of 7 with three options shows the last one. The emptiness test must come first, as
    // std::clamp needs an upper bound no lower than its lower one.
    size_t i = static_cast<size_t>(std::clamp(d.value, 0, static_cast<int>(d.options.size()) - 1));
    out.push_back(TextItem(d.options[i].text, r, nullptr, Dimmed(kKnob, d.currentState)));
  }
  // The arrow that says a list opens here.
  float s = r.height * 0.25f;
  Vec2 c{r.x + r.width - r.height * 0.5f, r.center().y};
  UIDrawItem arrow;
  arrow.color = Dimmed(kKnob, d.currentState);
  // y grows upwards, so the tip at c.y - s / 2 points down.
  arrow.triangles = {{{c.x - s, c.y + s / 2}, {0, 0}}, {{c.x + s, c.y + s / 2}, {1, 0}}, {{c.x, c.y - s / 2}, {0.5f, 1}}};
  out.push_back(std::move(arrow));
}

void AddDropdownList(const Dropdown& d, std::vector<UIDrawItem>& out) {
  // One row per option in the same order, so one index serves both. Whether the list is expanded
  // isn't tested here.
  std::vector<Rect> rows = DropdownOptionRows(d);
  const Text* style = d.captionText.Get();
  for (size_t i = 0; i < rows.size(); ++i) {
    out.push_back(QuadItem(rows[i], static_cast<int>(i) == d.value ? kChosen : kTrack));
    out.push_back(TextItem(d.options[i].text, rows[i], style, kKnob));
  }
}

}  // namespace engine
