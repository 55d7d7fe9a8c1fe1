// The damage screen's pictures: a frame of blood that leaves the view clear, with drips from the
// top edge, and a smear that is thicker at the edges than in the middle.
#include "engine/ui/draw/damage_sprites.h"

#include <gtest/gtest.h>

#include "engine/ui/draw/ui_sprites.h"

namespace engine {
namespace {

int Alpha(const RgbaImage& img, float u, float vDown) {
  int x = std::min(img.width - 1, static_cast<int>(u * static_cast<float>(img.width)));
  int y = std::min(img.height - 1, static_cast<int>(vDown * static_cast<float>(img.height)));
  return img.At(x, y)[3];
}

TEST(DamageSprites, BloodFrameIsRedAtTheEdgesClearInTheMiddleAndDripsFromTheTop) {
  const RgbaImage* img = UISprites::Get("blood_frame");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width * 9, img->height * 16);  // the screen's shape, so it is not squashed
  EXPECT_EQ(Alpha(*img, 0.5f, 0.5f), 0);
  EXPECT_EQ(Alpha(*img, 0.35f, 0.6f), 0);
  for (auto [u, v] : {std::pair{0.005f, 0.5f}, {0.995f, 0.5f}, {0.5f, 0.995f}, {0.01f, 0.01f}, {0.99f, 0.99f}}) {
    EXPECT_GT(Alpha(*img, u, v), 200) << u << "," << v;
    const uint8_t* px = img->At(std::min(img->width - 1, static_cast<int>(u * static_cast<float>(img->width))),
                                std::min(img->height - 1, static_cast<int>(v * static_cast<float>(img->height))));
    EXPECT_GT(px[0], 2 * px[1] + 20) << "red at " << u << "," << v;
    EXPECT_GT(px[0], 2 * px[2] + 20) << "red at " << u << "," << v;
  }
  // A quarter of the way down, below the band: only the drips, in thin separate runs.
  int row = img->height / 4, covered = 0, runs = 0;
  bool in = false;
  for (int x = 0; x < img->width; ++x) {
    bool blood = img->At(x, row)[3] > 128;
    covered += blood;
    runs += blood && !in;
    in = blood;
  }
  EXPECT_GE(runs, 4);
  EXPECT_LT(covered, img->width / 5);
}

TEST(DamageSprites, SmearIsPaleAndHeavierAtTheEdges) {
  const RgbaImage* img = UISprites::Get("blur_smear");
  ASSERT_NE(img, nullptr);
  int middle = Alpha(*img, 0.5f, 0.5f), edge = Alpha(*img, 0.01f, 0.5f);
  EXPECT_GT(middle, 20);   // the whole view goes hazy
  EXPECT_LT(middle, 200);  // but stays readable
  EXPECT_GT(edge, middle);
  const uint8_t* px = img->At(img->width / 2, img->height / 2);
  EXPECT_GT(px[0], 180);
  EXPECT_GT(px[1], 170);
}

}  // namespace
}  // namespace engine
