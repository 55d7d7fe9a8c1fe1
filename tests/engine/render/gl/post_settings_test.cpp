/*
 * Checks how effect settings from the scene are turned into the plain numbers used for drawing.
 * One half turns a PostProcessVolume into PostSettings, where missing, inactive or weighted
 * effects fall back towards values that change nothing. The other half sorts camera effect
 * materials into kinds by their properties, reads their settings and groups them into passes.
 */
#include "engine/render/gl/post_settings.h"

#include <gtest/gtest.h>

#include "engine/render/post_process_volume.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

class PostSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
  }
  PostProcessVolume* volume = nullptr;
};

TEST_F(PostSettingsTest, NoVolumeAndDefaultsChangeNothing) {
  // The casts give both entries one type, which the braced list needs. A null volume and a fresh
  // one must give the same result: 0 for amounts, 1 for factors.
  for (const PostProcessVolume* v : {static_cast<const PostProcessVolume*>(nullptr), static_cast<const PostProcessVolume*>(volume)}) {
    PostSettings s = PostSettingsFrom(v);
    EXPECT_EQ(s.lensIntensity, 0.f);
    EXPECT_EQ(s.exposure, 1.f);
    EXPECT_EQ(s.colorFilter, (Vec3{1, 1, 1}));
    EXPECT_EQ(s.contrast, 1.f);
    EXPECT_EQ(s.saturation, 1.f);
    EXPECT_EQ(s.vignetteIntensity, 0.f);
    EXPECT_EQ(s.tonemapping, TonemappingMode::None);
    EXPECT_EQ(s.bloomIntensity, 0.f);
  }
}

TEST_F(PostSettingsTest, SwitchedOffOrMissingEffectsAreSkipped) {
  // Real intensities are set so that a zero can only come from the flags; either flag being false
  // is enough to drop an effect.
  volume->vignette.intensity = 0.5f;
  volume->vignette.active = false;
  volume->lensDistortion.intensity = -0.5f;
  volume->lensDistortion.present = false;
  volume->tonemapping.mode = TonemappingMode::ACES;
  PostSettings s = PostSettingsFrom(volume);
  EXPECT_EQ(s.vignetteIntensity, 0.f);
  EXPECT_EQ(s.lensIntensity, 0.f);
  EXPECT_EQ(s.tonemapping, TonemappingMode::ACES);
  volume->tonemapping.active = false;
  EXPECT_EQ(PostSettingsFrom(volume).tonemapping, TonemappingMode::None);
}

TEST_F(PostSettingsTest, WeightScalesEachEffect) {
  // Half weight goes halfway from the neutral value to the set one. Exposure is 2^(2 × 0.5) = 2,
  // the filter's green goes from 1 to 0.5, and saturation -100, which alone means 0, ends at 0.5.
  volume->weight = 0.5f;
  volume->lensDistortion.intensity = -1;
  volume->colorAdjustments.postExposure = 2;
  volume->colorAdjustments.colorFilter = {1, 0, 0, 1};
  volume->colorAdjustments.saturation = -100;
  volume->vignette.intensity = 0.8f;
  PostSettings s = PostSettingsFrom(volume);
  EXPECT_FLOAT_EQ(s.lensIntensity, -0.5f);
  EXPECT_FLOAT_EQ(s.exposure, 2.f) << "one stop of the two";
  EXPECT_FLOAT_EQ(s.colorFilter.y, 0.5f);
  EXPECT_FLOAT_EQ(s.saturation, 0.5f);
  EXPECT_FLOAT_EQ(s.vignetteIntensity, 0.4f);
}

TEST(ImageEffects, AreToldApartByTheirProperties) {
  Material grade, lines, other;
  grade.SetFloat("_HueCos", 1);
  lines.SetFloat("_LineWidth", 2);
  other.SetFloat("_Exposure", 1);
  EXPECT_EQ(ClassifyImageEffect(grade), ImageEffectKind::ColorGrade);
  EXPECT_EQ(ClassifyImageEffect(lines), ImageEffectKind::Scanlines);
  EXPECT_EQ(ClassifyImageEffect(other), ImageEffectKind::Unknown);
}

TEST(ImageEffects, GradeKeywordsSwitchItsParts) {
  Material m;
  m.SetFloat("_Blur", 2);
  m.SetFloat("_CentralFactor", 1.8f);
  m.SetFloat("_SideFactor", 0.2f);
  m.SetFloat("_VignetteAmount", 0.7f);
  // The numbers are already in the material, but without its keyword a part reads as off. BLUR,
  // SHARPEN and VIGNETTE are then switched on and the same numbers come through.
  GradeSettings off = GradeSettingsFrom(m);
  EXPECT_EQ(off.blur, 0.f);
  EXPECT_EQ(off.sideFactor, 0.f);
  EXPECT_FALSE(off.vignette);
  m.EnableKeyword("BLUR");
  m.EnableKeyword("SHARPEN");
  m.EnableKeyword("VIGNETTE");
  GradeSettings on = GradeSettingsFrom(m);
  EXPECT_EQ(on.blur, 2.f);
  EXPECT_FLOAT_EQ(on.centralFactor, 1.8f);
  EXPECT_FLOAT_EQ(on.sideFactor, 0.2f);
  EXPECT_TRUE(on.vignette);
  EXPECT_FLOAT_EQ(on.vignetteAmount, 0.7f);
}

TEST(ImageEffects, ScanlineWidthNeverCollapses) {
  Material m;
  m.SetFloat("_LineWidth", 0);
  // Hardness is limited too: 3 comes back as 1.
  m.SetFloat("_Hardness", 3);
  ScanlineSettings s = ScanlineSettingsFrom(m);
  EXPECT_GT(s.lineWidth, 0.f) << "a zero width would divide by zero in the shader";
  EXPECT_EQ(s.hardness, 1.f);
}

// A camera's effects as letters (G grade, L scan lines, ? unknown, 0 none) and the passes they take.
TEST(ImageEffects, ScanLinesRightAfterAGradeShareItsPass) {
  // A bar separates passes. A pass holds at most one grade followed by one set of scan lines, so
  // GLL becomes GL|L and LG needs two passes. Unknown and empty entries are dropped before
  // pairing, so in G?L the lines still join the grade.
  struct Case {
    const char* effects;
    const char* passes;
  } cases[] = {
      {"", ""},         {"G", "G"},        {"L", "L"},          {"GL", "GL"},        {"LG", "L|G"},
      {"GG", "G|G"},    {"GLL", "GL|L"},   {"G?L", "GL"},       {"0L?", "L"},        {"GLGL", "GL|GL"},
  };
  MaterialRef grade = Material::Create("Grade", "Hidden/Grade"), lines = Material::Create("Lines", "Hidden/Lines"),
              odd = Material::Create("Odd", "Hidden/Odd");
  grade->SetFloat("_HueCos", 1);
  lines->SetFloat("_LineWidth", 2);
  for (const Case& c : cases) {
    std::vector<MaterialRef> effects;
    // Any letter other than G, L and ? gives an empty reference, which stands for a camera slot
    // without a material.
    for (const char* e = c.effects; *e; ++e)
      effects.push_back(*e == 'G' ? grade : *e == 'L' ? lines : *e == '?' ? odd : MaterialRef{});
    std::string passes;
    for (const ImageEffectStep& step : PlanImageEffects(effects)) {
      if (!passes.empty()) passes += '|';
      // A step pointing at the wrong material writes a question mark, which no expected string
      // contains, so the case fails. The grade is written first because it runs before the lines
      // in a shared pass.
      if (step.grade) passes += step.grade == grade.get() ? "G" : "?";
      if (step.scanlines) passes += step.scanlines == lines.get() ? "L" : "?";
    }
    EXPECT_EQ(passes, c.passes) << c.effects;
  }
}

}  // namespace
