/*
 * Checks which RenderEnvironment sets the fog, and how a SkyTimeOfDay can switch it off.
 * CurrentEnvironment is asked again after each change, so the results follow the live components
 * without a refresh step. Both tests reset the shared world before and after, since a leftover
 * component would change the answer.
 */
#include "engine/render/gl/render_environment.h"

#include <gtest/gtest.h>

#include "engine/render/sky_time_of_day.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

TEST(RenderEnvironment, LatestEnabledIsInForceAndDefaultsOtherwise) {
  World::Get().Reset();
  EnvironmentSettings none = CurrentEnvironment();
  EXPECT_TRUE(none.fog);
  EXPECT_GT(none.fogDensity, 0.f);
  EXPECT_GT(none.fogColor.r, none.fogColor.b) << "stale yellow air";

  auto* a = GameObject::Create("A")->AddComponent<RenderEnvironment>();
  a->fogDensity = 0.1f;
  auto* b = GameObject::Create("B")->AddComponent<RenderEnvironment>();
  b->fogDensity = 0.2f;
  // Both are enabled and b was added last, so b wins; switching its object off hands the choice
  // back to a.
  EXPECT_FLOAT_EQ(CurrentEnvironment().fogDensity, 0.2f);
  b->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(CurrentEnvironment().fogDensity, 0.1f);
  // The component keeps -3; the limit to 0 is applied when the settings are read.
  a->fogDensity = -3;
  EXPECT_EQ(CurrentEnvironment().fogDensity, 0.f) << "negative fog would brighten with distance";
  World::Get().Reset();
  EXPECT_EQ(RenderEnvironment::Current(), nullptr) << "freed objects are not read";
}

TEST(RenderEnvironment, TheSkysFogSwitchClearsTheAir) {
  World::Get().Reset();
  auto* env = GameObject::Create("Air")->AddComponent<RenderEnvironment>();
  // Set explicitly so that the changes below can come from the sky alone.
  env->fog = true;
  auto* sky = GameObject::Create("Sky")->AddComponent<SkyTimeOfDay>();
  EXPECT_TRUE(CurrentEnvironment().fog) << "the switch starts on";
  sky->SetFog(false);
  EXPECT_FALSE(CurrentEnvironment().fog);
  // The sky's fog switch is still off at this point, so the fog returns because the component is
  // disabled.
  sky->SetEnabled(false);
  EXPECT_TRUE(CurrentEnvironment().fog) << "a sky that is off switches nothing";
  sky->SetEnabled(true);
  sky->SetFog(true);
  EXPECT_TRUE(CurrentEnvironment().fog);
  World::Get().Reset();
}

}  // namespace
