/*
 * Converts between UTF-8 and code points and sorts code points into writing systems by fixed
 * ranges. ScriptOf holds the one table: the East Asian and mark tests both ask it, so a range
 * moved there changes fonts, line breaks and shaping together. Nothing here keeps state.
 */
#include "engine/ui/draw/text_scripts.h"

namespace engine {

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many bytes follow, -1 if it can't lead. E2 82 AC has two:
    // c goes from 0x2 to 0x82 to 0x20AC, the euro sign.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (n & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are as bad as broken bytes.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // ok is tested first, so kMin is not indexed with -1. C0 80 has a good shape but decodes to 0,
    // below 0x80, and is refused.
    if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so a good character after a cut sequence survives: E2 41 gives
      // U+FFFD and then A.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

TextScript ScriptOf(char32_t c) {
  auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
  // Marks come before the blocks that contain them: U+0E34 would otherwise count as Thai and
  // U+3099 as Kana, and IsMark would miss both.
  if (in(0x0300, 0x036F) || in(0x0483, 0x0489) || in(0x1AB0, 0x1AFF) || in(0x20D0, 0x20FF) || in(0xFE20, 0xFE2F) ||
      c == 0x0E31 || in(0x0E34, 0x0E3A) || in(0x0E47, 0x0E4E) || in(0x3099, 0x309A) || in(0xFE00, 0xFE0F))
    return TextScript::Mark;
  if (in(0x0E00, 0x0E7F)) return TextScript::Thai;
  if (in(0x3040, 0x30FF) || in(0x31F0, 0x31FF) || in(0xFF66, 0xFF9F)) return TextScript::Kana;
  if (in(0x1100, 0x11FF) || in(0x3130, 0x318F) || in(0xAC00, 0xD7AF)) return TextScript::Hangul;
  if (in(0x2E80, 0x2FDF) || in(0x3000, 0x303F) || in(0x3400, 0x4DBF) || in(0x4E00, 0x9FFF) || in(0xF900, 0xFAFF) ||
      in(0xFF00, 0xFF65) || in(0xFFE0, 0xFFEF) || in(0x20000, 0x3FFFF))
    return TextScript::Han;
  if (in(0x0400, 0x052F) || in(0x1C80, 0x1C8F) || in(0x2DE0, 0x2DFF) || in(0xA640, 0xA69F)) return TextScript::Cyrillic;
  if (in('A', 'Z') || in('a', 'z') || in(0x00C0, 0x024F) || in(0x1E00, 0x1EFF) || c == 0x00AA || c == 0x00BA)
    return TextScript::Latin;
  // Digits, spaces, ASCII punctuation and whatever no range above holds.
  return TextScript::Common;
}

bool IsEastAsian(char32_t c) {
  TextScript s = ScriptOf(c);
  return s == TextScript::Kana || s == TextScript::Han || s == TextScript::Hangul;
}

const char* ScriptTag(TextScript s) {
  switch (s) {
    case TextScript::Cyrillic: return "Cyrl";
    case TextScript::Thai: return "Thai";
    case TextScript::Kana: return "Hira";
    case TextScript::Han: return "Hani";
    case TextScript::Hangul: return "Hang";
    default: return "Latn";
  }
}

}  // namespace engine
