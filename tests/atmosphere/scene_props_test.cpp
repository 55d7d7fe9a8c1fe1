// The small dressing components and the two camera effects' shader parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "atmosphere/camera_effects.h"
#include "atmosphere/scene_props.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace {

constexpr float kFrame = 1.f / 64;  // waits below are whole frames, exactly

// The time scale is global and outlives a world reset, so TearDown sets it back for whichever test
// runs next.
class ScenePropsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    engine::World::Get().Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
};

TEST_F(ScenePropsTest, FansTurnAboutTheirOwnAxisAndStandStillInAPause) {
  engine::GameObject* fan = engine::GameObject::Create("Fan");
  fan->transform().SetLocalEulerAngles({90, 0, 0});  // lying flat on the ceiling
  // Kept from before the turning, because a spin about the fan's own z must leave this direction
  // unchanged whatever the tilt.
  const engine::Vec3 axis = fan->transform().forward();
  fan->AddComponent<Rotator>()->_rotationSpeed = 30;
  engine::GameObject* wheel = engine::GameObject::Create("Wheel");
  wheel->AddComponent<Spin>()->rotationSpeed = -45;
  Frames(64);  // one second
  EXPECT_NEAR(engine::Angle(fan->transform().forward(), axis), 0, 0.05f) << "turning about z leaves the axis";
  // The up direction is compared with that of the same tilt without any spin. The angle has no
  // sign, so this checks the amount of turning, not its direction.
  EXPECT_NEAR(engine::Angle(fan->transform().up(), engine::Quat::Euler({90, 0, 0}) * engine::Vec3::Up()), 30, 0.05f);
  // A turn of -45 degrees reads back as 360 - 45 = 315.
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, 315, 0.05f);
  // Frames still run at a scale of zero, but no scaled time passes, so neither component may turn
  // further.
  engine::Time::SetTimeScale(0);
  engine::Quat before = wheel->transform().rotation();
  Frames(20);
  EXPECT_NEAR(engine::Quat::Angle(before, wheel->transform().rotation()), 0, 1e-4f);
}

TEST_F(ScenePropsTest, ADelayOfZeroDestroysOnTheNextResumption) {
  engine::GameObject* go = engine::GameObject::Create("Smoke");
  go->AddComponent<DestroyDelay>()->destroyDelay = 0;
  Frames(1);  // begins: the wait starts
  EXPECT_NE(engine::GameObject::Find("Smoke"), nullptr) << "not within the frame it began";
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("Smoke"), nullptr);

  engine::GameObject* later = engine::GameObject::Create("Debris");
  later->AddComponent<DestroyDelay>()->destroyDelay = 1;
  // 60 frames are 0.9375 s, just short of the delay; with 8 more it is 1.0625 s, which also covers
  // the frame in which the wait begins.
  Frames(60);
  EXPECT_NE(engine::GameObject::Find("Debris"), nullptr);
  Frames(8);
  EXPECT_EQ(engine::GameObject::Find("Debris"), nullptr);
}

TEST_F(ScenePropsTest, EventsMarkersAndTheDiode) {
  auto* ev = engine::GameObject::Create("Anim")->AddComponent<AnimationEvent>();
  int raised = 0;
  ev->m_Event.AddListener([&] { ++raised; });
  ev->MyNewAnimationEvent();
  EXPECT_EQ(raised, 1);

  engine::GameObject* marker = engine::GameObject::Create("Marker");
  auto* r = marker->AddComponent<engine::MeshRenderer>();
  marker->AddComponent<DisableOnGame>();
  // No frame has run yet, so the renderer must already be off once the component has been added.
  EXPECT_FALSE(r->enabled());

  engine::GameObject* sensor = engine::GameObject::Create("Sensor");
  auto* diode = sensor->AddComponent<engine::MeshRenderer>();
  diode->SetSharedMaterial(engine::Material::Create("diode"));
  auto* anim = sensor->AddComponent<SmokeSensorAnim>();
  anim->FlashingInterval = 0.5f;
  Frames(1);
  // The test never assigns the diode; the component finds the renderer on its own object.
  EXPECT_EQ(anim->Diode.Get(), diode);
  std::vector<float> seen;
  // Shifts the readings four frames away from the switching moments. Each 32-frame step is one
  // interval of 0.5 s, so the readings alternate.
  Frames(4);
  for (int i = 0; i < 4; ++i) {
    Frames(32);
    seen.push_back(diode->material()->GetFloat(SmokeSensorAnim::kEmission));
  }
  EXPECT_EQ(seen, (std::vector<float>{4, 0, 4, 0}));
}

TEST_F(ScenePropsTest, TheFurryIsARareSight) {
  int shown = 0;
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* furry = engine::GameObject::Create("Furry");
    // Hidden beforehand, so that being active after the frame can only come from the script's
    // draw.
    furry->SetActive(false);
    auto* f = engine::GameObject::Create("Spot")->AddComponent<FurryScript>();
    f->furry = furry;
    Frames(1);
    EXPECT_GE(f->randomNumber, 0);
    EXPECT_LT(f->randomNumber, FurryScript::kRange);
    // Equal to its own floor means the draw is a whole number, so the lowest one that shows the
    // furry is 199999.
    EXPECT_EQ(f->randomNumber, std::floor(f->randomNumber));
    shown += furry->activeSelf() ? 1 : 0;
    EXPECT_EQ(furry->activeSelf(), f->randomNumber > 199998);
  }
  EXPECT_EQ(shown, 0);
}

// ---- camera effects ----------------------------------------------------------------------------

struct GradeCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  int hue;
  // The settings given to the effect; the two lines below hold what the material must contain
  // afterwards.
  float exposure, gamma, vignette, softness, blur, sharpness;
  // For a hue of 120 degrees the cosine is -0.5 and the sine 0.866. An exposure of 1 with a gamma
  // of 0.5 expects a colour scale of 1.5, and a vignette of 0.3 expects an amount of 1 - 0.3 =
  // 0.7.
  float hueCos, hueSin, hueVector, colorScale, vignetteAmount, vignetteSoftness;
  bool blurOn, sharpenOn, vignetteOn;
};

class ColorGradeTest : public ScenePropsTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(ColorGradeTest, SettingsBecomeShaderParameters) {
  const GradeCase& c = GetParam();
  auto* g = engine::GameObject::Create("Camera")->AddComponent<ColorGrading>();
  g->material = engine::Material::Create("grade", "ColorGrade");
  g->Hue = c.hue;
  g->Exposure = c.exposure;
  g->Gamma = c.gamma;
  g->VignetteAmount = c.vignette;
  g->VignetteSoftness = c.softness;
  g->Blur = c.blur;
  g->Sharpness = c.sharpness;
  // The channels differ, so a mixed-up channel would show in the green check below.
  g->Color = {1, 0.5f, 0.25f, 1};
  // Called directly, so the parameters can be checked without a camera or a rendered frame.
  g->UpdateMaterial();
  const engine::Material& m = *g->material;
  EXPECT_NEAR(m.GetFloat("_HueCos"), c.hueCos, 1e-3f);
  EXPECT_NEAR(m.GetFloat("_HueSin"), c.hueSin, 1e-3f);
  EXPECT_NEAR(m.GetVector("_HueVector").x, c.hueVector, 1e-3f);
  EXPECT_NEAR(m.GetVector("_HueVector").z, c.hueVector, 1e-3f);
  EXPECT_FLOAT_EQ(m.GetVector("_HueVector").w, 0);
  EXPECT_NEAR(m.GetColor("_Color").g, 0.5f * c.colorScale, 1e-5f);
  // Alpha is scaled along with the colour; it starts at 1, so it shows the scale itself.
  EXPECT_NEAR(m.GetColor("_Color").a, c.colorScale, 1e-5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Contrast"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat("_Brightness"), 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Saturation"), 1);
  EXPECT_NEAR(m.GetFloat("_VignetteAmount"), c.vignetteAmount, 1e-5f);
  EXPECT_NEAR(m.GetFloat("_VignetteSoftness"), c.vignetteSoftness, 1e-5f);
  EXPECT_EQ(m.IsKeywordEnabled("BLUR"), c.blurOn);
  EXPECT_EQ(m.IsKeywordEnabled("SHARPEN"), c.sharpenOn);
  EXPECT_EQ(m.IsKeywordEnabled("VIGNETTE"), c.vignetteOn);
  // Checked only where sharpening is on. A sharpness of 0.5 gives a centre of 2.6 and sides of
  // 0.4; as 3.2 is four times 0.8, the centre less four sides stays 1 at any strength.
  if (c.sharpenOn) {
    EXPECT_NEAR(m.GetFloat("_CentralFactor"), c.sharpness * 3.2f + 1, 1e-5f);
    EXPECT_NEAR(m.GetFloat("_SideFactor"), c.sharpness * 0.8f, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grades, ColorGradeTest,
    ::testing::Values(GradeCase{"Defaults", 0, 0, 0, 0, 0.0001f, 0, 0, 1, 0, 0, 1, 1, 0.999f, false, false, false},
                      GradeCase{"Hue120", 120, 0, 0, 0, 0.0001f, 0, 0, -0.5f, 0.866f, 0.866f, 1, 1, 0.999f, false,
                                false, false},
                      GradeCase{"Vignette", 0, 0, 0, 0.3f, 0.2f, 0, 0, 1, 0, 0, 1, 0.7f, 0.5f, false, false, true},
                      GradeCase{"OneStopLessGamma", 0, 1, 0.5f, 0, 0.0001f, 0.4f, 0.5f, 1, 0, 0, 1.5f, 1, 0.999f,
                                true, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScenePropsTest, EffectsBlitTheirMaterialsEachFrameOfTheirCamera) {
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->AddComponent<engine::Camera>();
  auto* grade = cam->AddComponent<ColorGrading>();
  grade->material = engine::Material::Create("grade", "ColorGrade");
  auto* lines = cam->AddComponent<ScanlinesEffect>();
  lines->lineWidth = 3;
  Frames(1);
  engine::ImageEffectPass pass(cam->GetComponent<engine::Camera>());
  grade->OnRenderImage(pass);
  lines->OnRenderImage(pass);
  // The single blit belongs to the colour grading, so the scan lines appear at index 1 once they
  // have a shader.
  ASSERT_EQ(pass.blits().size(), 1u) << "scan lines without a shader draw nothing";
  lines->shader = "Scanlines";
  lines->OnRenderImage(pass);
  ASSERT_EQ(pass.blits().size(), 2u);
  EXPECT_FLOAT_EQ(pass.blits()[1]->GetFloat("_LineWidth"), 3);
  EXPECT_FLOAT_EQ(pass.blits()[1]->GetFloat("_Hardness"), 0.9f);
  EXPECT_FLOAT_EQ(pass.blits()[1]->GetFloat("_Speed"), 0.1f);
  engine::MaterialRef made = lines->currentMaterial();
  // A second render must reuse the material, or each frame would create another one.
  lines->OnRenderImage(pass);
  EXPECT_EQ(lines->currentMaterial(), made) << "made once";
  lines->SetEnabled(false);
  EXPECT_EQ(lines->currentMaterial(), nullptr) << "dropped when switched off";
  // Read from the shader globals, not from either effect's material.
  EXPECT_EQ(engine::ShaderGlobals::GetTexture("_MaskTex"), engine::Textures::White());
}

}  // namespace
