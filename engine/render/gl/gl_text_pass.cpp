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

std::string KeyOf(const TextMesh& t, int pixelSize) {
  Color c = t.color;
  return t.text + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(static_cast<int>(t.alignment)) +
         '\x1f' + (t.richText ? "r" : "p") + '\x1f' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
         std::to_string(c.b) + '\x1f' + std::to_string(t.wrapWidth) + '\x1f' + std::to_string(t.characterSize);
}

}  // namespace

GlTextPass::~GlTextPass() {
  for (auto& [id, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlTextPass::Init(std::string& error) {
  if (!program_.Build(kTextVertex, kTextFragment, error)) return false;
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  MakeQuad(vao_, vbo_, corners);
  return true;
}

void GlTextPass::Sync(const std::vector<TextMesh*>& texts) {
  ++frame_;
  for (TextMesh* t : texts)
    if (t) entries_[t->GetInstanceID()].seen = frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.seen == frame_) { ++it; continue; }
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    it = entries_.erase(it);
  }
}

GlTextPass::Entry* GlTextPass::EntryFor(const TextMesh& t) {
  Entry& e = entries_[t.GetInstanceID()];
  int fontSize = t.fontSize > 0 ? t.fontSize : kTextMeshDefaultFontSize;
  int pixelSize = RasterSize(fontSize);
  std::string key = KeyOf(t, pixelSize);
  if (e.key != key || (!e.texture && !key.empty())) {
    e.key = std::move(key);
    TextImage img = rasterizer_ ? rasterizer_(t, pixelSize) : TextImage{};
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4) {
      if (e.texture) glDeleteTextures(1, &e.texture);
      e.texture = 0;
      e.width = e.height = 0;
      return nullptr;
    }
    UploadRgba(e.texture, img.width, img.height, img.rgba.data());
    e.width = img.width;
    e.height = img.height;
    e.pixelSize = pixelSize;
    ++uploads;
  }
  return e.texture ? &e : nullptr;
}

void GlTextPass::Draw(const CameraView& view, const std::vector<TextMesh*>& texts) {
  if (texts.empty() || !vao_ || !view.camera) return;
  Mat4 viewProjection = view.projection * view.view;
  program_.Use();
  program_.Set("uGlyphs", 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // readable from the front; mirrored from behind, as a thin sign would be
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  for (TextMesh* t : texts) {
    if (!t || t->text.empty() || !view.camera->cullingMask.Contains(t->gameObject()->layer)) continue;
    Entry* e = EntryFor(*t);
    if (!e) continue;
    int fontSize = t->fontSize > 0 ? t->fontSize : kTextMeshDefaultFontSize;
    float unitsPerRasterPixel = kTextMeshUnitsPerPixel * t->characterSize * static_cast<float>(fontSize) /
                                static_cast<float>(e->pixelSize);
    float w = static_cast<float>(e->width) * unitsPerRasterPixel, h = static_cast<float>(e->height) * unitsPerRasterPixel;
    int a = static_cast<int>(t->anchor), column = a % 3, row = a / 3;
    float x = column == 0 ? 0 : column == 1 ? -w / 2 : -w;
    float y = row == 0 ? -h : row == 1 ? -h / 2 : 0;
    program_.Set("uModelViewProjection", viewProjection * t->transform().localToWorldMatrix());
    program_.Set("uQuad", Vec4{x, y, w, h});
    program_.Set("uAlpha", std::clamp(t->color.a, 0.f, 1.f));
    glBindTexture(GL_TEXTURE_2D, e->texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
