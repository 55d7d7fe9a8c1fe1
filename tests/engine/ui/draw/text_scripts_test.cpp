/*
 * Checks UTF-8 decoding and encoding and the assignment of scripts to code points, mostly by
 * looping over tables of cases. Valid strings must survive a trip through DecodeUtf8 and
 * AppendUtf8 unchanged, while malformed ones must give an exact sequence of code points. The
 * script cases cover combining marks, digits, spaces and punctuation as well as letters.
 */
#include "engine/ui/draw/text_scripts.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(TextScripts, Utf8RoundTripsTheGamesLanguages) {
  for (const char* s : {"Hello", "Привет", "こんにちは", "你好", "สวัสดี", "Žluťoučký kůň", "😀 emoji"}) {
    std::string back;
    for (char32_t c : DecodeUtf8(s)) AppendUtf8(back, c);
    EXPECT_EQ(back, s);
  }
}

TEST(TextScripts, BrokenBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string want;
  };
  // Each broken byte gives its own U+FFFD, so a three-byte surrogate gives three. Split literals
  // such as "a\xFF" "b" stop the hex escape from taking in the b.
  const Case cases[] = {
      {"a\xFF" "b", U"a\uFFFDb"},
      {"\xE3\x81", U"\uFFFD\uFFFD"},               // cut in the middle of a character
      {"\xC0\xAF", U"\uFFFD\uFFFD"},               // an overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},     // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE3\x81" "A", U"\uFFFD\uFFFDA"},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got = DecodeUtf8(c.bytes);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.want);
  }
}

TEST(TextScripts, EachCharacterHasItsScript) {
  struct Case {
    char32_t c;
    TextScript want;
  };
  const Case cases[] = {
      {U'A', TextScript::Latin},     {U'ž', TextScript::Latin},    {U'Я', TextScript::Cyrillic},
      {U'ก', TextScript::Thai},      {U'\u0E35', TextScript::Mark}, {U'\u0301', TextScript::Mark},
      {U'あ', TextScript::Kana},     {U'カ', TextScript::Kana},    {U'語', TextScript::Han},
      {U'。', TextScript::Han},      {U'한', TextScript::Hangul},  {U'3', TextScript::Common},
      {U' ', TextScript::Common},    {U'!', TextScript::Common},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptOf(c.c), c.want) << static_cast<uint32_t>(c.c);
}

}  // namespace
}  // namespace engine::test
