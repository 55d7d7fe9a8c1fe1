/*
 * Splits marked-up text into spans that each have one style. ParseRichText scans for tags with
 * ReadTag and hands tags and plain characters to a SpanBuilder, which keeps the list of open tags
 * and derives the current style from it. Text that does not read as a tag stays in the output as
 * written.
 */
#include "engine/ui/draw/rich_text_spans.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};
// Names are compared exactly, so "Red" is not found.
constexpr NamedColor kNames[] = {
    {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},       {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},         {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},        {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

bool Hex(std::string_view s, float& v) {
  unsigned n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n, 16);
  // The whole string must be hex digits: "80" gives 128 / 255, about 0.502, while "1G" fails and
  // leaves v alone.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  v = static_cast<float>(n) / 255.f;
  return true;
}

// The text between < and > as StripRichText reads it: kind of tag and its value, or nothing.
struct Tag {
  // Views into the text being parsed, so a Tag must not outlive it; SpanBuilder copies what it
  // keeps.
  std::string_view name, value;
  bool closing = false;
};

// An empty result tells ParseRichText to treat the opening bracket as an ordinary character.
std::optional<Tag> ReadTag(std::string_view tag) {
  constexpr std::array<std::string_view, 2> plain = {"b", "i"};
  constexpr std::array<std::string_view, 3> valued = {"size", "color", "material"};
  auto in = [](std::string_view n, const auto& list) {
    for (std::string_view x : list)
      if (x == n) return true;
    return false;
  };
  if (tag.empty()) return std::nullopt;
  if (tag.front() == '/') {
    std::string_view name = tag.substr(1);
    if (in(name, plain) || in(name, valued)) return Tag{name, {}, true};
    return std::nullopt;
  }
  size_t eq = tag.find('=');
  if (eq == std::string_view::npos) {
    if (in(tag, plain) || tag == "quad" || tag.starts_with("quad ")) return Tag{tag.substr(0, 4) == "quad" ? "quad" : tag, {}, false};
    return std::nullopt;
  }
  // A valued tag needs something after the equals sign, so "size=" stays visible as text.
  if (in(tag.substr(0, eq), valued) && eq + 1 < tag.size()) return Tag{tag.substr(0, eq), tag.substr(eq + 1), false};
  return std::nullopt;
}

// style_ always equals the result of applying open_ from the outermost tag to the innermost;
// Rebuild must follow each change to open_.
class SpanBuilder {
 public:
  std::vector<StyledSpan> spans;

  void Text(char c) {
    // Compares styles rather than tags, so a tag without visible effect does not split a span:
    // "a<material=1>b" gives one span "ab".
    if (spans.empty() || !(spans.back().style == Top())) spans.push_back({{}, Top()});
    spans.back().text += c;
  }
  void Apply(const Tag& t) {
    if (t.name == "quad") return;  // an inline picture we have no sprite atlas for: it takes no room
    if (t.closing) {
      // Closes the innermost open tag of that name; a stray closing tag changes nothing.
      for (size_t i = open_.size(); i-- > 0;)
        if (open_[i].first == t.name) {
          // The tag may lie beneath others, which stay open: in "<b><i>x</b>y" the y is still
          // italic.
          open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
          Rebuild();
          break;
        }
      return;
    }
    open_.emplace_back(std::string(t.name), std::string(t.value));
    Rebuild();
  }

 private:
  const TextStyle& Top() const { return style_; }
  // Starts from nothing so that closing a tag brings back the outer value: in
  // "<size=20><size=30>a</size>b" the b has size 20. A value that cannot be read leaves the outer
  // one in force.
  void Rebuild() {
    style_ = {};
    for (auto& [name, value] : open_) {
      if (name == "b") style_.bold = true;
      else if (name == "i") style_.italic = true;
      else if (name == "color") {
        Color c;
        if (ParseTextColor(value, c)) style_.color = c;
      } else if (name == "size") {
        float s = 0;
        // Only the leading number is read, so "12px" gives 12.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
        if (ec == std::errc() && s > 0) style_.size = s;
      }
    }
  }
  std::vector<std::pair<std::string, std::string>> open_;
  TextStyle style_;
};

}  // namespace

// Writes to out only on success, so a caller can keep its earlier colour.
bool ParseTextColor(std::string_view v, Color& out) {
  // Removes one pair of matching quotes, as in color="red".
  if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#' && (v.size() == 7 || v.size() == 9)) {
    Color c;
    float* ch[] = {&c.r, &c.g, &c.b, &c.a};
    // Seven characters fill three channels and leave alpha at Color's default; nine fill all four.
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i)
      if (!Hex(v.substr(1 + i * 2, 2), *ch[i])) return false;
    out = c;
    return true;
  }
  for (const NamedColor& n : kNames)
    if (n.name == v) {
      out = n.color;
      return true;
    }
  return false;
}

// Works byte by byte without harming UTF-8, since neither bracket can occur inside a multi-byte
// character.
std::vector<StyledSpan> ParseRichText(std::string_view text) {
  SpanBuilder b;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos)
        if (auto tag = ReadTag(text.substr(i + 1, close - i - 1))) {
          b.Apply(*tag);
          i = close + 1;
          continue;
        }
    }
    // Moves on by one byte only, so a tag right after a stray bracket is still found: "<<b>c"
    // gives "<" and then a bold "c".
    b.Text(text[i++]);
  }
  // A member is not moved on return by itself; without std::move the spans would be copied.
  return std::move(b.spans);
}

}  // namespace engine
