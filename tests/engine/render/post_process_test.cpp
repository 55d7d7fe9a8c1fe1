/*
 * Checks the limits on post-processing settings, the lookup of effects and of the current volume,
 * and the quality levels. Each limit is tried by two routes, a plain assignment in code and a JSON
 * read through reflection, and both must end at the same value. The world and the quality settings
 * are shared by the whole process, so tests reset them before relying on their state.
 */
#include "engine/render/post_process_volume.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/render/quality_settings.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// One write and the value that must be read back. The field name drives the JSON route and the two
// functions drive the code route, so both must mean the same setting.
struct ClampCase {
  const char* field;  // effect.setting
  float written, expected;
  std::function<float(PostProcessVolume&)> read;
  std::function<void(PostProcessVolume&, float)> write;
};

// Expands to two lambdas with a comma between them, filling read and write of a ClampCase in one
// go. The cast lets settings of different types all be compared as floats.
#define SETTING(effect, setting)                                                      \
  [](PostProcessVolume& v) { return static_cast<float>(v.effect.setting); },           \
      [](PostProcessVolume& v, float x) { v.effect.setting = x; }

class PostProcessClampTest : public ::testing::TestWithParam<ClampCase> {
 protected:
  void SetUp() override {
    World::Get().Reset();
    volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
  }
  PostProcessVolume* volume = nullptr;
};

TEST_P(PostProcessClampTest, CodeWritesClamp) {
  const ClampCase& c = GetParam();
  c.write(*volume, c.written);
  EXPECT_FLOAT_EQ(c.read(*volume), c.expected) << c.field;
}

TEST_P(PostProcessClampTest, SceneWritesClamp) {
  const ClampCase& c = GetParam();
  std::string path = c.field;
  size_t dot = path.find('.');
  // Splits at the dot and nests the halves: vignette.intensity with 2 becomes {"vignette":
  // {"intensity": 2}}. A field needs its dot, since without one both halves would be the whole
  // name.
  Json j = {{path.substr(0, dot), {{path.substr(dot + 1), c.written}}}};
  std::string err;
  // An out-of-range number in a scene is no error: the read must succeed and the value be clamped.
  ASSERT_TRUE(ReadFields(TypeOf<PostProcessVolume>(), static_cast<Component*>(volume), j, nullptr, err)) << err;
  EXPECT_FLOAT_EQ(c.read(*volume), c.expected) << c.field;
}

// Each row runs once through both tests above. Most rows overshoot a limit, such as scale 9 ending
// at 5; -0.6 and 0.25 lie inside their ranges and must come back unchanged. A new row needs the
// same setting in its string and its macro.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PostProcessClampTest,
    ::testing::Values(ClampCase{"lensDistortion.intensity", -100, -1, SETTING(lensDistortion, intensity)},
                      ClampCase{"lensDistortion.intensity", 2.5f, 1, SETTING(lensDistortion, intensity)},
                      ClampCase{"lensDistortion.intensity", -0.6f, -0.6f, SETTING(lensDistortion, intensity)},
                      ClampCase{"lensDistortion.xMultiplier", 1.5f, 1, SETTING(lensDistortion, xMultiplier)},
                      ClampCase{"lensDistortion.xMultiplier", -0.3f, 0, SETTING(lensDistortion, xMultiplier)},
                      ClampCase{"lensDistortion.yMultiplier", -1, 0, SETTING(lensDistortion, yMultiplier)},
                      ClampCase{"lensDistortion.yMultiplier", 0.25f, 0.25f, SETTING(lensDistortion, yMultiplier)},
                      ClampCase{"lensDistortion.scale", 0, 0.01f, SETTING(lensDistortion, scale)},
                      ClampCase{"lensDistortion.scale", 9, 5, SETTING(lensDistortion, scale)},
                      ClampCase{"colorAdjustments.contrast", -101, -100, SETTING(colorAdjustments, contrast)},
                      ClampCase{"colorAdjustments.saturation", 300, 100, SETTING(colorAdjustments, saturation)},
                      ClampCase{"colorAdjustments.hueShift", -200, -180, SETTING(colorAdjustments, hueShift)},
                      ClampCase{"colorAdjustments.hueShift", 190, 180, SETTING(colorAdjustments, hueShift)},
                      ClampCase{"vignette.intensity", 2, 1, SETTING(vignette, intensity)},
                      ClampCase{"bloom.intensity", -3, 0, SETTING(bloom, intensity)}));

TEST(PostProcessVolumeTest, EffectsMissingFromTheProfileAreNotFound) {
  World::Get().Reset();
  auto* v = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
  // An effect that is not present gives null, while an inactive one is still found. TryGet points
  // into the volume itself, so the write through it below shows up in the volume's own field.
  v->bloom.present = false;
  EXPECT_EQ(v->TryGet<Bloom>(), nullptr);
  ASSERT_NE(v->TryGet<Vignette>(), nullptr);
  v->TryGet<Vignette>()->active = false;
  EXPECT_FALSE(v->vignette.active);
}

TEST(PostProcessVolumeTest, CurrentIsTheEnabledGlobalVolumeOfHighestPriority) {
  World::Get().Reset();
  EXPECT_EQ(PostProcessVolume::Current(), nullptr);
  auto* a = GameObject::Create("A")->AddComponent<PostProcessVolume>();
  auto* b = GameObject::Create("B")->AddComponent<PostProcessVolume>();
  b->priority = 2;
  auto* local = GameObject::Create("C")->AddComponent<PostProcessVolume>();
  // Priority 9 would win if local volumes counted, so B with 2 shows they are passed over. Once B
  // is disabled, the choice falls to A.
  local->isGlobal = false;
  local->priority = 9;
  EXPECT_EQ(PostProcessVolume::Current(), b);
  b->SetEnabled(false);
  EXPECT_EQ(PostProcessVolume::Current(), a);
}

TEST(QualitySettingsTest, LevelsByNameAndClamping) {
  QualitySettings::Reset();
  ASSERT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  // Levels run from 0 to 2, so 7 ends at 2 and -1 at 0. The sync count has its own upper limit, 4.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetVSyncCount(9);
  EXPECT_EQ(QualitySettings::vSyncCount(), 4);
  EXPECT_EQ(SystemInfo::systemMemorySize, 4096);
  QualitySettings::Reset();
}

}  // namespace
