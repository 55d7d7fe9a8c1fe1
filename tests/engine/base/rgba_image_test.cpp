// The one picture type: how each kind starts, reads that wrap like a tiling texture, and writes that
// keep inside the picture.
#include <gtest/gtest.h>

#include "engine/base/rgba_image.h"

namespace engine {
namespace {

// A negative side becomes zero while the other is kept, so Clear(-4, 5) is 0 by 5 and empty. The
// buffer must always hold four bytes per pixel, which makes it empty too.
TEST(RgbaImageTest, ClearStartsTransparentWhiteStartsOpaqueAndNoSideIsNegative) {
  struct Case {
    RgbaImage image;
    int width, height;
    uint8_t every;
  } cases[] = {{RgbaImage::Clear(3, 2), 3, 2, 0}, {RgbaImage::White(2, 3), 2, 3, 255},
               {RgbaImage::Clear(-4, 5), 0, 5, 0}, {RgbaImage::White(4, -1), 4, 0, 255}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.image.width, c.width);
    EXPECT_EQ(c.image.height, c.height);
    EXPECT_EQ(c.image.empty(), c.width == 0 || c.height == 0);
    ASSERT_EQ(c.image.pixels.size(), static_cast<size_t>(c.width * c.height * 4));
    for (uint8_t b : c.image.pixels) EXPECT_EQ(b, c.every);
  }
}

TEST(RgbaImageTest, ReadsWrapAroundEveryEdge) {
  RgbaImage img = RgbaImage::Clear(3, 2);
  img.SetColor(2, 1, {1, 0, 0, 1});
  img.SetColor(0, 0, {0, 0, 1, 1});
  // In this 3 by 2 picture, x = 5 and x = -4 both land on column 2. The negative cases matter
  // because % in C++ keeps the sign: -4 % 3 is -1, not 2.
  struct Case {
    int x, y;
    Color expected;
  } cases[] = {{2, 1, {1, 0, 0, 1}},  {-1, -1, {1, 0, 0, 1}}, {5, 3, {1, 0, 0, 1}}, {-4, 1, {1, 0, 0, 1}},
               {3, 2, {0, 0, 1, 1}},  {-3, -2, {0, 0, 1, 1}}, {6, 4, {0, 0, 1, 1}}, {1, 0, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(img.WrappedColor(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  // With no width or height there is nothing to wrap by, and a remainder by zero must not be
  // attempted.
  EXPECT_EQ(RgbaImage{}.WrappedColor(4, 4), Color::Black()) << "an empty picture reads black, not out of bounds";
}

TEST(RgbaImageTest, WritesClampTheChannelsAndLeaveOutsidePixelsAlone) {
  RgbaImage img = RgbaImage::White(2, 2);
  // Channels are clamped to 0..1 before scaling: 2 becomes 255, -1 becomes 0, and 0.5 gives 127.5,
  // which rounds to 128.
  img.SetColor(1, 0, {2.f, -1.f, 0.5f, 1.f});
  const uint8_t* p = img.At(1, 0);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 128);
  EXPECT_EQ(p[3], 255);
  // The whole buffer is compared, since (2, 0) in a picture two wide would otherwise fall on the
  // first pixel of the next row.
  const std::vector<uint8_t> before = img.pixels;
  for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) img.SetColor(x, y, {0, 0, 0, 0});
  EXPECT_EQ(img.pixels, before) << "a write off the edge does not wrap onto the other side";
}

}  // namespace
}  // namespace engine
