/*
 * Builds small worlds and checks what RenderSystem puts into a frame: the cameras, the renderers
 * each one sees, the lights and the image effects. A frame is produced either by World::Frame,
 * which hands it to the backend, or by calling BuildFrame directly to inspect the result. The null
 * backend only records counts, so no graphics device is needed. World and RenderSystem are
 * singletons, so each test resets the world first, and a backend that lives in a test must be
 * detached before it is destroyed.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/level_geometry.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene.h"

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
    // Written on each call, so the material in the built frame carries the exposure of that
    // moment; the first test changes exposure between two frames and reads it back from there.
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
  // The backend is a member of the fixture, while the render system outlives it and would keep a
  // dangling pointer.
  void TearDown() override { RenderSystem::Get().SetBackend(nullptr); }
  NullRenderBackend backend;
  Camera* cam = nullptr;
  TestGrade* grade = nullptr;
};

TEST_F(RenderSystemTest, EachFrameCullsPerCameraAndRunsItsEffects) {
  // A single world frame does all of it: it builds the render frame, runs the effect once and
  // draws through the backend.
  World::Get().Frame(1 / 60.f);
  EXPECT_EQ(backend.framesDrawn, 1);
  EXPECT_EQ(backend.lastCameraCount, 1u);
  EXPECT_EQ(backend.lastVisibleCount, 1u) << "the box behind the camera is culled";
  EXPECT_EQ(backend.lastLightCount, 1u);
  EXPECT_EQ(grade->frames, 1);

  grade->exposure = 2;
  RenderFrame f = RenderSystem::Get().BuildFrame();
  ASSERT_EQ(f.cameras.size(), 1u);
  ASSERT_EQ(f.cameras[0].imageEffects.size(), 1u);
  EXPECT_FLOAT_EQ(f.cameras[0].imageEffects[0]->GetFloat("_Exposure"), 2);
  // The frame's own list still holds both boxes; culling only shortens the visible list of each
  // camera.
  EXPECT_EQ(f.renderers.size(), 2u);
}

TEST_F(RenderSystemTest, HeadlessRunsBuildNoFrames) {
  RenderSystem::Get().SetBackend(nullptr);
  World::Get().Frame(1 / 60.f);
  EXPECT_EQ(grade->frames, 0) << "nothing draws, so no image effect runs";
  EXPECT_EQ(backend.framesDrawn, 0);
  // Attaching a backend again is enough for drawing to resume, and the frame that was skipped is
  // not made up for: both counts end at 1.
  RenderSystem::Get().SetBackend(&backend);
  World::Get().Frame(1 / 60.f);
  EXPECT_EQ(grade->frames, 1);
  EXPECT_EQ(backend.framesDrawn, 1);
}

TEST_F(RenderSystemTest, DisabledEffectsAndCamerasAreSkipped) {
  grade->SetEnabled(false);
  RenderFrame f = RenderSystem::Get().BuildFrame();
  EXPECT_TRUE(f.cameras[0].imageEffects.empty());
  // A disabled effect is not only left out of the list, its OnRenderImage is not called either.
  EXPECT_EQ(grade->frames, 0);
  cam->SetEnabled(false);
  EXPECT_TRUE(RenderSystem::Get().BuildFrame().cameras.empty());
}

TEST(RenderSystemWallsTest, RoomsBehindWallsAreNotDrawn) {
  World::Get().Reset();
  NullRenderBackend backend;
  RenderSystem::Get().SetBackend(&backend);
  auto level = std::make_shared<LevelGeometry>();
  std::vector<std::string> errors;
  // With cells of one unit, the rooms span x from 1 to 3 and from 4 to 6, and the wall column
  // fills 3 to 4 between them.
  ASSERT_TRUE(CompileLevelGeometry({{"cell", 1}, {"height", 3}, {"map", {"#######", "#..#..#", "#..#..#", "#######"}}},
                                   *level, errors));
  World::Get().ActiveScene()->geometry = level;
  Camera* cam = GameObject::Create("Eye")->AddComponent<Camera>();
  cam->transform().SetPosition({1.2f, 1.6f, 1.5f});
  cam->transform().SetEulerAngles({0, 90, 0});  // along +x, at the wall between the rooms
  std::vector<Renderer*> boxes;
  // One box in each room, straight ahead of the camera at x = 1.2. Both lie inside its view, so
  // only the wall can hide the second one.
  for (float x : {2.5f, 4.5f}) {
    GameObject* g = GameObject::Create("Box");
    g->transform().SetPosition({x, 1, 1.5f});
    g->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    boxes.push_back(g->AddComponent<MeshRenderer>());
    boxes.back()->mesh = {"Box"};
  }
  RenderFrame f = RenderSystem::Get().BuildFrame();
  ASSERT_EQ(f.cameras.size(), 1u);
  EXPECT_EQ(f.cameras[0].visible, std::vector<Renderer*>{boxes[0]}) << "the box in the next room is behind the wall";
  cam->orthographic = true;
  EXPECT_EQ(RenderSystem::Get().BuildFrame().cameras[0].visible.size(), 2u) << "sight lines of an orthographic camera do not spread from the eye";
  cam->orthographic = false;
  // The ceiling is at 3, so from a height of 4 the walls no longer limit what can be seen.
  cam->transform().SetPosition({1.2f, 4.f, 1.5f});
  cam->transform().SetEulerAngles({55, 90, 0});  // looking down on both rooms
  EXPECT_EQ(RenderSystem::Get().BuildFrame().cameras[0].visible.size(), 2u) << "above the ceiling nothing is ruled out";
  // The backend is a local variable, so it has to be detached before the test returns.
  RenderSystem::Get().SetBackend(nullptr);
  World::Get().Reset();
}

TEST(LightTest, ReachByType) {
  World::Get().Reset();
  auto* l = GameObject::Create("Torch")->AddComponent<Light>();
  l->range = 5;
  l->spotAngle = 60;
  EXPECT_TRUE(l->Reaches({0, 0, 4}));
  EXPECT_FALSE(l->Reaches({0, 0, 6}));
  l->type = LightType::Spot;
  // About 4.1 units away and 14 degrees off the +z axis, so inside both the range of 5 and the
  // half angle of 30.
  EXPECT_TRUE(l->Reaches({0, 1, 4}));
  // About 3.2 units away, so within range; at roughly 72 degrees off the axis only the cone rules
  // it out.
  EXPECT_FALSE(l->Reaches({3, 0, 1})) << "outside the 30 degree half cone";
  l->type = LightType::Directional;
  // Far beyond the range of 5, which a directional light ignores.
  EXPECT_TRUE(l->Reaches({0, 0, 1000}));
}

}  // namespace
