#include "engine/ui/rich_text.h"

#include <array>

namespace engine {

namespace {

// Tags that take no value, tags that need one, and tags that stand alone.
constexpr std::array<std::string_view, 2> kPlain = {"b", "i"};
constexpr std::array<std::string_view, 3> kValued = {"size", "color", "material"};

bool In(std::string_view name, const auto& list) {
  for (std::string_view n : list)
    if (n == name) return true;
  return false;
}

// Is `tag` (the text between < and >) markup?
bool IsMarkup(std::string_view tag) {
  if (tag.empty()) return false;
  if (tag.front() == '/') {
    std::string_view name = tag.substr(1);
    return In(name, kPlain) || In(name, kValued);
  }
  size_t eq = tag.find('=');
  if (eq == std::string_view::npos) return In(tag, kPlain) || tag == "quad" || tag.starts_with("quad ");
  return In(tag.substr(0, eq), kValued) && eq + 1 < tag.size();
}

}  // namespace

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos && IsMarkup(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace engine
