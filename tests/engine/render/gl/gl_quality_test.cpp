// What the quality levels change in the renderer's pictures, and the table behind it.
#include <gtest/gtest.h>

#include "engine/render/gl/render_quality.h"
#include "engine/render/quality_settings.h"
#include "tests/engine/render/gl/gl_scene_fixture.h"

using namespace engine;
using engine::testing_gl::GlSceneTest;

namespace {

// Each comparison is strict, so giving two neighbouring levels the same scale or light count fails
// here. Only High is tied to an exact number, a scale of 1; the other scales can be retuned while
// the order holds.
TEST(RenderQualityTable, LowerLevelsDrawSmallerWithFewerLightsAndEffects) {
  RenderQuality low = RenderQualityFor(0), medium = RenderQualityFor(1), high = RenderQualityFor(2);
  EXPECT_LT(low.renderScale, medium.renderScale);
  EXPECT_LT(medium.renderScale, high.renderScale);
  EXPECT_EQ(high.renderScale, 1);
  EXPECT_LT(low.lightsPerObject, medium.lightsPerObject);
  EXPECT_LT(medium.lightsPerObject, high.lightsPerObject);
  EXPECT_EQ(RenderQualityFor(-3).renderScale, low.renderScale) << "out of range counts as the nearest level";
  EXPECT_EQ(RenderQualityFor(9).lightsPerObject, high.lightsPerObject);

  // Each effect starts above zero, so a zero after LimitedBy can only be the level's doing. Low
  // loses bloom, Medium keeps bloom but loses aberration and grain, and High passes those three
  // through.
  PostSettings full;
  full.bloomIntensity = 1;
  full.chromaticAberration = 0.5f;
  full.grainIntensity = 0.3f;
  full.vignetteIntensity = 0.4f;
  PostSettings atLow = LimitedBy(low, full), atMedium = LimitedBy(medium, full), atHigh = LimitedBy(high, full);
  EXPECT_EQ(atLow.bloomIntensity, 0);
  EXPECT_EQ(atMedium.bloomIntensity, 1);
  EXPECT_EQ(atMedium.chromaticAberration, 0);
  EXPECT_EQ(atMedium.grainIntensity, 0);
  EXPECT_EQ(atHigh.chromaticAberration, 0.5f);
  EXPECT_EQ(atHigh.grainIntensity, 0.3f);
  EXPECT_EQ(atLow.vignetteIntensity, 0.4f) << "the scene's look itself is kept";
}

TEST(RenderQualityTable, SoftwareRenderersStartAtMedium) {
  struct Case {
    const char* renderer;
    int level;
  };
  // The word Mesa stands in a software name that gets 1 and in a hardware name that gets 2, so it
  // can't decide the level by itself.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1}, {"softpipe", 1}, {"Mesa X11 Software Rasterizer", 1},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2}, {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 2}, {"", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultQualityLevelFor(c.renderer), c.level) << c.renderer;

  // A level chosen by an earlier test would outrank the default set next, so it has to be
  // forgotten first.
  QualitySettings::Reset();
  QualitySettings::SetDefaultQualityLevel(1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "a first start takes the device's level";
  QualitySettings::SetQualityLevel(2);
  QualitySettings::SetDefaultQualityLevel(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "a chosen level stays";
  QualitySettings::Reset();
}

// A grey wall lit by four equal lamps at equal distances.
class QualityPictureTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped()) return;
    // With no fog and black ambient light, the wall's brightness comes from the lamps alone.
    Air(false, Color::Black(), 0, Color::Black());
    AddBox({0, 0, 6}, {30, 30, 0.2f}, Plain({0.6f, 0.6f, 0.6f, 1}));
    // The red emission keeps this box bright however few lamps a level allows.
    AddBox({0, 0, 3}, {0.6f, 0.6f, 0.6f}, Plain({1, 0, 0, 1}, {1, 0, 0, 1}));
    for (Vec3 at : {Vec3{2, 2, 4}, Vec3{-2, 2, 4}, Vec3{2, -2, 4}, Vec3{-2, -2, 4}}) AddLight(LightType::Point, at, 12, 1);
  }
  void TearDown() override {
    QualitySettings::Reset();
    GlSceneTest::TearDown();
  }
  int Brightness(int x, int y) const { return At(x, y).r + At(x, y).g + At(x, y).b; }
};

TEST_F(QualityPictureTest, LowDrawsFewerLightsAtAFullSizeFrame) {
  QualitySettings::SetQualityLevel(2);
  Draw();
  // Near the left edge, halfway down, the pixel shows wall and not the box in the middle.
  int high = Brightness(8, height / 2);
  QualitySettings::SetQualityLevel(0);
  Draw();  // the frame stays the window's size (Draw checks it)
  int low = Brightness(8, height / 2);
  EXPECT_GT(high, 20);
  EXPECT_LT(low, high * 3 / 4) << "two of the four lamps light the wall at Low";
  EXPECT_GT(At(width / 2, height / 2).r, 150) << "the glowing box still shows in the middle";
}

TEST_F(QualityPictureTest, LowDrawsTheWorldSmallerButTheSamePictureFillsTheFrame) {
  auto redColumns = [&](int x0, int x1) {
    int n = 0;
    // A grey pixel has equal red and green, so it can't pass both limits; only the red box counts.
    for (int x = x0; x < x1; ++x) n += At(x, height / 2).r > 150 && At(x, height / 2).g < 80;
    return n;
  };
  QualitySettings::SetQualityLevel(2);
  Draw();
  // redColumns reads the pixels of the last Draw, so High must be counted before Low is drawn.
  int highLeft = redColumns(0, width / 2), highRight = redColumns(width / 2, width);
  QualitySettings::SetQualityLevel(0);
  Draw();
  // Scaled up to the whole frame, not drawn into a corner of it: the box keeps its place and size.
  EXPECT_GT(highLeft, 3);
  EXPECT_NEAR(redColumns(0, width / 2), highLeft, 2);
  EXPECT_NEAR(redColumns(width / 2, width), highRight, 2);
  // Columns 0 to 39 of the 160 must hold no red; a picture shrunk towards the left would move the
  // box that way.
  EXPECT_EQ(redColumns(0, width / 4), 0);
}

}  // namespace
