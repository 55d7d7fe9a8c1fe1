// The picture papers: a "PaperSheet" mesh (an A4 sheet lying flat, its ends curling up a little) and
// the materials "picture_paper_1" to "picture_paper_6", each a child's crayon drawing on yellowed
// paper, drawn here stroke by stroke.
#include <cmath>
#include "engine/base/noise.h"
#include "engine/base/rgba_image.h"
#include "engine/render/procedural/default_materials.h"
#include "engine/render/procedural/mesh_data.h"
#include "engine/render/procedural/procedural_meshes.h"
#include "engine/render/procedural/procedural_textures.h"

using namespace engine;

namespace {

constexpr float kWidth = 0.21f, kLength = 0.297f, kCurl = 0.006f;
constexpr int kPixels = 256;  // square: the sheet stretches it to A4, and the drawing is laid out for that

// Top face: u across the sheet (x), v along it (z), the picture's top at -z. The underside shows the
// blank margin of the same texture.
MeshData PaperSheet() {
  MeshData m;
  const int steps = 8;
  auto height = [](float t) { return kCurl * (2 * t - 1) * (2 * t - 1); };  // t from 0 to 1 along the sheet
  auto slope = [](float t) { return kCurl * 4 * (2 * t - 1) / kLength; };
  for (int side = 0; side < 2; ++side) {
    bool top = side == 0;
    auto base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      float z = (t - 0.5f) * kLength, y = height(t) + (top ? 0.0015f : 0.f);
      Vec3 n = Vec3{0, 1, -slope(t)}.Normalized();
      if (!top) n = -n;
      for (int e = 0; e < 2; ++e) {
        float x = (e ? 0.5f : -0.5f) * kWidth;
        Vec2 uv = top ? Vec2{static_cast<float>(e), t} : Vec2{0.01f, 0.01f};
        m.AddVertex({x, y, z}, n, uv);
      }
    }
    for (int i = 0; i < steps; ++i) {
      uint32_t a = base + static_cast<uint32_t>(i) * 2, b = a + 1, c = a + 2, d = a + 3;
      // Cross(b - a, c - a) must point along the face's normal.
      if (top) { m.AddTriangle(a, c, b); m.AddTriangle(b, c, d); }
      else { m.AddTriangle(a, b, c); m.AddTriangle(b, d, c); }
    }
  }
  return m;
}

// A crayon on paper: strokes darken the paper where the wax catches the grain, so lines come out broken.
class Drawing {
 public:
  explicit Drawing(uint32_t seed) : seed_(seed), noise_(seed), img_(RgbaImage::White(kPixels, kPixels)) {
    const Color paper{0.93f, 0.89f, 0.76f, 1}, age{0.78f, 0.68f, 0.45f, 1};
    for (int y = 0; y < kPixels; ++y)
      for (int x = 0; x < kPixels; ++x) {
        float u = static_cast<float>(x) / kPixels, v = static_cast<float>(y) / kPixels;
        float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        float yellow = 0.25f * noise_.Fbm(u, v, 4, 3) + 0.5f * std::max(0.f, 0.08f - edge) / 0.08f;
        Color c = Lerp(paper, age, yellow);
        float fibre = 0.97f + 0.05f * HashUnit(seed, x, y);
        img_.SetColor(x, y, {c.r * fibre, c.g * fibre, c.b * fibre, 1});
      }
  }
  // Coordinates in the drawing's own units: 0 to 1 across, 0 to 1.4 down.
  void Line(float x0, float y0, float x1, float y1, Color c, float width = 0.012f) {
    float len = std::hypot(x1 - x0, y1 - y0);
    int n = std::max(2, static_cast<int>(len / 0.004f));
    for (int i = 0; i <= n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n);
      // A child's hand wobbles.
      float wob = 0.006f * (noise_.Value(t * len * 3, static_cast<float>(seed_ % 97) * 0.01f, 8) - 0.5f);
      Dab(x0 + (x1 - x0) * t - (y1 - y0) / std::max(len, 1e-4f) * wob, y0 + (y1 - y0) * t + (x1 - x0) / std::max(len, 1e-4f) * wob, width, c);
    }
  }
  void Polyline(std::initializer_list<Vec2> pts, Color c, float width = 0.012f) {
    const Vec2* prev = nullptr;
    for (const Vec2& p : pts) {
      if (prev) Line(prev->x, prev->y, p.x, p.y, c, width);
      prev = &p;
    }
  }
  void Circle(float cx, float cy, float r, Color c, float width = 0.012f, float from = 0, float to = 1) {
    int n = std::max(12, static_cast<int>(r * 160));
    for (int i = 0; i < n; ++i) {
      const float steps = static_cast<float>(n);
      float a0 = (from + (to - from) * static_cast<float>(i) / steps) * 2 * kPi;
      float a1 = (from + (to - from) * static_cast<float>(i + 1) / steps) * 2 * kPi;
      Line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), c, width);
    }
  }
  // Scribbled fill: back-and-forth strokes across a box.
  void Fill(float x0, float y0, float x1, float y1, Color c) {
    for (float y = y0; y < y1; y += 0.012f) Line(x0, y, x1, y + 0.006f, c, 0.01f);
  }
  void Disc(float cx, float cy, float r, Color c) {
    for (float y = -r; y <= r; y += 0.01f) {
      float half = std::sqrt(std::max(0.f, r * r - y * y));
      Line(cx - half, cy + y, cx + half, cy + y, c, 0.011f);
    }
  }
  RgbaImage Take() { return std::move(img_); }

 private:
  void Dab(float x, float y, float width, Color c) {
    float px = x * kPixels, py = y / 1.4f * kPixels, r = width * 0.5f * kPixels;
    for (int j = static_cast<int>(py - r - 1); j <= static_cast<int>(py + r + 1); ++j)
      for (int i = static_cast<int>(px - r - 1); i <= static_cast<int>(px + r + 1); ++i) {
        if (i < 0 || j < 0 || i >= kPixels || j >= kPixels) continue;
        // Pixels are taller than wide on the sheet (1.4 to 1), so a round dab is squeezed here.
        float d = std::hypot(static_cast<float>(i) + 0.5f - px, (static_cast<float>(j) + 0.5f - py) * 1.4f);
        if (d > r) continue;
        float grain = HashUnit(seed_ ^ 0x5bd1u, i, j);
        if (grain < 0.18f) continue;  // the paper's tooth the wax skips
        float a = 0.55f + 0.3f * grain;
        Color p = img_.WrappedColor(i, j);
        // Wax builds up: each dab darkens towards the crayon's colour, never past it.
        img_.SetColor(i, j, {std::min(p.r, Lerp(p, c, a).r), std::min(p.g, Lerp(p, c, a).g), std::min(p.b, Lerp(p, c, a).b), 1});
      }
  }
  uint32_t seed_;
  TileNoise noise_;
  RgbaImage img_;
};

const Color kBlack{0.12f, 0.11f, 0.12f, 1}, kRed{0.78f, 0.16f, 0.12f, 1}, kYellow{0.95f, 0.78f, 0.1f, 1},
    kBlue{0.18f, 0.3f, 0.7f, 1}, kGreen{0.2f, 0.55f, 0.2f, 1}, kBrown{0.45f, 0.3f, 0.15f, 1}, kGrey{0.4f, 0.4f, 0.38f, 1};

void Figure(Drawing& d, float x, float y, float h, Color c) {
  d.Circle(x, y, h * 0.14f, c);
  d.Line(x, y + h * 0.14f, x, y + h * 0.6f, c);
  d.Line(x - h * 0.22f, y + h * 0.3f, x + h * 0.22f, y + h * 0.3f, c);
  d.Line(x, y + h * 0.6f, x - h * 0.16f, y + h, c);
  d.Line(x, y + h * 0.6f, x + h * 0.16f, y + h, c);
}

// Home: a house, the sun, a family; the picture a lost child keeps.
RgbaImage Home(uint32_t, int) {
  Drawing d(11);
  d.Disc(0.82f, 0.18f, 0.09f, kYellow);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * kPi / 4;
    d.Line(0.82f + 0.12f * std::cos(a), 0.18f + 0.12f * std::sin(a), 0.82f + 0.17f * std::cos(a), 0.18f + 0.17f * std::sin(a), kYellow);
  }
  d.Polyline({{0.15f, 0.62f}, {0.15f, 0.98f}, {0.62f, 0.98f}, {0.62f, 0.62f}, {0.15f, 0.62f}}, kBrown, 0.014f);
  d.Polyline({{0.1f, 0.64f}, {0.385f, 0.38f}, {0.67f, 0.64f}}, kRed, 0.016f);
  d.Fill(0.33f, 0.8f, 0.44f, 0.98f, kBrown);
  d.Polyline({{0.2f, 0.7f}, {0.29f, 0.7f}, {0.29f, 0.79f}, {0.2f, 0.79f}, {0.2f, 0.7f}}, kBlue);
  Figure(d, 0.74f, 0.8f, 0.22f, kBlack);
  Figure(d, 0.88f, 0.84f, 0.18f, kRed);
  Figure(d, 0.8f, 0.95f, 0.11f, kBlue);
  d.Line(0.02f, 1.03f, 0.98f, 1.02f, kGreen, 0.02f);
  return d.Take();
}

// The halls: a corridor drawn in perspective, lamps overhead, something tall at its end.
RgbaImage Corridor(uint32_t, int) {
  Drawing d(23);
  float cx = 0.5f, cy = 0.62f;
  for (Vec2 corner : {Vec2{0.05f, 0.2f}, Vec2{0.95f, 0.2f}, Vec2{0.05f, 1.2f}, Vec2{0.95f, 1.2f}})
    d.Line(corner.x, corner.y, cx + (corner.x - cx) * 0.18f, cy + (corner.y - cy) * 0.18f, kBrown);
  d.Polyline({{0.42f, 0.54f}, {0.58f, 0.54f}, {0.58f, 0.72f}, {0.42f, 0.72f}, {0.42f, 0.54f}}, kBrown);
  for (float t : {0.25f, 0.5f, 0.75f}) {
    float y = 0.2f + (cy - 0.2f) * t, half = 0.12f * (1 - t) + 0.03f;
    d.Fill(cx - half, y - 0.008f, cx + half, y + 0.01f, kYellow);
  }
  Figure(d, 0.5f, 0.55f, 0.16f, kBlack);
  d.Disc(0.48f, 0.57f, 0.008f, kRed);
  d.Disc(0.52f, 0.57f, 0.008f, kRed);
  return d.Take();
}

// The way out: a door under a green sign, and an arrow.
RgbaImage Door(uint32_t, int) {
  Drawing d(37);
  d.Polyline({{0.3f, 0.4f}, {0.3f, 1.2f}, {0.7f, 1.2f}, {0.7f, 0.4f}, {0.3f, 0.4f}}, kBrown, 0.016f);
  d.Disc(0.63f, 0.82f, 0.02f, kBlack);
  d.Fill(0.35f, 0.2f, 0.65f, 0.32f, kGreen);
  d.Polyline({{0.08f, 0.8f}, {0.22f, 0.8f}}, kRed, 0.016f);
  d.Polyline({{0.16f, 0.74f}, {0.22f, 0.8f}, {0.16f, 0.86f}}, kRed, 0.016f);
  Figure(d, 0.12f, 0.95f, 0.22f, kBlue);
  return d.Take();
}

// A grin with too many teeth, scribbled over and over.
RgbaImage Grin(uint32_t, int) {
  Drawing d(41);
  d.Circle(0.5f, 0.62f, 0.36f, kBlack, 0.014f);
  d.Disc(0.36f, 0.5f, 0.05f, kBlack);
  d.Disc(0.64f, 0.5f, 0.05f, kBlack);
  d.Circle(0.5f, 0.66f, 0.24f, kRed, 0.016f, 0.05f, 0.45f);
  for (int i = 0; i < 11; ++i) {
    float x = 0.3f + 0.04f * static_cast<float>(i);
    float y = 0.66f + std::sqrt(std::max(0.f, 0.24f * 0.24f - (x - 0.5f) * (x - 0.5f))) * 0.8f;
    d.Line(x, 0.74f, x, y, kBlack, 0.008f);
  }
  d.Line(0.3f, 0.74f, 0.7f, 0.74f, kBlack);
  return d.Take();
}

// Falling: a figure dropping through a hole in the floor, into a maze.
RgbaImage Falling(uint32_t, int) {
  Drawing d(53);
  d.Line(0.05f, 0.3f, 0.95f, 0.3f, kGreen, 0.02f);
  d.Fill(0.34f, 0.26f, 0.66f, 0.36f, kBlack);
  Figure(d, 0.5f, 0.42f, 0.2f, kBlue);
  for (int i = 0; i < 5; ++i) {
    float y = 0.75f + 0.1f * static_cast<float>(i);
    d.Line(0.1f + 0.05f * static_cast<float>(i % 2), y, 0.9f - 0.05f * static_cast<float>(i % 3), y, kBrown, 0.016f);
    d.Line(0.2f + 0.15f * static_cast<float>(i), y, 0.2f + 0.15f * static_cast<float>(i), y + 0.1f, kBrown, 0.016f);
  }
  d.Fill(0.1f, 1.25f, 0.9f, 1.35f, kYellow);
  return d.Take();
}

// An eye in the dark between the lamps.
RgbaImage Eye(uint32_t, int) {
  Drawing d(67);
  d.Fill(0.05f, 0.1f, 0.95f, 1.3f, kGrey);
  d.Circle(0.5f, 0.7f, 0.3f, kBlack, 0.02f, 0.08f, 0.42f);
  d.Circle(0.5f, 0.7f, 0.3f, kBlack, 0.02f, 0.58f, 0.92f);
  d.Disc(0.5f, 0.7f, 0.11f, kRed);
  d.Disc(0.5f, 0.7f, 0.045f, kBlack);
  return d.Take();
}

const TextureRecipe kPictures[] = {
    {"picture_1", Home, kPixels},  {"picture_2", Corridor, kPixels}, {"picture_3", Door, kPixels},
    {"picture_4", Grin, kPixels},  {"picture_5", Falling, kPixels},  {"picture_6", Eye, kPixels},
};

const MaterialLook kLooks[] = {
    {.name = "picture_paper_1", .color = {1, 1, 1, 1}, .gloss = 0.08f, .texture = "picture_1"},
    {.name = "picture_paper_2", .color = {1, 1, 1, 1}, .gloss = 0.08f, .texture = "picture_2"},
    {.name = "picture_paper_3", .color = {1, 1, 1, 1}, .gloss = 0.08f, .texture = "picture_3"},
    {.name = "picture_paper_4", .color = {1, 1, 1, 1}, .gloss = 0.08f, .texture = "picture_4"},
    {.name = "picture_paper_5", .color = {1, 1, 1, 1}, .gloss = 0.08f, .texture = "picture_5"},
    {.name = "picture_paper_6", .color = {1, 1, 1, 1}, .gloss = 0.08f, .texture = "picture_6"},
};

bool DefineAll() {
  if (!ProceduralMeshes::Get("PaperSheet")) ProceduralMeshes::Register("PaperSheet", PaperSheet());
  bool textures = ProceduralTextures::Define(kPictures);
  return DefineMaterialLooks(kLooks) && textures;
}

const bool kDefined = DefineAll();

}  // namespace
