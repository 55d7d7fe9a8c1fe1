// World sprites (SpriteRenderer) in the renderer's pictures: a picture on a quad that turns to the
// camera, in the sprite's colour, uploaded once, hidden by nearer walls; unknown pictures are skipped.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/gl/gl_scene_fixture.h"

using namespace engine;
using engine::testing_gl::GlSceneTest;

namespace {

class WorldSpriteTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped()) return;
    // A white picture twice as wide as high, clear at its rim.
    picture.assign(16 * 8 * 4, 0);
    for (int y = 1; y < 7; ++y)
      for (int x = 1; x < 15; ++x)
        for (int k = 0; k < 4; ++k) picture[(static_cast<size_t>(y) * 16 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(k)] = 255;
    renderer.SetSpriteSource([this](const std::string& name) {
      return name == "card" ? SpritePixels{16, 8, picture.data()} : SpritePixels{};
    });
    go = GameObject::Create("Card");
    go->transform().SetPosition({0, 0, 3});
    sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite.name = "card";
    sprite->color = {0.2f, 1, 0.2f, 1};
    sprite->size = 1;
  }
  int Lit() const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += At(x, y).g > 60;
    return n;
  }
  // The lit run across the middle row: the picture's width on screen.
  int MiddleRun() const {
    int n = 0;
    for (int x = 0; x < width; ++x) n += At(x, height / 2).g > 60;
    return n;
  }
  std::vector<uint8_t> picture;
  GameObject* go = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(WorldSpriteTest, ThePictureDrawsInTheSpritesColourAndFacesTheCameraFromAnySide) {
  Draw();
  int front = Lit(), run = MiddleRun();
  EXPECT_GT(front, 100);
  EXPECT_GT(Centre().g, 2 * Centre().r) << "tinted by the sprite's colour";
  // Seen from the side a flat quad would all but vanish; the sprite turns to the camera.
  go->transform().SetPosition({3, 0, 0});
  camera->transform().SetEulerAngles({0, 90, 0});
  Draw();
  EXPECT_NEAR(MiddleRun(), run, 2);
  EXPECT_NEAR(Lit(), front, front / 10);
  EXPECT_EQ(renderer.stats().spriteUploads, 1) << "the picture is uploaded once";
}

TEST_F(WorldSpriteTest, HiddenBehindAWallAndSkippedWhenItsPictureIsUnknown) {
  AddBox({0, 0, 2}, {10, 10, 0.1f}, Plain(Color::Black()));
  Draw();
  EXPECT_EQ(Lit(), 0);
  GameObject::Find("Box")->SetActive(false);
  sprite->sprite.name = "nothing";
  Draw();
  EXPECT_EQ(Lit(), 0);
  sprite->sprite.name = "card";
  Draw();
  EXPECT_GT(Lit(), 100);
}

}  // namespace
