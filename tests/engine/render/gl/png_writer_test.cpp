/*
 * Writes small RGBA images with WritePng and reads them back with stb_image, an independent
 * decoder, so that an error in the writer can't cancel itself out. It also checks that bad sizes
 * and paths make the call return false.
 */
#include "engine/render/gl/png_writer.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>

using namespace engine;

namespace {

// The process id keeps test processes running at the same time from overwriting each other's
// files.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("murk_png_") + std::to_string(::getpid()) + name)).string();
}

TEST(WritePng, RoundTripsSizeAndRowOrder) {
  const int w = 7, h = 3;
  std::vector<uint8_t> rgba(w * h * 4, 0);
  for (int x = 0; x < w; ++x) {
    rgba[static_cast<size_t>(x) * 4] = 255;  // the first row is red
    rgba[static_cast<size_t>(x) * 4 + 3] = 255;
  }
  // Starts at byte 28, the first pixel of the second row, so the rows below are blue and a flipped
  // image would not match.
  for (size_t i = w * 4; i < rgba.size(); i += 4) {
    rgba[i + 2] = 200;
    rgba[i + 3] = 255;
  }
  std::string path = TempPath("round.png");
  ASSERT_TRUE(WritePng(path, w, h, rgba));
  int rw = 0, rh = 0, channels = 0;
  // Asking for 4 channels makes the decoded buffer the same length as rgba, whatever channel count
  // the file stores.
  unsigned char* back = stbi_load(path.c_str(), &rw, &rh, &channels, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_EQ(std::vector<uint8_t>(back, back + rgba.size()), rgba) << "rows stay in order: the top row is first";
  stbi_image_free(back);
  std::filesystem::remove(path);
}

TEST(WritePng, RefusesPixelsOfTheWrongSizeAndUnwritablePaths) {
  std::vector<uint8_t> rgba(4 * 4 * 4, 255);
  // 5 x 4 pixels need 80 bytes and the buffer has 64. The size must be refused before a file is
  // created, as the next check shows.
  EXPECT_FALSE(WritePng(TempPath("short.png"), 5, 4, rgba));
  EXPECT_FALSE(std::filesystem::exists(TempPath("short.png")));
  EXPECT_FALSE(WritePng(TempPath("zero.png"), 0, 0, {}));
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 4, 4, rgba));
}

}  // namespace
