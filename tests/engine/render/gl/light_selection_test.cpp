/*
 * Checks which lights are picked for one box and how display colours become linear ones.
 * SelectLights takes the lights, a box, the box's layer and a limit, and fills a vector with
 * pointers into the caller's list. The list must therefore stay unchanged while the picks are
 * read.
 */
#include "engine/render/gl/light_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

FrameLight Lamp(Vec3 at, float range, LightType type = LightType::Point) {
  FrameLight l;
  l.type = type;
  l.position = at;
  l.range = range;
  l.radiance = {1, 1, 1};
  return l;
}

const BoundingBox kDesk{{0, 0, 0}, {1, 1, 1}};

// Compares addresses, not values, so lamps with equal settings still count as different lights.
bool Has(const std::vector<const FrameLight*>& picked, const FrameLight& l) {
  return std::find(picked.begin(), picked.end(), &l) != picked.end();
}

TEST(SelectLights, KeepsTheNearestThatReach) {
  std::vector<FrameLight> lights;
  // These stand at x = 2 to 13 and all reach the box with range 20. The limit of 8 must keep x = 2
  // to 9.
  for (int i = 0; i < 12; ++i) lights.push_back(Lamp({2.f + static_cast<float>(i), 0, 0}, 20));
  lights.push_back(Lamp({0, 0, 9}, 5));  // too short to reach the box
  std::vector<const FrameLight*> picked;
  SelectLights(lights, kDesk, 0, 8, picked);
  ASSERT_EQ(picked.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Has(picked, lights[static_cast<size_t>(i)])) << i;
  EXPECT_FALSE(Has(picked, lights.back()));
}

TEST(SelectLights, TheFlashlightAndDirectionalLightsComeFirst) {
  std::vector<FrameLight> lights;
  // Eight near lamps would fill the limit by distance alone. The spot and the directional light,
  // both farther off, must push two of them out.
  for (int i = 0; i < 8; ++i) lights.push_back(Lamp({1.5f, 0, 0}, 10));
  lights.push_back(Lamp({0, 0, -15}, 20, LightType::Spot));
  lights.push_back(Lamp({0, 100, 0}, 1, LightType::Directional));
  std::vector<const FrameLight*> picked;
  SelectLights(lights, kDesk, 0, 8, picked);
  ASSERT_EQ(picked.size(), 8u);
  EXPECT_EQ(picked[0]->type, LightType::Directional) << "a directional light reaches everything";
  EXPECT_EQ(picked[1]->type, LightType::Spot);
}

TEST(SelectLights, ASpotLightsOnlyWhatItsConeReaches) {
  FrameLight torch = Lamp({0, 0, -15}, 30, LightType::Spot);
  torch.direction = {0, 0, 1};
  // At the desk's depth, 15 ahead, the cone's edge is 15 × tan 25°, about 7.0 from the axis. The
  // cases at x = 8.5 and x = 8 lie on either side of touching it.
  torch.cosOuter = std::cos(25.f * kDeg2Rad);
  std::vector<FrameLight> lights = {torch};
  struct Case {
    const char* what;
    BoundingBox box;
    bool lit;
  };
  const Case cases[] = {
      {"straight ahead", kDesk, true},
      {"beside the lamp", {{10, 0, -14}, {1, 1, 1}}, false},
      {"behind the lamp", {{0, 0, -20}, {1, 1, 1}}, false},
      {"ahead, just off the cone's edge", {{8.5f, 0, 0}, {0.5f, 0.5f, 0.5f}}, false},
      {"ahead, reaching into the cone", {{8, 0, 0}, {2, 2, 2}}, true},
      {"round the lamp itself", {{0, 0, -15}, {0.2f, 0.2f, 0.2f}}, true},
  };
  // Reused for all cases: each call must replace the earlier picks, or an unlit case would still
  // show the last one.
  std::vector<const FrameLight*> picked;
  for (const Case& c : cases) {
    SelectLights(lights, c.box, 0, 8, picked);
    EXPECT_EQ(picked.size(), c.lit ? 1u : 0u) << c.what;
  }
}

TEST(SelectLights, HonoursTheLightsCullingMask) {
  std::vector<FrameLight> lights = {Lamp({2, 0, 0}, 10)};
  // All bits but bit 5 are set, so layer 5 is refused and layer 4 is lit.
  lights[0].cullingMask = ~(1u << 5);
  std::vector<const FrameLight*> picked;
  SelectLights(lights, kDesk, 5, 8, picked);
  EXPECT_TRUE(picked.empty());
  SelectLights(lights, kDesk, 4, 8, picked);
  EXPECT_EQ(picked.size(), 1u);
}

TEST(LinearColour, DecodesDisplayColoursAndKeepsBrightness) {
  Vec3 half = LinearRgb({0.5f, 0, 1, 1});
  EXPECT_NEAR(half.x, 0.214f, 1e-3f);
  EXPECT_EQ(half.y, 0.f);
  EXPECT_NEAR(half.z, 1.f, 1e-6f);
  // The brightest channel, 2, is kept as the brightness and the rest is decoded relative to it:
  // green is 1 / 2 = 0.5, which decodes to 0.214, times 2 gives 0.428.
  Vec3 bright = LinearHdr({2, 1, 0, 1});
  EXPECT_NEAR(bright.x, 2.f, 1e-5f);
  EXPECT_NEAR(bright.y, 2.f * 0.214f, 1e-3f);
}

}  // namespace
