#include "engine/ui/draw/text_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/draw/text_scripts.h"

namespace engine::test {
namespace {

// Every character is 10 pixels wide; faces: 0 Latin, 1 Thai, 2 East Asian.
float Width(int, int, std::string_view utf8) { return 10.f * static_cast<float>(DecodeUtf8(utf8).size()); }
int Face(char32_t c, int prev, const TextStyle&) {
  if (ScriptOf(c) == TextScript::Thai) return 1;
  if (IsEastAsian(c)) return 2;
  return prev >= 0 && ScriptOf(c) == TextScript::Common ? prev : 0;
}

std::vector<TextLine> Lay(std::string_view text, float width) {
  return LayoutLines(BuildClusters({{std::string(text), {}}}, Face), width, Width);
}

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    std::string s;
    for (const TextSegment& seg : l.segments) s += seg.utf8;
    out.push_back(s);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, LatinWrapsAtSpacesAndTrailingSpacesTakeNoRoom) {
  std::vector<TextLine> lines = Lay("the quick brown fox", 100);
  EXPECT_EQ(Texts(lines), (Lines{"the quick", "brown fox"}));
  EXPECT_FLOAT_EQ(lines[0].width, 90);
  // A word that exactly fills the line still fits.
  EXPECT_EQ(Texts(Lay("abcde fghij", 50)), (Lines{"abcde", "fghij"}));
}

TEST(TextLayout, EastAsianBreaksBetweenCharactersButNeverBeforeClosingPunctuation) {
  std::vector<TextLine> lines = Lay("日本語のテキストです。", 50);
  EXPECT_EQ(Texts(lines), (Lines{"日本語のテ", "キストで", "す。"}));
  // An opening bracket never ends a line, a closing one never starts one.
  EXPECT_EQ(Texts(Lay("ああ「鍵」", 40)), (Lines{"ああ", "「鍵」"}));
}

TEST(TextLayout, ThaiWithoutSpacesBreaksBetweenClustersKeepingMarksOnTheirBase) {
  std::vector<TextLine> lines = Lay("สวัสดีครับ", 40);
  EXPECT_EQ(Texts(lines), (Lines{"สวัส", "ดีค", "รับ"}));
  for (const TextLine& l : lines) EXPECT_LE(l.width, 40);
  // A vowel written before its consonant goes with it.
  EXPECT_EQ(Texts(Lay("เกเก", 20)), (Lines{"เก", "เก"}));
}

TEST(TextLayout, NewlinesAndNoWrapping) {
  EXPECT_EQ(Texts(Lay("one\n\ntwo", 1000)), (Lines{"one", "", "two"}));
  EXPECT_EQ(Texts(Lay("a long line that never wraps", 0)), (Lines{"a long line that never wraps"}));
  // Wider than any line: one character a line, never an endless loop or an empty line.
  EXPECT_EQ(Texts(Lay("abc", 5)), (Lines{"a", "b", "c"}));
}

TEST(TextLayout, SegmentsSplitWhereTheFaceOrStyleChanges) {
  std::vector<TextLine> lines = Lay("ab กข", 0);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_EQ(lines[0].segments[0].utf8, "ab ");
  EXPECT_EQ(lines[0].segments[1].face, 1);
  EXPECT_FLOAT_EQ(lines[0].segments[1].x, 30);
  TextStyle bold;
  bold.bold = true;
  lines = LayoutLines(BuildClusters({{"ab", {}}, {"cd", bold}}, Face), 0, Width);
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_EQ(lines[0].segments[1].style, 1);
  EXPECT_EQ(lines[0].segments[1].utf8, "cd");
}

}  // namespace
}  // namespace engine::test
