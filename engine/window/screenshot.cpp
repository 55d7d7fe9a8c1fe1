/*
 * Reads the framebuffer bound for drawing into an image with its top row first, and writes images
 * as PNG files. The reading needs a current GL context, and for the window it has to come before
 * the swap, which leaves the back buffer undefined.
 */
#include "engine/window/screenshot.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/render/gl/png_writer.h"

namespace engine {

RgbaImage ReadFramebuffer(int width, int height) {
  RgbaImage image = RgbaImage::Clear(width, height);
  if (image.empty()) return image;
  GLint drawFb = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFb);
  GLint readFb = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFb);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFb));
  glReadBuffer(drawFb == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> bottomUp(image.pixels.size());
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // The caller's read binding is put back.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFb));
  size_t row = static_cast<size_t>(width) * 4;
  // GL hands over the bottom row first: with a height of 3, row 0 of the image comes from row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.At(0, y), &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool SavePng(const std::string& path, const RgbaImage& image, std::string& error) {
  if (WritePng(path, image.width, image.height, image.pixels)) return true;
  error = "can't write " + path + " (the log says why)";
  return false;
}

}  // namespace engine
