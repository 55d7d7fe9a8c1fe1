/*
 * Generates each named texture and judges the pixels by statistics instead of stored reference
 * images: repeatability, variation, seams at the wrap and mean colour. Average and LineDifference
 * reduce an image to a few numbers, which the parameterised tests compare with limits. The last
 * two tests go through the Textures registry, where RegisterAll publishes the same images. That
 * registry is shared, so they clear it before they register anything.
 */
#include "engine/render/procedural/procedural_textures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"

using namespace engine;

namespace {

struct Mean {
  float r = 0, g = 0, b = 0;
};

Mean Average(const RgbaImage& img) {
  Mean m;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Coordinates here stay inside the image, so the wrapping has no effect; alpha is left out
      // of the mean.
      Color c = img.WrappedColor(x, y);
      m.r += c.r;
      m.g += c.g;
      m.b += c.b;
    }
  float n = static_cast<float>(img.width * img.height);
  return {m.r / n, m.g / n, m.b / n};
}

// Mean difference between two columns (or rows) of the image.
float LineDifference(const RgbaImage& img, int a, int b, bool columns) {
  int n = columns ? img.height : img.width;
  float sum = 0;
  for (int k = 0; k < n; ++k) {
    Color p = columns ? img.WrappedColor(a, k) : img.WrappedColor(k, a), q = columns ? img.WrappedColor(b, k) : img.WrappedColor(k, b);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  // Per pixel of the line, but summed over three channels: two lines that differ by 0.1 in red,
  // green and blue give 0.3.
  return sum / static_cast<float>(n);
}

class EveryTexture : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryTexture, IsTheSameEveryTimeAndNotFlat) {
  RgbaImage a = ProceduralTextures::Generate(GetParam()), b = ProceduralTextures::Generate(GetParam());
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.width, a.height);
  EXPECT_EQ(a.pixels, b.pixels);
  int distinct = 0;
  // Pixels are four bytes each, so the step of 4 compares the first channel of each pixel with
  // that of the first pixel.
  for (size_t i = 4; i < a.pixels.size(); i += 4) distinct += a.pixels[i] != a.pixels[0];
  // More than a tenth of the pixels must differ: a 64 by 64 image has 4096 pixels and needs at
  // least 410 that do.
  EXPECT_GT(distinct, static_cast<int>(a.pixels.size() / 4 / 10)) << "a texture, not a flat colour";
}

// Across the wrap, the last column meets the first as any two neighbouring columns meet.
TEST_P(EveryTexture, TilesWithoutASeam) {
  const RgbaImage& img = *ProceduralTextures::Get(GetParam());
  for (bool columns : {true, false}) {
    int n = columns ? img.width : img.height;
    float inner = 0;
    // Adds up the n - 1 pairs of neighbours inside the image, which gives the texture's own usual
    // step from line to line.
    for (int k = 1; k < n; ++k) inner += LineDifference(img, k - 1, k, columns);
    inner /= static_cast<float>(n - 1);
    // The limit scales with how rough the texture is: an inner mean of 0.04 allows 0.12 at the
    // wrap. The fixed 0.02 keeps very smooth textures, whose inner mean is close to zero, from
    // failing on a tiny step.
    EXPECT_LE(LineDifference(img, n - 1, 0, columns), inner * 2.5f + 0.02f) << (columns ? "left and right edges" : "top and bottom edges");
  }
}

INSTANTIATE_TEST_SUITE_P(Procedural, EveryTexture, ::testing::ValuesIn(ProceduralTextures::Names()),
                         [](const auto& test) { return test.param; });

TEST(ProceduralTextures, NamesMakeTheirOwnPatterns) {
  EXPECT_NE(ProceduralTextures::Generate("wallpaper").pixels, ProceduralTextures::Generate("carpet").pixels);
  EXPECT_EQ(ProceduralTextures::Get("no such texture"), nullptr);
  // Get answers an unknown name with null and Generate answers it with an empty image, so callers
  // have to check for different things.
  EXPECT_TRUE(ProceduralTextures::Generate("no such texture").empty());
}

// The check is a plain function pointer, which works because the lambdas in the table capture
// nothing.
struct HueCase {
  const char* name;
  const char* looksLike;
  bool (*check)(Mean m);
};

// The limits are loose on purpose, so a pattern can be retuned without failing as long as its hue
// holds. For wallpaper, a mean of (0.7, 0.6, 0.4) passes, while (0.7, 0.5, 0.4) fails because
// green is then only 0.1 above blue.
const HueCase kHues[] = {
    {"wallpaper", "yellowish: red and green well above blue", [](Mean m) { return m.r > m.b + 0.2f && m.g > m.b + 0.15f && m.r >= m.g; }},
    {"tile", "bluish white: bright, blue at least red", [](Mean m) { return m.r > 0.7f && m.b >= m.r && m.b > m.g - 0.02f; }},
    {"carpet", "a dull yellow-brown", [](Mean m) { return m.r > m.b && m.r < 0.7f; }},
    {"water", "teal: green and blue above red", [](Mean m) { return m.g > m.r + 0.1f && m.b > m.r + 0.1f; }},
    {"light_panel", "near white", [](Mean m) { return m.r > 0.8f && m.g > 0.8f && m.b > 0.65f; }},
    {"rust", "orange-brown", [](Mean m) { return m.r > m.g && m.g > m.b; }},
    {"concrete", "grey", [](Mean m) { return std::abs(m.r - m.b) < 0.08f && m.r > 0.3f; }},
};

class TextureHue : public ::testing::TestWithParam<HueCase> {};

TEST_P(TextureHue, HasItsDominantColour) {
  Mean m = Average(*ProceduralTextures::Get(GetParam().name));
  EXPECT_TRUE(GetParam().check(m)) << GetParam().name << " should be " << GetParam().looksLike << "; mean " << m.r << ", "
                                   << m.g << ", " << m.b;
}

INSTANTIATE_TEST_SUITE_P(Procedural, TextureHue, ::testing::ValuesIn(kHues),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ProceduralTextures, ReadableThroughTexturesHeadless) {
  Textures::Clear();
  ProceduralTextures::RegisterAll();
  const RgbaImage& img = *ProceduralTextures::Get("ceiling_tiles");
  Texture* t = Textures::Find("ceiling_tiles");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isReadable);
  EXPECT_EQ(t->width, img.width);
  Color a = t->GetPixel(17, 40), b = img.WrappedColor(17, 40);
  EXPECT_FLOAT_EQ(a.r, b.r);
  EXPECT_FLOAT_EQ(a.b, b.b);
  EXPECT_EQ(t->GetPixel(-5, 1000), img.WrappedColor(0, img.height - 1)) << "GetPixel clamps as textures do";
}

TEST(ProceduralTextures, FillsInATextureRegisteredWithoutPixels) {
  Textures::Clear();
  Texture bare;
  // Only the name is set, as when something refers to a texture before its pixels exist;
  // RegisterAll has to make that entry readable.
  bare.name = "wood";
  Textures::Register(bare);
  ProceduralTextures::RegisterAll();
  EXPECT_TRUE(Textures::Find("wood")->isReadable);
  Texture own;
  own.name = "metal";
  // Being readable with a pixel source is what marks this texture as having its own pixels. It
  // replaces the generated "metal" of the first RegisterAll, and the second call must leave it
  // alone.
  own.isReadable = true;
  own.pixelSource = [](int, int) { return Color::Red(); };
  Textures::Register(own);
  ProceduralTextures::RegisterAll();
  EXPECT_EQ(Textures::Find("metal")->GetPixel(0, 0), Color::Red()) << "a texture with its own pixels keeps them";
  // Removes the red "metal", which tests that run later in the process would otherwise find.
  Textures::Clear();
}

}  // namespace
