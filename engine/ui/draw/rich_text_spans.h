#pragma once
// Rich-text markup applied rather than stripped: the text in spans of one style. The tags are the
// ones StripRichText knows (<b>, <i>, <size=N>, <color=...>, <material=N>, <quad ...>), read the
// same way, so the spans' text is exactly what StripRichText leaves.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct TextStyle {
  bool bold = false, italic = false;
  std::optional<Color> color;  // unset: the widget's colour
  float size = 0;              // canvas units; 0: the widget's size
  bool operator==(const TextStyle&) const = default;
};

struct StyledSpan {
  std::string text;
  TextStyle style;
};

std::vector<StyledSpan> ParseRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "yellow", ...); false for anything else.
bool ParseTextColor(std::string_view value, Color& out);

}  // namespace engine
