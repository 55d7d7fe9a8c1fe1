#pragma once
// PNG files of RGBA8 pixels, rows from the top (as GLRenderer::ReadPixels gives them): screenshots
// and texture dumps.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False (and logged) for a size that does not match the pixels or a file that cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
