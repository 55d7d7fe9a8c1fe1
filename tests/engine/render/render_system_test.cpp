/*
 * Drives the render system against a null backend and checks what a frame hands over: the cameras,
 * the boxes left after culling, the lights and the image effects. The fixture sets up one camera,
 * a box on either side of it and a lamp. Its tests either step a whole world frame or ask for the
 * frame description directly. The last test uses neither and checks a light's reach by itself.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

// An effect that grades the frame through its material, as the game's camera effects do.
class TestGrade : public ImageEffect {
  MURK_COMPONENT(TestGrade, ImageEffect)
 public:
  MURK_FIELD(float, exposure) = 1;
  MaterialRef material = Material::Create("Grade", "Hidden/Grade");
  int frames = 0;
  void OnRenderImage(ImageEffectPass& pass) override {
    ++frames;
    // Copied on each pass, so a new exposure shows in the next frame built.
    material->SetFloat("_Exposure", exposure);
    pass.Blit(material);
  }
};
MURK_REGISTER(TestGrade)

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    RenderSystem::Get().SetBackend(&backend);
    GameObject* eye = GameObject::Create("Eye");
    cam = eye->AddComponent<Camera>();
    grade = eye->AddComponent<TestGrade>();
    // The camera stays at the origin looking along +z, so the box at 5 is in view and the one at
    // -5 is behind it.
    for (float z : {5.f, -5.f}) {
      GameObject* g = GameObject::Create("Box");
      g->transform().SetPosition({0, 0, z});
      g->AddComponent<MeshRenderer>()->mesh = {"Box"};
    }
    GameObject::Create("Lamp")->AddComponent<Light>();
  }
  // The backend is a member of the fixture, so the render system has to let go of it before the
  // fixture is destroyed.
  void TearDown() override { RenderSystem::Get().SetBackend(nullptr); }
  NullRenderBackend backend;
  Camera* cam = nullptr;
  TestGrade* grade = nullptr;
};

TEST_F(RenderSystemTest, EachFrameCullsPerCameraAndRunsItsEffects) {
  World::Get().Frame(1 / 60.f);
  EXPECT_EQ(backend.framesDrawn, 1);
  EXPECT_EQ(backend.lastCameraCount, 1u);
  EXPECT_EQ(backend.lastVisibleCount, 1u) << "the box behind the camera is culled";
  EXPECT_EQ(backend.lastLightCount, 1u);
  EXPECT_EQ(grade->frames, 1);

  grade->exposure = 2;
  // Building a frame runs the effects too, so the new exposure reaches the material without
  // another world frame.
  RenderFrame f = RenderSystem::Get().BuildFrame();
  ASSERT_EQ(f.cameras.size(), 1u);
  ASSERT_EQ(f.cameras[0].imageEffects.size(), 1u);
  EXPECT_FLOAT_EQ(f.cameras[0].imageEffects[0]->GetFloat("_Exposure"), 2);
  // The frame lists both boxes, because culling is recorded per camera and does not shorten this
  // list.
  EXPECT_EQ(f.renderers.size(), 2u);
}

TEST_F(RenderSystemTest, DisabledEffectsAndCamerasAreSkipped) {
  grade->SetEnabled(false);
  RenderFrame f = RenderSystem::Get().BuildFrame();
  EXPECT_TRUE(f.cameras[0].imageEffects.empty());
  EXPECT_EQ(grade->frames, 0);
  cam->SetEnabled(false);
  EXPECT_TRUE(RenderSystem::Get().BuildFrame().cameras.empty());
}

TEST(LightTest, ReachByType) {
  World::Get().Reset();
  auto* l = GameObject::Create("Torch")->AddComponent<Light>();
  l->range = 5;
  l->spotAngle = 60;
  EXPECT_TRUE(l->Reaches({0, 0, 4}));
  EXPECT_FALSE(l->Reaches({0, 0, 6}));
  l->type = LightType::Spot;
  // About 14 degrees off the axis and 4.1 away, so inside both the cone and the range. The next
  // point is 3.2 away, within range, but about 72 degrees off, so the cone alone rules it out.
  EXPECT_TRUE(l->Reaches({0, 1, 4}));
  EXPECT_FALSE(l->Reaches({3, 0, 1})) << "outside the 30 degree half cone";
  l->type = LightType::Directional;
  EXPECT_TRUE(l->Reaches({0, 0, 1000}));
}

}  // namespace
