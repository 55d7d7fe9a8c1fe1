#pragma once
// The glyphs of world texts (TextMesh), drawn with the same fonts and shaping as the user
// interface, for the GL renderer's text pass.
#include "engine/render/gl/gl_text_pass.h"

namespace engine {

class FontSet;

// Keeps a reference to fonts, which must outlive the rasterizer.
TextRasterizer WorldTextRasterizer(FontSet& fonts);

}  // namespace engine
