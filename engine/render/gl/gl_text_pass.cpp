/*
 * Draws world texts as quads, each with a texture of its rasterized glyphs cached under the text's
 * instance id. Draw asks EntryFor for the texture, which compares a key of the text's looks with
 * the stored one and rasterizes again when they differ. The quad is then sized from the picture
 * and placed by the anchor, so raster resolution affects sharpness but not world size.
 */
#include "engine/render/gl/gl_text_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_quad.h"
#include "engine/render/gl/light_selection.h"
#include "engine/render/render_backend.h"
#include "engine/render/text_mesh.h"

namespace engine {

namespace {

// Picture rows start at the top while aCorner.y grows upwards, so v is flipped: the upper edge, y
// = 1, reads v = 0.
const char* const kTextVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // 0..1 across the text, from its lower left
uniform mat4 uModelViewProjection;
uniform vec4 uQuad;  // lower-left x, y and size in the object's plane
out vec2 vUv;
void main() {
  vUv = vec2(aCorner.x, 1.0 - aCorner.y);
  gl_Position = uModelViewProjection * vec4(uQuad.xy + aCorner * uQuad.zw, 0.0, 1.0);
}
)";

const char* const kTextFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uGlyphs;
uniform float uAlpha;
out vec4 fragColor;
void main() {
  vec4 t = texture(uGlyphs, vUv);
  // The glyphs are display colours; the world target holds linear light.
  fragColor = vec4(pow(t.rgb, vec3(2.2)), t.a * uAlpha);
  if (fragColor.a < 0.01) discard;
}
)";

// Glyphs are drawn at four times the font size (at least 24 px), so near signs stay sharp.
int RasterSize(int fontSize) { return std::clamp(fontSize * 4, 24, 256); }

// Alpha is left out because uAlpha applies it at draw time, so fading a text never rasterizes it
// again. The separators keep neighbouring fields from running together. Font size enters only
// through pixelSize: 70 and 100 both give 256 and the same key, and Draw makes up the difference
// in the quad's size.
std::string KeyOf(const TextMesh& t, int pixelSize) {
  Color c = t.color;
  return t.text + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(static_cast<int>(t.alignment)) +
         '\x1f' + (t.richText ? "r" : "p") + '\x1f' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
         std::to_string(c.b) + '\x1f' + std::to_string(t.wrapWidth) + '\x1f' + std::to_string(t.characterSize);
}

}  // namespace

bool GlTextPass::Init(std::string& error) {
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  return quad_.Init(kTextVertex, kTextFragment, corners, error);
}

void GlTextPass::Sync(const std::vector<TextMesh*>& texts) {
  pictures_.Sync([&](auto keep) {
    for (const TextMesh* t : texts)
      if (t) keep(t->GetInstanceID());
  });
}

GlTextPass::Entry* GlTextPass::EntryFor(const TextMesh& t) {
  bool fresh = false;
  Entry& e = pictures_.Use(t.GetInstanceID(), fresh);
  int fontSize = t.fontSize > 0 ? t.fontSize : kTextMeshDefaultFontSize;
  int pixelSize = RasterSize(fontSize);
  std::string key = KeyOf(t, pixelSize);
  // The key always holds separators and is never empty, so the second test means "no texture yet":
  // a text whose rasterizing failed is tried again at its next draw.
  if (e.key != key || (!e.texture && !key.empty())) {
    e.key = std::move(key);
    RgbaImage img = rasterizer_ ? rasterizer_(t, pixelSize) : RgbaImage{};
    // The byte count must match the size exactly, because the upload is given only a pointer and
    // dimensions; 100 by 20 needs 8000 bytes.
    if (img.width <= 0 || img.height <= 0 ||
        img.pixels.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4) {
      // Without this the entry would go on showing the old glyphs under the new key.
      if (e.texture) glDeleteTextures(1, &e.texture);
      e.texture = 0;
      e.width = e.height = 0;
      return nullptr;
    }
    UploadRgba(e.texture, img.width, img.height, img.pixels.data());
    e.width = img.width;
    e.height = img.height;
    e.pixelSize = pixelSize;
    ++uploads;
  }
  return e.texture ? &e : nullptr;
}

void GlTextPass::Draw(const CameraView& view, const std::vector<TextMesh*>& texts) {
  if (texts.empty() || !quad_.ready() || !view.camera) return;
  Mat4 viewProjection = view.projection * view.view;
  GlProgram& program = quad_.program();
  quad_.Begin();  // two-sided: readable from the front, mirrored from behind, as a thin sign would be
  program.Set("uGlyphs", 0);
  for (TextMesh* t : texts) {
    if (!t || t->text.empty() || !view.camera->cullingMask.Contains(t->gameObject()->layer)) continue;
    Entry* e = EntryFor(*t);
    if (!e) continue;
    int fontSize = t->fontSize > 0 ? t->fontSize : kTextMeshDefaultFontSize;
    // Dividing by the raster size cancels the oversampling. Font size 13 is rasterized at 52, so
    // at characterSize 1 a raster pixel is 0.1 * 13 / 52 = 0.025 units and 52 of them span 1.3.
    float unitsPerRasterPixel = kTextMeshUnitsPerPixel * t->characterSize * static_cast<float>(fontSize) /
                                static_cast<float>(e->pixelSize);
    float w = static_cast<float>(e->width) * unitsPerRasterPixel, h = static_cast<float>(e->height) * unitsPerRasterPixel;
    // The anchor counts row by row in threes, from the top left. Value 0 puts the lower-left
    // corner at (0, -h), so the text hangs below and to the right of the origin; 4 gives (-w/2,
    // -h/2), centred on it.
    int a = static_cast<int>(t->anchor), column = a % 3, row = a / 3;
    float x = column == 0 ? 0 : column == 1 ? -w / 2 : -w;
    float y = row == 0 ? -h : row == 1 ? -h / 2 : 0;
    program.Set("uModelViewProjection", viewProjection * t->transform().localToWorldMatrix());
    program.Set("uQuad", Vec4{x, y, w, h});
    program.Set("uAlpha", std::clamp(t->color.a, 0.f, 1.f));
    glBindTexture(GL_TEXTURE_2D, e->texture);
    quad_.DrawQuad();
  }
  quad_.End();
}

}  // namespace engine
