#include "engine/window/screenshot.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

// Private to this file, so another PNG writer in the program can never clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/base/log.h"
#include "engine/files/file_io.h"

namespace engine {

RgbaImage ReadFramebuffer(int width, int height) {
  RgbaImage image(width, height);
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
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFb));
  size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(image.At(0, y), &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool SavePng(const std::string& path, const RgbaImage& image, std::string& error) {
  if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    error = "there is no picture to write";
    return false;
  }
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(image.pixels.data(), image.width * 4, image.width, image.height, 4, &length);
  if (!png) {
    error = "the PNG could not be encoded";
    return false;
  }
  bool ok = AtomicWrite(path, std::string_view(reinterpret_cast<const char*>(png), static_cast<size_t>(length)));
  std::free(png);
  if (!ok) error = "can't write " + path + " (see the log)";
  return ok;
}

}  // namespace engine
