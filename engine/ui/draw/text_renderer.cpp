/*
 * Renders a text block to an image in two passes over the same runs. The text becomes styled
 * spans, then clusters with a face each, then wrapped lines; the first pass measures those lines
 * to size the image, and the second draws each run and blends it in. A style number is an index
 * into the spans throughout. Fonts come from the shared FontSet, which sizes them per call, so a
 * font is fetched again right before it is measured or drawn.
 */
#include "engine/ui/draw/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/draw/text_layout.h"
#include "engine/ui/draw/text_scripts.h"

namespace engine {

namespace {

// The first character with a script of its own decides for the whole run; a run of only common
// characters and marks counts as Latin.
TextScript RunScript(std::string_view utf8) {
  for (char32_t c : DecodeUtf8(utf8)) {
    TextScript s = ScriptOf(c);
    if (s != TextScript::Common && s != TextScript::Mark) return s;
  }
  return TextScript::Latin;
}

struct LineMetrics {
  int ascent = 0, height = 0;
};

// Alpha-blends a white-on-clear SDL_ttf surface into image at (x, y) (top-left), in colour c.
void Blit(const SDL_Surface* s, RgbaImage& image, int x, int y, Color c) {
  for (int sy = 0; sy < s->h; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= image.height) continue;
    // Rows are pitch bytes apart, which can be more than the width needs.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(sy) * s->pitch;
    for (int sx = 0; sx < s->w; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= image.width) continue;
      Uint32 px = reinterpret_cast<const Uint32*>(row)[sx];
      Uint8 r, g, b, a;
      SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
      if (!a) continue;
      float srcA = static_cast<float>(a) / 255.f * Clamp01(c.a);
      uint8_t* d = image.At(dx, dy);
      float dstA = static_cast<float>(d[3]) / 255.f;
      float outA = srcA + dstA * (1 - srcA);
      const float src[3] = {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
      for (int k = 0; k < 3; ++k) {
        // The image holds colours that are not premultiplied, hence the division: white at 0.5
        // over black at 0.5 gives alpha 0.75 and colour 0.5 / 0.75 = 0.67.
        float v = (src[k] * srcA + static_cast<float>(d[k]) / 255.f * dstA * (1 - srcA)) / outA;
        d[k] = static_cast<uint8_t>(std::lround(v * 255));
      }
      d[3] = static_cast<uint8_t>(std::lround(outA * 255));
    }
  }
}

}  // namespace

RenderedText TextRenderer::Render(const UITextBlock& b, Color base) {
  RenderedText out;
  if (!fonts_.ok() || b.text.empty()) return out;
  std::vector<StyledSpan> spans = b.richText ? ParseRichText(b.text) : std::vector<StyledSpan>{{b.text, {}}};
  auto pixels = [&](int style) {
    float s = spans[static_cast<size_t>(style)].style.size;
    // Size 20 at 1.5 pixels per unit gives 30; a span without a size takes the block's.
    return s > 0 ? std::clamp(static_cast<int>(std::lround(s * b.pixelsPerUnit)), 1, 512) : b.pixelSize;
  };
  auto font = [&](int face, int style, std::string_view utf8) -> TTF_Font* {
    const TextStyle& st = spans[static_cast<size_t>(style)].style;
    TTF_Font* f = fonts_.Use(face, pixels(style), st.bold, st.italic);
    if (f) {
      // Direction and script stay set on the font, which other runs share, so they are set for
      // each run, the same for measuring as for drawing.
      TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(f, ScriptTag(RunScript(utf8)));
    }
    return f;
  };
  TextWidthFn width = [&](int face, int style, std::string_view utf8) -> float {
    TTF_Font* f = font(face, style, utf8);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  };
  std::vector<TextCluster> clusters = BuildClusters(spans, [&](char32_t c, int prev, const TextStyle& st) {
    return fonts_.FaceFor(c, prev, b.font, st.bold);
  });
  std::vector<TextLine> lines = LayoutLines(clusters, b.rect.width, width);

  // Lines as tall as their tallest face; an empty line as tall as the widget's own face.
  std::vector<LineMetrics> metrics;
  float blockWidth = 0;
  int blockHeight = 0;
  bool slanted = false;
  for (const TextLine& line : lines) {
    LineMetrics m;
    if (line.segments.empty())
      if (TTF_Font* f = fonts_.Use(fonts_.FaceFor('A', -1, b.font, false), b.pixelSize, false, false))
        m = {TTF_FontAscent(f), TTF_FontLineSkip(f)};
    for (const TextSegment& s : line.segments) {
      slanted = slanted || spans[static_cast<size_t>(s.style)].style.italic;
      if (TTF_Font* f = font(s.face, s.style, s.utf8)) {
        m.ascent = std::max(m.ascent, TTF_FontAscent(f));
        // SDL_ttf's descent is negative, so the subtraction gives the full glyph height: ascent 15
        // and descent -4 make 19.
        m.height = std::max({m.height, TTF_FontLineSkip(f), TTF_FontAscent(f) - TTF_FontDescent(f)});
      }
    }
    if (blockHeight + m.height > kMaxSide) break;
    metrics.push_back(m);
    blockHeight += m.height;
    blockWidth = std::max(blockWidth, line.width);
  }
  lines.resize(metrics.size());
  // Room on the right only: 12 pixels for slanted text of size 30. Alignment uses blockWidth, so
  // the padding does not shift the text.
  int pad = slanted ? b.pixelSize / 3 + 2 : 2;  // glyphs may reach past their advance
  int w = std::min(static_cast<int>(std::ceil(blockWidth)) + pad, kMaxSide);
  if (blockWidth <= 0 || blockHeight <= 0) return out;
  out.image = RgbaImage::Clear(w, blockHeight);

  // Anchors count row by row from the upper left: 5 is column 2 (right), row 1 (middle).
  int column = static_cast<int>(b.alignment) % 3, row = static_cast<int>(b.alignment) / 3;
  int top = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    float spare = blockWidth - lines[i].width;
    int x0 = static_cast<int>(std::lround(column == 0 ? 0.f : column == 1 ? spare / 2 : spare));
    for (const TextSegment& s : lines[i].segments) {
      TTF_Font* f = font(s.face, s.style, s.utf8);
      if (!f) continue;
      SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.utf8.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;
      const TextStyle& st = spans[static_cast<size_t>(s.style)].style;
      // A markup colour keeps its own alpha, while base goes in opaque.
      Color c = st.color ? *st.color : Color{base.r, base.g, base.b, 1};
      // Puts the runs of a line on one baseline: in a line of ascent 24, a face of ascent 15
      // starts 9 pixels lower.
      Blit(surface, out.image, x0 + static_cast<int>(std::lround(s.x)), top + metrics[i].ascent - TTF_FontAscent(f), c);
      SDL_FreeSurface(surface);
    }
    top += metrics[i].height;
  }
  const Rect& r = b.rect;
  // The block is placed in the rectangle with y up: for y 100, height 50 and a block 20 high, by
  // is 130 at the top, 115 in the middle and 100 at the bottom. A taller block in the top row
  // reaches below the rectangle.
  float bx = column == 0 ? r.x : column == 1 ? r.x + (r.width - blockWidth) / 2 : r.x + r.width - blockWidth;
  float by = row == 0 ? r.y + r.height - static_cast<float>(blockHeight)
             : row == 1 ? r.y + (r.height - static_cast<float>(blockHeight)) / 2 : r.y;
  out.origin = {std::round(bx), std::round(by)};
  return out;
}

}  // namespace engine
