// The final full-screen passes: the volume's effects and the camera's image effects, seen on a
// uniformly glowing wall.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/post_process_volume.h"
#include "tests/engine/render/gl/gl_scene_fixture.h"

using namespace engine;
using engine::testing_gl::GlSceneTest;
using engine::testing_gl::Rgb;

namespace {

class PostProcessTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped()) return;
    Air(false, Color::Black(), 0, Color::Black());
    AddBox({0, 0, 5}, {40, 40, 0.2f}, Plain(Color::Black(), {0.6f, 0.6f, 0.6f, 1}));
    volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    // Every effect present but switched off; a case switches on what it tests.
    volume->lensDistortion.active = false;
    volume->colorAdjustments.active = false;
    volume->vignette.active = false;
    volume->tonemapping.active = false;
    volume->bloom.active = false;
    volume->chromaticAberration.active = false;
    volume->filmGrain.active = false;
  }
  // An image effect that paints the wall blue at half brightness.
  static MaterialRef BlueGrade(const char* name = "Grade") {
    MaterialRef grade = Material::Create(name, "Hidden/Grade");
    grade->color = {0, 0, 1, 1};
    for (const char* p : {"_Contrast", "_Saturation", "_HueCos"}) grade->SetFloat(p, 1);
    grade->SetFloat("_Brightness", 0.5f);
    return grade;
  }
  static MaterialRef ScanLines() {
    MaterialRef lines = Material::Create("Scanlines", "Hidden/Scanlines");
    lines->SetFloat("_LineWidth", 2);
    lines->SetFloat("_Hardness", 0.9f);
    return lines;
  }
  // How far one channel swings down a band of rows at the middle column.
  int RowSwing(int Rgb::*channel) {
    int lo = 255, hi = 0;
    for (int y = 40; y < 60; ++y) {
      int v = At(width / 2, y).*channel;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return hi - lo;
  }
  PostProcessVolume* volume = nullptr;
};

int Sum(Rgb p) { return p.r + p.g + p.b; }

// The settings are strong on purpose: if the active flags were ignored, green would fall to 0 and
// the corners would go dark.
TEST_F(PostProcessTest, InactiveEffectsLeaveTheWallEven) {
  volume->vignette.intensity = 1;
  volume->colorAdjustments.colorFilter = {1, 0, 0, 1};
  Draw();
  Rgb c = Centre();
  EXPECT_NEAR(c.r, 153, 3);
  EXPECT_NEAR(c.g, c.r, 1);
  for (Rgb k : Corners()) EXPECT_NEAR(Sum(k), Sum(c), 6);
}

// What a case looks at: the middle pixel, the four corners and the middle row.
struct Seen {
  Rgb centre;
  std::vector<Rgb> corners, row;
};

// One row of the table: set changes the volume before the frame is drawn, and check judges the
// sampled pixels afterwards. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct EffectCase {
  const char* name;
  std::function<void(PostProcessVolume&)> set;
  std::function<void(const Seen&)> check;
};

class VolumeEffectTest : public PostProcessTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(VolumeEffectTest, Applies) {
  GetParam().set(*volume);
  Draw();
  Seen seen{Centre(), Corners(), {}};
  for (int x = 0; x < width; ++x) seen.row.push_back(At(x, height / 2));
  GetParam().check(seen);
}

// Two stops over: without tone mapping the wall clips to white; with it, highlights stay below.
EffectCase ToneMapping(const char* name, TonemappingMode mode) {
  // The mode is captured by value because the case is stored in kEffects and run long after this
  // function has returned.
  return {name,
          [mode](PostProcessVolume& v) {
            v.colorAdjustments.active = true;
            v.colorAdjustments.postExposure = 2;
            v.tonemapping.active = true;
            v.tonemapping.mode = mode;
          },
          [](const Seen& s) {
            // The upper bound tells the result from the clipped 255 of the case without tone
            // mapping; the lower one makes sure the wall is still brighter than a mere darkening
            // would leave it.
            EXPECT_LT(s.centre.r, 245);
            EXPECT_GT(s.centre.r, 150);
          }};
}

const EffectCase kEffects[] = {
    {"ColourFilter",
     [](PostProcessVolume& v) {
       v.colorAdjustments.active = true;
       v.colorAdjustments.colorFilter = {1, 0, 0, 1};
     },
     [](const Seen& s) {
       Rgb c = s.centre;
       EXPECT_GT(c.r, 140);
       EXPECT_EQ(c.g, 0);
       EXPECT_EQ(c.b, 0);
     }},
    {"HalfWeightHalvesTheFilter",
     [](PostProcessVolume& v) {
       // The weight blends the volume with no effect at all: green must end between the 0 of the
       // full filter and the red channel, which the filter leaves alone.
       v.weight = 0.5f;
       v.colorAdjustments.active = true;
       v.colorAdjustments.colorFilter = {1, 0, 0, 1};
     },
     [](const Seen& s) {
       Rgb c = s.centre;
       EXPECT_GT(c.g, 60);
       EXPECT_LT(c.g, c.r - 20);
     }},
    {"ExposureStops",
     [](PostProcessVolume& v) {
       v.colorAdjustments.active = true;
       // Stops are powers of two, so -2 multiplies the light by 1/4. This happens in linear light:
       // 0.6 decodes to about 0.32, a quarter is 0.08, and that encodes back to about 0.31, or 79.
       // A quarter of the stored value would be only 38.
       v.colorAdjustments.postExposure = -2;
     },
     [](const Seen& s) {
       Rgb c = s.centre; EXPECT_NEAR(c.r, 79, 4) << "a quarter of the light"; }},
    {"Desaturate",
     [](PostProcessVolume& v) {
       v.colorAdjustments.active = true;
       // The wall is grey already, so the filter tints it first to give the desaturation something
       // to remove. Equal channels also show that saturation is applied after the filter; the
       // other way round the tint would remain.
       v.colorAdjustments.colorFilter = {1, 0.5f, 0.5f, 1};
       v.colorAdjustments.saturation = -100;
     },
     [](const Seen& s) {
       Rgb c = s.centre;
       EXPECT_NEAR(c.r, c.g, 2);
       EXPECT_NEAR(c.g, c.b, 2);
     }},
    {"Vignette",
     [](PostProcessVolume& v) {
       v.vignette.active = true;
       v.vignette.intensity = 0.6f;
     },
     [](const Seen& s) {
       Rgb c = s.centre;
       EXPECT_GT(c.r, 140);
       for (Rgb k : s.corners) EXPECT_LT(k.r, 20);
     }},
    {"OverexposedClipsWithoutToneMapping",
     [](PostProcessVolume& v) {
       v.colorAdjustments.active = true;
       // Two stops up is four times the light, well over 1, so the channel must stop at 255.
       v.colorAdjustments.postExposure = 2;
     },
     [](const Seen& s) { EXPECT_EQ(s.centre.r, 255); }},
    ToneMapping("NeutralToneMappingKeepsHighlightsBelowWhite", TonemappingMode::Neutral),
    ToneMapping("AcesToneMappingKeepsHighlightsBelowWhite", TonemappingMode::ACES),
    {"FilmGrainVariesPixels",
     [](PostProcessVolume& v) {
       v.filmGrain.active = true;
       v.filmGrain.intensity = 1;
     },
     [](const Seen& s) {
       int differing = 0;
       // Counts neighbours that differ by more than 3 levels, which leaves out rounding noise. A
       // row of 160 pixels has 159 pairs, and more than 40 of them must differ.
       for (size_t i = 1; i < s.row.size(); ++i) differing += std::abs(s.row[i].r - s.row[i - 1].r) > 3;
       EXPECT_GT(differing, static_cast<int>(s.row.size()) / 4) << "the wall is even without grain";
     }},
};

INSTANTIATE_TEST_SUITE_P(Volume, VolumeEffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto& test) { return std::string(test.param.name); });

// A bulging lens squeezes the edges toward the middle: a bar near the right edge moves inward.
TEST_F(PostProcessTest, LensBulgePullsTheEdgesIn) {
  AddBox({1.5f, 0, 3}, {0.1f, 5, 0.1f}, Plain(Color::Black(), {1, 1, 1, 1}));
  auto barColumn = [&] {
    for (int x = width - 1; x >= 0; --x)
      if (At(x, height / 2).r > 240) return x;
    return -1;
  };
  Draw();
  int straight = barColumn();
  ASSERT_GT(straight, width * 3 / 4);
  volume->lensDistortion.active = true;
  volume->lensDistortion.intensity = -1;
  Draw();
  EXPECT_LT(barColumn(), straight - 5);
  EXPECT_GT(At(2, 2).r, 100) << "beyond the picture the edge is stretched, not black";
}

TEST_F(PostProcessTest, BloomGlowsAroundABrightPanel) {
  AddBox({0, 0, 4}, {0.6f, 0.6f, 0.1f}, Plain(Color::Black(), {8, 8, 8, 1}));
  Draw();
  // The panel's edge lies about 8 pixels from the middle, so this pixel is on the wall some 14
  // pixels outside it. It is read before bloom is on, as the base to compare with.
  Rgb beside = At(width / 2 + 22, height / 2);
  volume->bloom.active = true;
  volume->bloom.intensity = 1;
  // The threshold separates the two surfaces: the wall at 0.6 stays under it and the panel at 8 is
  // far above, so the added light comes from the panel.
  volume->bloom.threshold = 1;
  Draw();
  EXPECT_GT(At(width / 2 + 22, height / 2).r, beside.r + 8);
}

// The camera's image effects arrive as materials whose properties their components set.
TEST_F(PostProcessTest, ColourGradeTintsAndUnknownEffectsPassThrough) {
  MaterialRef grade = BlueGrade();
  MaterialRef unknown = Material::Create("Odd", "Hidden/Odd");
  RenderFrame frame = RenderSystem::Get().BuildFrame();
  frame.cameras[0].imageEffects = {unknown};
  Draw(frame);
  Rgb plain = Centre();
  EXPECT_GT(plain.g, 140);
  frame.cameras[0].imageEffects = {unknown, grade};
  Draw(frame);
  EXPECT_EQ(Centre().r, 0);
  EXPECT_EQ(Centre().g, 0);
  EXPECT_NEAR(Centre().b, plain.b, 2);
}

TEST_F(PostProcessTest, ScanLinesDarkenBandsOfRows) {
  MaterialRef lines = ScanLines();
  lines->SetFloat("_Speed", 0.1f);
  RenderFrame frame = RenderSystem::Get().BuildFrame();
  frame.cameras[0].imageEffects = {lines};
  Draw(frame);
  EXPECT_GT(RowSwing(&Rgb::r), 30);
  EXPECT_EQ(renderer.stats().imageEffectPasses, 1);
}

// The first effect may ride in the post pass and the others write to the two targets in turn; whatever
// their count, the frame shows the last one, with the effects in order: a blue grade after the lines,
// or the lines drawn in the grade's pass.
TEST_F(PostProcessTest, EffectChainsEndInTheShownFrame) {
  MaterialRef grade = BlueGrade(), lines = ScanLines();
  // Sharpening reads the neighbours, so this grade cannot ride in the pass before it.
  MaterialRef sharp = BlueGrade("Sharp");
  sharp->EnableKeyword("SHARPEN");
  sharp->SetFloat("_CentralFactor", 1.4f);
  sharp->SetFloat("_SideFactor", 0.1f);
  struct Case {
    std::vector<MaterialRef> effects;
    int steps;
  } cases[] = {{{grade, lines}, 1},        {{lines, grade}, 2}, {{lines, grade, lines}, 2},
               {{lines, lines, grade}, 3}, {{sharp, lines}, 1}, {{lines, sharp}, 2}};
  for (const Case& c : cases) {
    RenderFrame frame = RenderSystem::Get().BuildFrame();
    frame.cameras[0].imageEffects = c.effects;
    int before = renderer.stats().imageEffectPasses;
    Draw(frame);
    EXPECT_EQ(renderer.stats().imageEffectPasses - before, c.steps);
    for (int y = 40; y < 60; ++y) {
      EXPECT_EQ(At(width / 2, y).r, 0);
      EXPECT_EQ(At(width / 2, y).g, 0);
    }
    EXPECT_GT(RowSwing(&Rgb::b), 30) << "the lines show in the blue";
  }
}

}  // namespace

// A sharpening grade rims an edge: the wall's pixels next to a black board in front of its left
// half come out brighter than the wall further off, first in the chain or after the lines; at Low
// the sharpening is left out.
TEST_F(PostProcessTest, SharpeningRimsAnEdgeAboveLow) {
  AddBox({-10, 0, 4}, {20, 40, 0.2f}, Plain(Color::Black()));
  MaterialRef sharp = Material::Create("Sharp", "Hidden/Grade");
  sharp->color = Color::White();
  for (const char* p : {"_Contrast", "_Saturation", "_HueCos"}) sharp->SetFloat(p, 1);
  sharp->SetFloat("_Brightness", 0.5f);
  sharp->EnableKeyword("SHARPEN");
  sharp->SetFloat("_CentralFactor", 1.4f);
  sharp->SetFloat("_SideFactor", 0.1f);
  MaterialRef lines = Material::Create("Scanlines", "Hidden/Scanlines");
  lines->SetFloat("_LineWidth", 2);
  lines->SetFloat("_Hardness", 0.9f);
  struct Case {
    int quality;
    std::vector<MaterialRef> effects;
    bool rim;
  } cases[] = {{2, {sharp}, true}, {1, {sharp}, true}, {2, {lines, sharp}, true}, {0, {sharp}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "quality " << c.quality << ", " << c.effects.size() << " effects");
    QualitySettings::SetQualityLevel(c.quality);
    RenderFrame frame = RenderSystem::Get().BuildFrame();
    frame.cameras[0].imageEffects = c.effects;
    Draw(frame);
    // Along one row (the lines darken whole rows, so the row's own wall is the measure): the
    // brightest of the wall's pixels at the edge against the wall further right.
    int y = height / 2, wall = 0, rim = 0, edge = -1;
    for (int x = width / 2 + 30; x < width - 5; ++x) wall = std::max(wall, At(x, y).r);
    for (int x = 0; x < width && edge < 0; ++x)
      if (At(x, y).r > wall / 2) edge = x;
    ASSERT_GT(edge, 5);
    ASSERT_LT(edge, width - 10);
    for (int x = edge; x < edge + 4; ++x) rim = std::max(rim, At(x, y).r);
    if (c.rim) EXPECT_GT(rim, wall + 3) << "wall " << wall;
    else EXPECT_LE(rim, wall + 1) << "wall " << wall;
  }
}
