#include <algorithm>

#include "engine/ui/draw/text_layout.h"
#include "engine/ui/draw/text_scripts.h"

namespace engine {

namespace {

// Kinsoku: what may not start a line, and what may not end one.
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー）」』】〕〉》〟’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々,.!?:;)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《〝‘“([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace

std::vector<TextCluster> BuildClusters(const std::vector<StyledSpan>& spans, const FaceChooser& chooseFace) {
  std::vector<TextCluster> out;
  char32_t prev = 0;
  int prevFace = -1;
  for (size_t si = 0; si < spans.size(); ++si) {
    for (char32_t c : DecodeUtf8(spans[si].text)) {
      if (c == '\r') continue;
      if (c == '\t') c = ' ';
      int style = static_cast<int>(si);
      // A mark stays with its base, in the base's face; so do Thai vowels written after their
      // consonant, and a consonant after a vowel written before it.
      bool joins = IsMark(c) || (c >= 0x0E30 && c <= 0x0E33) || c == 0x0E45 || (prev >= 0x0E40 && prev <= 0x0E44);
      if (joins && !out.empty() && !out.back().newline && !out.back().space) {
        AppendUtf8(out.back().utf8, c);
        prev = c;
        continue;
      }
      TextCluster k;
      k.style = style;
      k.newline = c == '\n';
      k.space = c == ' ' || c == 0x3000;
      k.face = k.newline ? std::max(prevFace, 0) : chooseFace(c, prevFace, spans[si].style);
      if (!k.newline) AppendUtf8(k.utf8, c);
      if (!out.empty() && !k.space && !k.newline) {
        bool afterSpace = out.back().space;
        bool eastAsian = (IsEastAsian(c) || IsEastAsian(prev)) && !NoBreakBefore(c) && !NoBreakAfter(prev);
        k.breakBefore = afterSpace || eastAsian;
      }
      prev = c;
      prevFace = k.face;
      out.push_back(std::move(k));
    }
  }
  return out;
}

}  // namespace engine
