/*
 * Renders small scenes through the whole renderer and judges the pixels read back. Some tests
 * share a red box before a grey wall, while the others build their own scene on the plain GL
 * fixture. The usual path is to add objects to the world, call Draw, sample pixels, change one
 * thing and draw again. Two tests go beyond this: one hands level geometry to the renderer in a
 * frame it edits itself, the other fills the renderer's own debug line list.
 */
#include "engine/render/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/level_geometry.h"
#include "tests/engine/render/gl/gl_scene_fixture.h"

using namespace engine;
using engine::testing_gl::GlSceneTest;
using engine::testing_gl::Rgb;

namespace {

// Red must be more than twice each other channel, so a grey pixel never counts, however bright it
// is.
bool Reddish(Rgb p) { return p.r > 80 && p.r > 2 * p.g && p.r > 2 * p.b; }

// A red glowing box in front of a grey wall, lit by one lamp.
class FixtureFrameTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped()) return;
    AddBox({0, 0, 8}, {30, 30, 0.2f}, Plain({0.5f, 0.5f, 0.5f, 1}));
    AddBox({0, 0, 3}, {1, 1, 1}, Plain({1, 0, 0, 1}, {1, 0, 0, 1}));
    AddLight(LightType::Point, {0, 1, 2}, 15, 2);
  }
};

TEST_F(FixtureFrameTest, RedBoxInTheMiddleGreyWallInTheCorners) {
  Draw();
  EXPECT_TRUE(Reddish(Centre())) << Centre().r << "," << Centre().g << "," << Centre().b;
  for (Rgb c : Corners()) {
    EXPECT_FALSE(Reddish(c)) << c.r << "," << c.g << "," << c.b;
    EXPECT_GT(c.r + c.g + c.b, 15) << "the lamp lights the wall";
    EXPECT_LT(std::abs(c.r - c.b), 25) << "the wall stays grey";
  }
}

TEST_F(FixtureFrameTest, ReadPixelsRowsRunFromTheTop) {
  // With the camera 1.2 lower, the box's lowest visible edge is about 20 rows above the middle, so
  // a single red pixel in the bottom half would mean flipped rows.
  camera->transform().SetPosition({0, -1.2f, 0});  // the box now sits above the middle
  Draw();
  int topHalf = 0, bottomHalf = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      (y < height / 2 ? topHalf : bottomHalf) += Reddish(At(x, y));
  EXPECT_GT(topHalf, 50);
  EXPECT_EQ(bottomHalf, 0);
}

TEST_F(FixtureFrameTest, LightIntensityIsReadEveryFrame) {
  Air(false, Color::Black(), 0, Color::Black());
  // The scene has one lamp, so the first entry is the one the fixture added. It is changed in
  // place between draws, and a renderer that kept old light values would fail.
  Light* lamp = RenderSystem::Get().lights.Snapshot().front();
  Draw();
  int lit = At(4, 4).r;
  lamp->intensity = 0;
  Draw();
  EXPECT_GT(lit, 10);
  EXPECT_EQ(At(4, 4).r, 0) << "no ambient and the only lamp is off";
  lamp->intensity = 4;
  Draw();
  EXPECT_GT(At(4, 4).r, lit);
}

TEST_F(GlSceneTest, FarObjectsFadeIntoTheFog) {
  const Color fog{0.2f, 0.4f, 0.6f, 1};
  // Density times distance is about 6 at the far wall, enough to leave just the fog colour (0.2 *
  // 255 = 51, then 102 and 153), but about 0.2 at the near panel.
  Air(true, fog, 0.1f, Color::Black());
  AddBox({0, 0, 60}, {150, 150, 1}, Plain(Color::Black(), Color::White()));  // everywhere behind, far
  AddBox({1.5f, 0, 2}, {2.f, 3, 0.1f}, Plain(Color::Black(), Color::White()));  // right half, near
  Draw();
  Rgb far = At(10, height / 2), near = At(width * 3 / 4, height / 2);
  EXPECT_NEAR(far.r, 51, 4);
  EXPECT_NEAR(far.g, 102, 4);
  EXPECT_NEAR(far.b, 153, 4);
  EXPECT_GT(near.r, 200) << "2 m of fog leaves the near panel mostly white";
}

TEST_F(GlSceneTest, BackgroundIsTheCameraColourAndFarClipCutsTheWorld) {
  camera->backgroundColor = {0.1f, 0.5f, 0.2f, 1};
  // The wall at z = 30 lies beyond 20, so the background shows: 0.1, 0.5 and 0.2 times 255 give
  // about 26, 128 and 51.
  camera->farClipPlane = 20;
  Air(false, Color::Black(), 0, Color::Black());
  AddBox({0, 0, 30}, {100, 100, 1}, Plain(Color::Black(), Color::White()));
  Draw();
  Rgb c = Centre();
  EXPECT_NEAR(c.r, 26, 2);
  EXPECT_NEAR(c.g, 128, 2);
  EXPECT_NEAR(c.b, 51, 2);
  camera->farClipPlane = 100;
  Draw();
  EXPECT_GT(Centre().r, 240) << "the glowing wall is inside the far clip now";
}

TEST_F(GlSceneTest, FlashlightLightsOnlyItsCone) {
  Air(false, Color::Black(), 0, Color::Black());
  AddBox({0, 0, 6}, {30, 30, 0.2f}, Plain({0.8f, 0.8f, 0.8f, 1}));
  Light* torch = AddLight(LightType::Spot, {}, 30, 3);
  torch->spotAngle = 25;
  // Passing false keeps the local pose instead of the world pose, so the torch sits at the camera
  // and points where it points.
  torch->transform().SetParent(&camera->transform(), false);
  Draw();
  EXPECT_GT(Centre().r, 60);
  // The corners are about 43 degrees off the axis, outside the 25 degree cone, and with no ambient
  // light they must be exactly black.
  for (Rgb c : Corners()) EXPECT_EQ(c.r + c.g + c.b, 0);
  camera->transform().SetEulerAngles({0, 180, 0});  // the torch turns with the camera, away from the wall
  Draw();
  EXPECT_EQ(Centre().r, 0);
}

TEST_F(GlSceneTest, LevelGeometryIsUploadedOncePerContent) {
  auto geometry = [](const char* row) {
    nlohmann::json j = {{"cell", 4}, {"height", 3}, {"map", {"#####", row, "#####"}}};
    LevelGeometry g;
    std::vector<std::string> errors;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void and this one
    // returns the geometry.
    EXPECT_TRUE(CompileLevelGeometry(j, g, errors));
    return g;
  };
  // The two maps differ in one cell, open in a and wall in b. The frame holds pointers to both, so
  // they must outlive the draws.
  LevelGeometry a = geometry("#...#"), b = geometry("#..##");
  AddLight(LightType::Point, {10, 2.5f, 6}, 10, 2);
  camera->transform().SetPosition({6, 1.6f, 6});
  camera->transform().SetEulerAngles({0, 90, 0});  // down the corridor, towards the end wall
  RenderFrame frame = RenderSystem::Get().BuildFrame();
  frame.geometry = {&a};
  for (int i = 0; i < 3; ++i) Draw(frame);
  // The counter adds up over frames: three draws of the same geometry cost one upload.
  EXPECT_EQ(renderer.stats().levelUploads, 1);
  Rgb wall = Centre();
  EXPECT_GT(wall.r + wall.g + wall.b, 30) << "the corridor's end wall is drawn and lit";
  EXPECT_GT(wall.r, wall.b) << "yellowed wallpaper";
  frame.geometry = {&b};
  Draw(frame);
  EXPECT_EQ(renderer.stats().levelUploads, 2);
  // b is still loaded and costs nothing; a has to be uploaded again, which takes the count from 2
  // to 3.
  frame.geometry = {&b, &a};
  Draw(frame);
  EXPECT_EQ(renderer.stats().levelUploads, 3) << "a was dropped when it left the frame";
}

TEST_F(GlSceneTest, DebugLinesShowOnlyInTheDebugView) {
  AddBox({0, 0, 8}, {30, 30, 0.2f}, Plain(Color::Black(), {0.2f, 0.2f, 0.2f, 1}));
  // A bundle of lines just over a pixel apart, so the result does not hang on how one thin line is
  // rasterised. They lie at z = 4, in front of the wall at 8.
  for (float y = -0.2f; y <= 0.2f; y += 0.05f) renderer.debugLines().AddLine({-5, y, 4}, {5, y, 4}, {0, 1, 0, 1});
  auto greenRows = [&] {
    int n = 0;
    for (int y = height / 2 - 8; y < height / 2 + 8; ++y) n += At(width / 2, y).g > At(width / 2, y).r + 40;
    return n;
  };
  Draw();
  EXPECT_EQ(greenRows(), 0);
  // The lines were added before the first draw and are not added again: they stay in the list
  // until Clear, whether or not the view shows them.
  renderer.SetDebugView(true);
  Draw();
  EXPECT_GT(greenRows(), 2);
  renderer.debugLines().Clear();
  Draw();
  EXPECT_EQ(greenRows(), 0);
}

TEST_F(GlSceneTest, CamerasDrawIntoTheirRects) {
  AddBox({0, 0, 8}, {30, 30, 0.2f}, Plain(Color::Black(), {0.5f, 0.5f, 0.5f, 1}));
  // The rect is x, y, width and height as parts of the frame.
  camera->rect = Vec4{0, 0, 0.5f, 1};
  auto* right = GameObject::Create("Right")->AddComponent<Camera>();
  right->rect = Vec4{0.5f, 0, 0.5f, 1};
  right->depth = 1;
  right->clearFlags = CameraClearFlags::SolidColor;
  right->backgroundColor = {0, 0, 1, 1};
  right->transform().SetEulerAngles({0, 180, 0});  // sees nothing but its background
  Draw();
  Rgb left = At(width / 4, height / 2), rightPx = At(width * 3 / 4, height / 2);
  // The right camera draws later because of its greater depth; if its clear were not kept to its
  // rect, the left half would be blue and red would be 0.
  EXPECT_GT(left.r, 100);
  EXPECT_EQ(rightPx.r, 0);
  EXPECT_GT(rightPx.b, 240);
}

}  // namespace
