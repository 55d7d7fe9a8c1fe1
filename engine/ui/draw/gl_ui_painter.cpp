/*
 * Turns a back-to-front list of draw items into GL triangles, keeping colours premultiplied from
 * upload to blending. Until Init succeeds, Paint only counts frames. Paint gathers vertices in
 * batch_ and has Flush draw them whenever the texture changes, which keeps the items' order.
 * SpriteTexture and Text supply the textures from two caches: sprites stay until Release, while
 * texts can also leave through Evict at the end of a Paint. Both caches hold bare GL names, so
 * they are deleted here by hand.
 */
#include "engine/ui/draw/gl_ui_painter.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/ui/draw/gl_ui_state.h"
#include "engine/ui/draw/ui_sprites.h"

namespace engine {

namespace {

// Pixels to clip space: on a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1. The
// locations must match the attribute indices in Init.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
  vUv = uv;
  vColor = color;
}
)";
// Both factors are premultiplied, so the product is too: a white texel at half coverage (0.5 in
// all four channels) under a half-faded white gives 0.25 in all four.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
out vec4 outColor;
void main() { outColor = texture(image, vUv) * vColor; }
)";

}  // namespace

GLuint UploadPremultiplied(const RgbaImage& image, bool mipmaps) {
  std::vector<uint8_t> px = image.pixels;
  // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    for (int c = 0; c < 3; ++c) px[i + static_cast<size_t>(c)] = static_cast<uint8_t>((px[i + static_cast<size_t>(c)] * px[i + 3] + 127) / 255);
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  // The mipmap filter needs the smaller levels; without them the texture is incomplete and does
  // not sample properly.
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

GlUIPainter::~GlUIPainter() { Release(); }

// Also run by Init, so everything is reset for a second start. sprites_ may hold white_ under the
// names of missing sprites; GL ignores the repeated delete.
void GlUIPainter::Release() {
  for (CachedText& t : texts_.Clear()) glDeleteTextures(1, &t.texture);
  for (auto& [_, t] : sprites_) glDeleteTextures(1, &t);
  sprites_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  program_.reset();
  white_ = vbo_ = vao_ = 0;
}

bool GlUIPainter::Init(std::string& error) {
  Release();
  program_ = std::make_unique<GlProgram>();
  if (!program_->Build(kVertex, kFragment, error)) {
    error = "UI shader: " + error;
    program_.reset();
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The attribute pointers below are recorded in the bound vertex array together with the buffer
  // bound at that moment, so both binds come first.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  white_ = UploadPremultiplied(RgbaImage::White(1, 1), false);
  return true;
}

GLuint GlUIPainter::SpriteTexture(const std::string& name) {
  if (name.empty()) return white_;
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  const RgbaImage* img = UISprites::Get(name);
  // An unknown sprite is remembered as the white texel, so it draws in its plain colour and is not
  // looked up again.
  GLuint t = img ? UploadPremultiplied(*img, true) : white_;
  sprites_.emplace(name, t);
  return t;
}

const GlUIPainter::CachedText* GlUIPainter::Text(const UIDrawItem& item, TextRenderer& text, bool chineseHan) {
  const UITextBlock& b = item.text;
  auto byte = [](float v) { return std::lround(Clamp01(v) * 255); };
  // Whatever changes the pixels belongs in this key. Position and alpha are left out, so a moving
  // or fading text reuses its image.
  std::string key = Format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}x{}\x1f{}.{}.{}\x1f{}\x1f{}", b.text, b.font, b.pixelSize,
                           std::lround(b.pixelsPerUnit * 100), b.richText, std::lround(b.rect.width),
                           std::lround(b.rect.height), byte(item.color.r), byte(item.color.g), byte(item.color.b),
                           static_cast<int>(b.alignment), chineseHan);
  if (const CachedText* hit = texts_.Find(key, frame_)) return hit;
  RenderedText r = text.Render(b, item.color);
  CachedText c;
  if (!r.image.empty()) {
    c.texture = UploadPremultiplied(r.image, false);
    c.width = r.image.width;
    c.height = r.image.height;
    c.offset = r.origin - b.rect.min();
  }
  // A text with no image is stored too, with texture 0, so it is not rendered again each frame;
  // the extra 64 gives even that entry a cost. The pointer holds until Evict.
  return &texts_.Insert(key, c, r.image.pixels.size() + 64, frame_);
}

void GlUIPainter::Flush(GLuint texture) {
  if (batch_.empty()) return;
  // Uploads made while the batch was filling have changed the binding, so it is set again here.
  glBindTexture(GL_TEXTURE_2D, texture);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  batch_.clear();
}

void GlUIPainter::Paint(const std::vector<UIDrawItem>& items, int width, int height, TextRenderer* text, bool chineseHan) {
  ++frame_;
  if (!program_ || width <= 0 || height <= 0) return;
  GlUIStateScope state;  // put back whatever the world's renderer had set
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_FRAMEBUFFER_SRGB);  // UI colours are display values already
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  program_->Set("screen", Vec2{static_cast<float>(width), static_cast<float>(height)});
  program_->Set("image", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, and Flush fills whichever buffer is bound.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  GLuint current = 0;
  auto add = [&](GLuint texture, Vec2 p, Vec2 uv, Color c) {
    if (texture != current) {
      Flush(current);
      current = texture;
    }
    float a = Clamp01(c.a);
    batch_.push_back({p.x, p.y, uv.x, uv.y, Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a});
  };
  for (const UIDrawItem& item : items) {
    if (item.kind == UIDrawItem::Kind::Shape) {
      GLuint t = SpriteTexture(item.sprite);
      for (const UIVertex& v : item.triangles) add(t, v.position, v.uv, item.color);
      continue;
    }
    if (!text) continue;
    const CachedText* c = Text(item, *text, chineseHan);
    if (!c || !c->texture) continue;
    Vec2 o = item.text.rect.min() + c->offset;
    // On whole pixels each texel covers one screen pixel, so linear filtering does not blur the
    // glyphs.
    o = {std::round(o.x), std::round(o.y)};
    std::vector<UIVertex> quad;
    AddQuad(quad, Rect{o.x, o.y, static_cast<float>(c->width), static_cast<float>(c->height)});
    Color tint{1, 1, 1, item.color.a};  // the colours are in the image; the fade is not
    for (const UIVertex& v : quad) add(c->texture, v.position, v.uv, tint);
  }
  Flush(current);
  // After the last Flush, since waiting vertices may still need these textures. Texts used in this
  // frame stay, even over the byte budget.
  for (CachedText& t : texts_.Evict(frame_))
    if (t.texture) glDeleteTextures(1, &t.texture);
}

}  // namespace engine
