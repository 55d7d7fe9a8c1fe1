/*
 * Checks how ParseRichText turns markup into spans of text with a style, and how ParseTextColor
 * reads colour values. One table compares the joined span text with the result of StripRichText;
 * the other tests look at styles, nesting and values that cannot be read.
 */
#include "engine/ui/draw/rich_text_spans.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

namespace engine::test {
namespace {

std::string Joined(const std::vector<StyledSpan>& spans) {
  std::string s;
  for (auto& sp : spans) s += sp.text;
  return s;
}

// What is drawn must be what the rest of the game measures and checks as the visible text.
class SpansMatchStripped : public ::testing::TestWithParam<const char*> {};

TEST_P(SpansMatchStripped, SameCharacters) { EXPECT_EQ(Joined(ParseRichText(GetParam())), StripRichText(GetParam())); }

// The inputs mix proper tags with unknown, unclosed, stray and empty ones, where the two functions
// could come to disagree.
INSTANTIATE_TEST_SUITE_P(Markup, SpansMatchStripped,
                         ::testing::Values("plain", "<b>bold</b> and <i>slanted</i>", "a < b > c", "<foo>kept</foo>",
                                           "<color=#FF0000>red</color>", "<size=40>big</size>", "<size=>empty value",
                                           "<quad material=1 x=0>icon", "</b>stray close", "<b>never closed",
                                           "<color=red><b>both</b></color>", "<>", "<b", "<material=2>m</material>",
                                           "日本語<b>太字</b>"));

TEST(RichTextSpans, TagsBecomeStyles) {
  std::vector<StyledSpan> s = ParseRichText("a<b>b<color=#00FF0080>c</color></b><i>d</i>");
  // Spans are cut where the style changes: "a", "b", "c" and "d", with "c" both bold and coloured.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].text, "a");
  EXPECT_EQ(s[0].style, TextStyle{});
  EXPECT_TRUE(s[1].style.bold);
  EXPECT_FALSE(s[1].style.color.has_value());
  EXPECT_TRUE(s[2].style.bold);
  ASSERT_TRUE(s[2].style.color.has_value());
  // The last two hex digits are alpha: 80 is 128, so 128 / 255.
  EXPECT_EQ(*s[2].style.color, (Color{0, 1, 0, 128 / 255.f}));
  EXPECT_FALSE(s[3].style.bold);
  EXPECT_TRUE(s[3].style.italic);
}

TEST(RichTextSpans, ClosingTagEndsTheInnermostOfItsName) {
  std::vector<StyledSpan> s = ParseRichText("<color=red>r<color=blue>b</color>r</color>n");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(*s[0].style.color, Color::Red());
  EXPECT_EQ(*s[1].style.color, (Color{0, 0, 1, 1}));
  // Closing blue goes back to the red around it, not to the plain style, so open tags have to be
  // remembered in order.
  EXPECT_EQ(*s[2].style.color, Color::Red());
  EXPECT_FALSE(s[3].style.color.has_value());
}

TEST(RichTextSpans, SizeAndUnreadableValues) {
  std::vector<StyledSpan> s = ParseRichText("<size=32>big</size><size=abc>odd</size><color=#12>bad</color>");
  // "odd" and "bad" both end up with the plain style, so they share one span and the count is two.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].style.size, 32);
  // Markup whose value means nothing is still markup: hidden, and the text keeps the plain style.
  EXPECT_EQ(s[1].text, "oddbad");
  EXPECT_EQ(s[1].style, TextStyle{});
}

struct ColorCase {
  const char* text;
  bool ok;
  Color want;
};

TEST(RichTextSpans, ColourValues) {
  const ColorCase cases[] = {
      {"#FF8000", true, {1, 128 / 255.f, 0, 1}}, {"#ff800040", true, {1, 128 / 255.f, 0, 64 / 255.f}},
      {"\"#FFFFFF\"", true, {1, 1, 1, 1}},       {"yellow", true, {1, 1, 0, 1}},
      {"#GG0000", false, {}},                    {"#FFF", false, {}},
      {"no-such-colour", false, {}},             {"", false, {}},
  };
  for (const ColorCase& c : cases) {
    Color got;
    // Quotes around a value are accepted, but three-digit hex, bad digits, unknown names and empty
    // text are refused. The colour is compared only on success.
    EXPECT_EQ(ParseTextColor(c.text, got), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(got, c.want) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine::test
