/*
 * Checks that the pixels match the given size, then writes them through stb_image_write, whose
 * function bodies the macro compiles into this source; just one source of a program may define it.
 */
#include "engine/render/gl/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/base/log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The sides are widened before multiplying, so a large picture cannot overflow int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("WritePng '{}': {} x {} does not match {} bytes of pixels", path, width, height, rgba.size());
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("WritePng: cannot write '{}'", path);
    return false;
  }
  return true;
}

}  // namespace engine
