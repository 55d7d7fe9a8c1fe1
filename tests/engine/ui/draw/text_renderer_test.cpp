/*
 * Renders text blocks with the installed fonts and examines the pixels that come out. Draw fills a
 * UITextBlock and passes it to the renderer, and the tests judge the image by its alpha sum, by
 * differing pixels, by colour or by size and origin, since exact pixels depend on the fonts. Tests
 * are skipped when a needed font is not installed.
 */
#include "engine/ui/draw/text_renderer.h"

#include <gtest/gtest.h>

#include "engine/ui/draw/text_scripts.h"

namespace engine::test {
namespace {

long Ink(const RgbaImage& img) {
  long sum = 0;
  // Pixels are four bytes with alpha last, so the walk starts at 3; a fully covered pixel adds
  // 255.
  for (size_t i = 3; i < img.pixels.size(); i += 4) sum += img.pixels[i];
  return sum;
}

// Pixels whose coverage differs by more than half between two images (compared from the top-left).
long Differing(const RgbaImage& a, const RgbaImage& b) {
  long n = 0;
  for (int y = 0; y < std::max(a.height, b.height); ++y)
    for (int x = 0; x < std::max(a.width, b.width); ++x) {
      // Beyond an image's edge the alpha counts as 0, so images of unequal size can be compared.
      int pa = x < a.width && y < a.height ? a.At(x, y)[3] : 0, pb = x < b.width && y < b.height ? b.At(x, y)[3] : 0;
      n += std::abs(pa - pb) > 128;
    }
  return n;
}

class TextRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running. Each role owns two faces, so role * 2 is
    // its first face and face / 2 gives the role back.
    if (!fonts.ok()) GTEST_SKIP() << "no Latin font: " << fonts.problem();
    for (int role : {FontSet::kCjkJapanese, FontSet::kThai})
      if (fonts.FilePath(role * 2).empty()) GTEST_SKIP() << "the CJK or Thai font package is not installed";
  }
  RenderedText Draw(const std::string& text, Rect rect = {0, 0, 2000, 200}, Text::Anchor a = Text::Anchor::UpperLeft,
                    Color base = Color::White()) {
    UITextBlock b;
    b.text = text;
    b.pixelSize = 32;
    b.rect = rect;
    b.alignment = a;
    return renderer.Render(b, base);
  }
  FontSet fonts;
  // Built from fonts, so it has to be declared after it: members are initialised in declaration
  // order.
  TextRenderer renderer{fonts};
};

struct ScriptCase {
  const char* language;
  const char* text;
  const char* fontFile;  // the face that must draw it
};

TEST_F(TextRendering, EachLanguageDrawsItsGlyphsNotMissingGlyphBoxes) {
  const ScriptCase cases[] = {
      {"Japanese", "日本語のテキスト", "NotoSansCJK"}, {"Chinese", "你好世界", "NotoSansCJK"},
      {"Thai", "สวัสดีครับ", "Garuda"},               {"Russian", "Привет", "DejaVuSans"},
      {"Czech", "Žluťoučký", "DejaVuSans"},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.language);
    size_t letters = 0;
    for (char32_t ch : DecodeUtf8(c.text)) {
      // A mark sits on its base letter and is not counted, which keeps the number of boxes equal
      // to the letters drawn.
      if (IsMark(ch)) continue;
      ++letters;
      int face = fonts.FaceFor(ch, -1, "", false);
      EXPECT_TRUE(fonts.Provides(face, ch)) << static_cast<uint32_t>(ch);
      EXPECT_NE(fonts.FilePath(face).find(c.fontFile), std::string::npos) << fonts.FilePath(face);
    }
    // As many characters no font has: the missing-glyph boxes a broken fallback would draw.
    std::string boxes;
    for (size_t i = 0; i < letters; ++i) AppendUtf8(boxes, 0x10FFFD);
    RenderedText text = Draw(c.text), missing = Draw(boxes);
    ASSERT_FALSE(text.image.empty());
    ASSERT_FALSE(missing.image.empty());
    EXPECT_GT(Ink(text.image), 0);
    // Ink / 255 is about the number of covered pixels, and over a fifth of them must differ: an
    // ink of 255000 means 1000 pixels, so more than 200.
    EXPECT_GT(Differing(text.image, missing.image), Ink(text.image) / 255 / 5);
  }
}

TEST_F(TextRendering, HanFormsFollowTheLanguageButKanaStaysJapanese) {
  int japanese = fonts.FaceFor(U'语', -1, "", false);
  // The same code point is looked up before and after, so a different face can only come from this
  // switch.
  fonts.SetChineseHan(true);
  int chinese = fonts.FaceFor(U'语', -1, "", false);
  EXPECT_EQ(japanese / 2, FontSet::kCjkJapanese);
  EXPECT_EQ(chinese / 2, FontSet::kCjkChinese);
  EXPECT_EQ(fonts.FaceFor(U'か', -1, "", false) / 2, FontSet::kCjkJapanese);
}

TEST_F(TextRendering, MarkupIsAppliedNotShown) {
  long plain = Ink(Draw("Heavy words").image), bold = Ink(Draw("<b>Heavy words</b>").image);
  EXPECT_GT(bold, plain * 11 / 10);
  // The tags take no room.
  EXPECT_EQ(Draw("<color=red>Heavy</color>").image.width, Draw("Heavy").image.width);
  // The base colour is green, so GGG shows the colour of untagged text while the tag overrides it
  // for RRR.
  RenderedText two = Draw("<color=#FF0000>RRR</color>GGG", {0, 0, 2000, 200}, Text::Anchor::UpperLeft, {0, 1, 0, 1});
  int reds = 0, greens = 0;
  for (int y = 0; y < two.image.height; ++y)
    for (int x = 0; x < two.image.width; ++x) {
      const uint8_t* p = two.image.At(x, y);
      // Faint edge pixels are left out, so only nearly solid ones are judged by colour.
      if (p[3] < 200) continue;
      bool left = x < two.image.width / 2;
      reds += left && p[0] > 200 && p[1] < 60;
      greens += !left && p[1] > 200 && p[0] < 60;
    }
  EXPECT_GT(reds, 20);
  EXPECT_GT(greens, 20);
}

TEST_F(TextRendering, AlignmentPlacesTheBlockInItsRectangle) {
  const Rect r{100, 50, 600, 300};
  RenderedText ul = Draw("Exit", r, Text::Anchor::UpperLeft), mc = Draw("Exit", r, Text::Anchor::MiddleCenter),
               lr = Draw("Exit", r, Text::Anchor::LowerRight);
  // The origin is the image's lower left corner and y points up: with r reaching from y 50 to 350,
  // an upper block has its top at 350 and a lower one its origin at 50.
  float h = static_cast<float>(ul.image.height);
  EXPECT_FLOAT_EQ(ul.origin.x, r.x);
  EXPECT_FLOAT_EQ(ul.origin.y + h, r.y + r.height);
  EXPECT_NEAR(mc.origin.y, r.y + (r.height - h) / 2, 1);
  EXPECT_NEAR(mc.origin.x - r.x, (r.x + r.width) - (mc.origin.x + static_cast<float>(mc.image.width)), 3);
  EXPECT_FLOAT_EQ(lr.origin.y, r.y);
  EXPECT_NEAR(lr.origin.x + static_cast<float>(lr.image.width), r.x + r.width, 3);
}

TEST_F(TextRendering, WrapsToTheRectangleWidth) {
  const std::string text = "You hear something moving behind the pool hall doors";
  RenderedText wide = Draw(text), narrow = Draw(text, {0, 0, 250, 600});
  EXPECT_GT(narrow.image.height, wide.image.height * 2);
  EXPECT_LE(narrow.image.width, 250 + 4);
}

TEST_F(TextRendering, BrokenBytesAndEmptyTextAreSafe) {
  // The bytes FF and FE never occur in valid UTF-8.
  EXPECT_FALSE(Draw("ok \xFF\xFE broken").image.empty());
  EXPECT_TRUE(Draw("").image.empty());
  EXPECT_TRUE(Draw("<b></b>").image.empty());
}

}  // namespace
}  // namespace engine::test
