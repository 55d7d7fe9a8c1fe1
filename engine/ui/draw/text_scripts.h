#pragma once
// Characters of the game's twelve languages: UTF-8 decoding and the writing system of each
// character, which picks the font and the line-break rules.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextScript { Common, Latin, Cyrillic, Thai, Kana, Han, Hangul, Mark };

// Malformed bytes (a broken save, a cut string) become U+FFFD, one per bad byte, never a crash.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);

TextScript ScriptOf(char32_t c);
// Drawn with East Asian fonts and line breaks (ideographs, kana, Hangul, their punctuation).
bool IsEastAsian(char32_t c);
// A mark that sits on the character before it and must never be parted from it.
inline bool IsMark(char32_t c) { return ScriptOf(c) == TextScript::Mark; }
// HarfBuzz's four-letter script name for a run of this script.
const char* ScriptTag(TextScript s);

}  // namespace engine
