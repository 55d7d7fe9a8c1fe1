/*
 * Checks the triangles that draw a partly filled image: how much of the box they cover, which
 * part, and how the sprite is mapped onto them. Small geometry helpers measure a triangle list
 * whatever its order or winding, so the tests hold for different ways of cutting the same shape. A
 * table of cases pairs each fill with its expected area and two probe points; separate tests cover
 * texture coordinates and fills that leave nothing to draw.
 */
#include "engine/ui/draw/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

using Method = Image::FillMethod;
// The corner is away from zero, so a fill that leaves out the box's position breaks the limits
// checked below.
constexpr Rect kBox{10, 20, 100, 100};

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line from o
// to a the point b lies.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Absolute values make the winding irrelevant, but overlapping triangles count twice, so an
// overlap shows up as too much area.
float Area(const std::vector<UIVertex>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) a += std::abs(Cross(t[i].position, t[i + 1].position, t[i + 2].position)) / 2;
  return a;
}

// A point is inside a triangle when the three signs do not disagree. Zero counts as neither sign,
// so a point on an edge is covered.
bool Covers(const std::vector<UIVertex>& t, Vec2 p) {
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    float d1 = Cross(t[i].position, t[i + 1].position, p), d2 = Cross(t[i + 1].position, t[i + 2].position, p),
          d3 = Cross(t[i + 2].position, t[i].position, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

Vec2 At(float fx, float fy) { return {kBox.x + fx * kBox.width, kBox.y + fy * kBox.height}; }

struct FillCase {
  const char* name;
  Method method;
  int origin;
  bool clockwise;
  float amount, area;  // area as a part of the box
  // Full fills use {2, 2} as the hidden point, which At turns into (210, 220), outside the box,
  // because no point inside can be hidden.
  Vec2 shown, hidden;  // points as parts of the box
};

class FillShape : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillShape, ShowsTheRightPartOfTheBox) {
  const FillCase& c = GetParam();
  std::vector<UIVertex> t = FillTriangles(kBox, c.method, c.origin, c.clockwise, c.amount);
  // Area alone cannot tell the left 0.3 from the right 0.3, so the two probe points settle the
  // side.
  EXPECT_NEAR(Area(t) / (kBox.width * kBox.height), c.area, 1e-3f);
  EXPECT_TRUE(Covers(t, At(c.shown.x, c.shown.y)));
  EXPECT_FALSE(Covers(t, At(c.hidden.x, c.hidden.y)));
  for (const UIVertex& v : t) {
    EXPECT_GE(v.position.x, kBox.x - 1e-3f);
    EXPECT_LE(v.position.x, kBox.x + kBox.width + 1e-3f);
    EXPECT_GE(v.position.y, kBox.y - 1e-3f);
    EXPECT_LE(v.position.y, kBox.y + kBox.height + 1e-3f);
  }
}

// On a square, each eighth of a turn from an edge's middle sweeps an eighth of the area.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillShape,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Method::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"HorizontalFromRight", Method::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"VerticalFromBottom", Method::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        FillCase{"VerticalFromTop", Method::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.1f}},
        FillCase{"Radial360BottomClockwiseGoesLeft", Method::Radial360, 0, true, 0.25f, 0.25f, {0.2f, 0.3f}, {0.8f, 0.3f}},
        FillCase{"Radial360BottomCounterGoesRight", Method::Radial360, 0, false, 0.25f, 0.25f, {0.8f, 0.3f}, {0.2f, 0.3f}},
        FillCase{"Radial360TopClockwiseGoesRight", Method::Radial360, 2, true, 0.25f, 0.25f, {0.8f, 0.7f}, {0.2f, 0.7f}},
        FillCase{"Radial360LeftHalfIsTheTop", Method::Radial360, 1, true, 0.5f, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
        FillCase{"Radial360SevenEighths", Method::Radial360, 0, true, 0.875f, 0.875f, {0.9f, 0.3f}, {0.6f, 0.05f}},
        FillCase{"Radial360Full", Method::Radial360, 3, false, 1, 1, {0.01f, 0.99f}, {2, 2}},
        FillCase{"Radial180BottomClockwiseIsTheLeftHalf", Method::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"Radial180LeftCounterIsTheBottomHalf", Method::Radial180, 1, false, 0.5f, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        FillCase{"Radial90BottomLeftClockwise", Method::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        FillCase{"Radial90TopRightCounter", Method::Radial90, 2, false, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        FillCase{"Radial90Full", Method::Radial90, 1, true, 1, 1, {0.95f, 0.05f}, {2, 2}},
        FillCase{"OriginOutOfRangeIsClamped", Method::Vertical, 7, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.1f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FillGeometry, CutsTheSpriteInsteadOfSqueezingIt) {
  std::vector<UIVertex> t = FillTriangles(kBox, Method::Horizontal, 0, true, 0.3f);
  // Cutting at 0.3 leaves u running from 0 to 0.3; a squeezed sprite would still reach 1.
  float maxU = 0;
  for (const UIVertex& v : t) maxU = std::max(maxU, v.uv.x);
  EXPECT_NEAR(maxU, 0.3f, 1e-4f);
  // v runs from the sprite's top row: the box's bottom edge samples the sprite's bottom.
  for (const UIVertex& v : t) {
    if (v.position.y == kBox.y) {
      EXPECT_FLOAT_EQ(v.uv.y, 1);
    }
  }
}

TEST(FillGeometry, NothingToShowGivesNoTriangles) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(FillTriangles(kBox, Method::Radial360, 0, true, 0).empty());
  EXPECT_TRUE(FillTriangles(kBox, Method::Radial360, 0, true, -1).empty());
  // NaN is neither below nor above zero, so a check such as amount <= 0 alone would let it
  // through.
  EXPECT_TRUE(FillTriangles(kBox, Method::Horizontal, 0, true, nan).empty());
  EXPECT_TRUE(FillTriangles(Rect{0, 0, 0, 50}, Method::Radial90, 0, true, 0.5f).empty());
  // Over-full is full, not beyond the box.
  EXPECT_NEAR(Area(FillTriangles(kBox, Method::Vertical, 0, true, 3)), kBox.width * kBox.height, 1e-2f);
}

}  // namespace
}  // namespace engine::test
