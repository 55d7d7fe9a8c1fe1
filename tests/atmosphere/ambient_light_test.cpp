// Ambient light: the averaged surface colour, weighted colour sources, lamps that brighten near walls.
#include "atmosphere/ambient_light.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_components.h"
#include "engine/render/renderer.h"
#include "engine/render/sky_time_of_day.h"
#include "engine/scene/world.h"

namespace {

// Runs the ambient components in a world of bare objects and reads back the colours and
// intensities they write. Apart from the lamp's distance curve, which is called directly, the
// tests place objects, set public fields, advance the world by fixed steps and then compare. The
// world is one shared instance, so the fixture empties it before and after a test; object pointers
// must not be kept across a reset. With 0.02 s a step, 50 frames make a second.
constexpr float kFrame = 0.02f;

class AmbientLightTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
  // The collider is what a source's reach is measured to, so it belongs to the setup as much as
  // the colour does. It is a trigger here, but the solid box in the reach test counts just as
  // well.
  static engine::GameObject* Source(engine::Vec3 at, engine::Color c, float intensity) {
    engine::GameObject* go = engine::GameObject::Create("Source");
    go->transform().SetPosition(at);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    auto* s = go->AddComponent<ColorSource>();
    s->color = c;
    s->intensity = intensity;
    return go;
  }
  // The position is left at the origin, so a source's coordinates are also its offset from the
  // tinted object.
  static engine::MeshRenderer* Tinted() {
    engine::GameObject* go = engine::GameObject::Create("Tinted");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create("plain"));
    go->AddComponent<DynamicAmbientLight>();
    return r;
  }
};

TEST_F(AmbientLightTest, SourcesAreWeightedByIntensity) {
  engine::MeshRenderer* r = Tinted();
  Source({2, 0, 0}, {1, 0, 0, 1}, 1);
  Source({0, 0, 3}, {0, 0, 1, 1}, 3);
  Source({20, 0, 0}, {0, 1, 0, 1}, 5);  // out of reach
  Frames(1);
  auto* a = r->gameObject()->GetComponent<DynamicAmbientLight>();
  // The plain mean of the two sources in reach, (1 + 3) / 2; counting the third would make it 3.
  EXPECT_FLOAT_EQ(a->ambientIntensity, 2);
  // Weights 1 and 3 over their sum 4 give red 0.25 and blue 0.75. Alpha comes to (1 + 1 + 3) / 4 =
  // 1.25, as the sum already holds an alpha of 1 before the sources are added.
  EXPECT_EQ(a->currentAmbientColor, (engine::Color{0.25f, 0, 0.75f, 1.25f}));
  // The material takes that colour times the mean intensity, alpha included: 0.25 x 2 = 0.5 and
  // 1.25 x 2 = 2.5. Values above 1 are kept, not clamped.
  EXPECT_EQ(r->material()->color, (engine::Color{0.5f, 0, 1.5f, 2.5f}));
}

// Reach is measured to a source's collider, not its centre, and only sources still about count.
TEST_F(AmbientLightTest, ReachEndsAtTheSourcesColliderAndGoneSourcesTintNothing) {
  engine::MeshRenderer* r = Tinted();
  engine::GameObject* wide = engine::GameObject::Create("Wide");
  wide->transform().SetPosition({13, 0, 0});
  wide->AddComponent<engine::BoxCollider>()->size = {6, 1, 1};  // its near face 10 away
  wide->AddComponent<ColorSource>()->color = {0, 1, 0, 1};
  // Both red sources sit 1 unit away, so counting either would leave red in a tint that must have
  // none.
  engine::GameObject* hidden = Source({1, 0, 0}, {1, 0, 0, 1}, 1);
  engine::GameObject* gone = Source({0, 1, 0}, {1, 0, 0, 1}, 1);
  hidden->SetActive(false);
  engine::World::Get().DestroyImmediate(gone);
  Frames(1);
  EXPECT_EQ(r->gameObject()->GetComponent<DynamicAmbientLight>()->currentAmbientColor, (engine::Color{0, 1, 0, 2}));
  // This puts the near face at 10.5, out of reach, where 10 still counted. The green of the
  // earlier frame must be taken back to white, not left standing.
  wide->transform().SetPosition({13.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(r->material()->color, engine::Color::White());
}

struct NoSourceCase {
  const char* name;
  std::vector<float> intensities;
};

class NoSourceTest : public AmbientLightTest, public ::testing::WithParamInterface<NoSourceCase> {};

TEST_P(NoSourceTest, NoTintMeansOpaqueWhite) {
  engine::MeshRenderer* r = Tinted();
  float x = 1;
  // Intensities of 0, or of 2 and -2, sum to zero, and a weighted mean would divide by that sum.
  // The sources stand at x = 1, 2 and so on, well within reach, so distance is not what rules them
  // out.
  for (float i : GetParam().intensities) Source({x++, 0, 0}, {1, 0, 0, 1}, i);
  Frames(1);
  auto* a = r->gameObject()->GetComponent<DynamicAmbientLight>();
  EXPECT_EQ(a->currentAmbientColor, engine::Color::White());
  EXPECT_FLOAT_EQ(a->ambientIntensity, 1);
  EXPECT_EQ(r->material()->color, engine::Color::White());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoSourceTest,
                         ::testing::Values(NoSourceCase{"None", {}}, NoSourceCase{"ZeroIntensity", {0}},
                                           NoSourceCase{"Cancelling", {2, -2}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AmbientLightTest, TheAveragerKeepsItsLastColourInAVoid) {
  engine::GameObject* go = engine::GameObject::Create("Averager");
  auto* light = go->AddComponent<engine::Light>();
  light->color = {0.2f, 0.2f, 0.2f, 1};
  auto* avg = go->AddComponent<ColorAverager>();
  avg->pointLight = light;
  Frames(1);
  EXPECT_EQ(avg->GetAverageColor(), engine::Color::Black()) << "no ray reads anything";
  EXPECT_EQ(light->color, engine::Color::White()) << "at the very start: opaque white";
  // Stands in for an earlier good reading. The rays still hit nothing, so the light must end on
  // this colour and not on the black average; 151 frames give it 3.02 s to get there.
  avg->lastValidColor = {0.5f, 0.4f, 0.3f, 1};
  Frames(151);
  EXPECT_EQ(light->color, (engine::Color{0.5f, 0.4f, 0.3f, 1}));
}

TEST_F(AmbientLightTest, TheAveragerReadsTheTexturesAroundIt) {
  engine::Texture tex;
  tex.name = "test_ochre";
  tex.width = tex.height = 4;
  tex.isReadable = true;
  // The same colour at each texel, so the average cannot depend on where the rays land.
  tex.pixelSource = [](int, int) { return engine::Color{0.8f, 0.6f, 0.2f, 1}; };
  engine::Textures::Register(tex);
  engine::MaterialRef m = engine::Material::Create("ochre");
  m->SetMainTexture({"test_ochre"});
  // A closed box of six walls around the averager: every ray hits a textured surface.
  const engine::Vec3 walls[] = {{3, 0, 0}, {-3, 0, 0}, {0, 3, 0}, {0, -3, 0}, {0, 0, 3}, {0, 0, -3}};
  for (engine::Vec3 w : walls) {
    engine::GameObject* g = engine::GameObject::Create("Wall");
    g->transform().SetPosition(w);
    auto* box = g->AddComponent<engine::BoxCollider>();
    // Thin along its own axis and 7 across the other two: the inner faces are 2.75 from the centre
    // and reach 3.5 to each side, so neighbouring walls overlap and no ray slips out at an edge.
    box->size = {w.x == 0 ? 7.f : 0.5f, w.y == 0 ? 7.f : 0.5f, w.z == 0 ? 7.f : 0.5f};
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
  }
  engine::GameObject* go = engine::GameObject::Create("Averager");
  auto* avg = go->AddComponent<ColorAverager>();
  avg->pointLight = go->AddComponent<engine::Light>();
  Frames(2);
  engine::Color c = avg->GetAverageColor();
  EXPECT_NEAR(c.r, 0.8f, 1e-5f);
  EXPECT_NEAR(c.g, 0.6f, 1e-5f);
  EXPECT_NEAR(c.b, 0.2f, 1e-5f);
}

TEST_F(AmbientLightTest, ALampNearAWallAimsAtItsShareOfTheMaximum) {
  LightClose lamp;
  struct Case {
    float d, target;
  } cases[] = {{0.5f, 0.35f}, {1, 0.35f}, {2, 0.175f}, {2.5f, 0.0875f}, {3, -1}, {5, -1}};
  // Full 0.35 up to 1 unit, then a straight fall towards 3: at 2.5 a quarter of the way is left,
  // 0.35 x 0.25 = 0.0875. From 3 on the answer is -1, which keeps "nothing near" apart from a very
  // dim target.
  for (const Case& c : cases) EXPECT_NEAR(lamp.TargetIntensity(c.d), c.target, 1e-6f) << c.d;
}

TEST_F(AmbientLightTest, ALampCreepsTowardsItsTargetAndGoesOutInTheOpen) {
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform().SetPosition({0, 0, 2.5f});
  wall->AddComponent<engine::BoxCollider>()->size = {10, 10, 1};  // its near face 2 units away
  engine::GameObject* go = engine::GameObject::Create("Lamp");
  auto* light = go->AddComponent<engine::Light>();
  light->intensity = 0;
  auto* lamp = go->AddComponent<LightClose>();
  Frames(1);
  EXPECT_NEAR(light->intensity, 0.175f * kFrame, 1e-5f) << "one check moves by frame time x speed of the way";
  Frames(200);
  EXPECT_GT(light->intensity, 0.02f);
  // A step covers a share of what is left, so the light nears 0.175 without reaching it.
  EXPECT_LT(light->intensity, 0.175f);
  go->transform().SetPosition({0, 0, -2});  // 4 units from the wall
  // Going out is not a creep: at 2% a step, six steps would still leave about 89% of the light.
  Frames(6);
  EXPECT_FLOAT_EQ(light->intensity, 0);
  // The test never sets this field; the lamp found the light on its own object.
  EXPECT_EQ(lamp->controlledLight.Get(), light);
}

TEST_F(AmbientLightTest, CloudsFollowTheCameraAndTheFogStaysOff) {
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  engine::GameObject* sky = engine::GameObject::Create("Sky");
  auto* clouds = sky->AddComponent<CloudsEffect>();
  clouds->cameraTransform = cam;
  auto* tod = sky->AddComponent<engine::SkyTimeOfDay>();
  sky->AddComponent<fogcontroller94>();
  cam->transform().SetPosition({4, 5, 6});
  Frames(1);
  EXPECT_EQ(sky->transform().position(), (engine::Vec3{4, 5, 6}));
  // Switched on after a frame has already run, so turning fog off once at the start would not be
  // enough.
  tod->SetFog(true);
  Frames(1);
  EXPECT_FALSE(tod->fog);
}

}  // namespace
