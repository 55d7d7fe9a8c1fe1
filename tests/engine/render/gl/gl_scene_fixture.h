#pragma once
// A GL renderer drawing small made-up scenes offscreen, and reading their pixels back.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/render_environment.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl/gl_test_context.h"

namespace engine::testing_gl {

// Channels are ints so that failure messages print them as numbers, not as characters.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

class GlSceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    std::string why;
    if (!GlTestContext::Ensure(why)) GTEST_SKIP() << why;
    World::Get().Reset();
    ScreenSize::Set(kWidth, kHeight);
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    // The pictures are drawn at High whatever the device would start at; cases set a level to test it.
    QualitySettings::Reset();
    renderer.SetPresentToWindow(false);
    GameObject* eye = GameObject::Create("Eye");
    camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
  }
  void TearDown() override {
    // Let the rasteriser's threads finish with this test's frames before the next test, or the exit.
    if (renderer.ready()) glFinish();
    ScreenSize::Set(1920, 1080);
    QualitySettings::Reset();
  }

  static MaterialRef Plain(Color c, Color emission = Color::Black()) {
    MaterialRef m = Material::Create("test");
    m->color = c;
    // Emission needs both the colour and the switch; a black emission leaves the switch untouched.
    if (emission != Color::Black()) {
      m->emissionColor = emission;
      m->SetEmission(true);
    }
    return m;
  }
  MeshRenderer* AddBox(Vec3 at, Vec3 size, MaterialRef m) {
    GameObject* g = GameObject::Create("Box");
    g->transform().SetPosition(at);
    g->transform().SetLocalScale(size);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = {"Box"};
    r->SetSharedMaterial(std::move(m));
    return r;
  }
  // No rotation is set, so a spot light keeps its default direction until the test turns or
  // parents it.
  Light* AddLight(LightType type, Vec3 at, float range, float intensity = 1) {
    GameObject* g = GameObject::Create("Lamp");
    g->transform().SetPosition(at);
    auto* l = g->AddComponent<Light>();
    l->type = type;
    l->range = range;
    l->intensity = intensity;
    return l;
  }
  RenderEnvironment* Air(bool fog, Color fogColor, float density, Color ambient) {
    auto* e = GameObject::Create("Air")->AddComponent<RenderEnvironment>();
    e->fog = fog;
    e->fogColor = fogColor;
    e->fogDensity = density;
    e->ambientLight = ambient;
    return e;
  }

  // Draws the world as it stands (or a frame the test changed) and reads it back.
  void Draw() { Draw(RenderSystem::Get().BuildFrame()); }
  void Draw(const RenderFrame& frame) {
    renderer.Render(frame);
    // ReadPixels fills in width and height as well; the checks below confirm the frame has the
    // size given to ScreenSize.
    pixels = renderer.ReadPixels(width, height);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
  }
  // x from the left, y from the top.
  Rgb At(int x, int y) const {
    // Four bytes per pixel, rows one after another: At(2, 1) starts at (1 * 160 + 2) * 4 = 648.
    // There is no range check, so a Draw must have come first and x and y must lie inside the
    // frame.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  Rgb Centre() const { return At(width / 2, height / 2); }
  // Two pixels in from each edge, columns 2 and 157 and rows 2 and 117, in the order top left, top
  // right, bottom left, bottom right.
  std::vector<Rgb> Corners() const {
    return {At(2, 2), At(width - 3, 2), At(2, height - 3), At(width - 3, height - 3)};
  }

  GLRenderer renderer;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace engine::testing_gl
