// A light's kind in scene data: "type" names the component there, so the kind goes by "lightType",
// in objects, template overrides and copies of live lights alike.
#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "tests/engine/scene/content_fixture.h"

using namespace engine;

namespace {

// Uses the content fixture to write scene and template files, load them through SceneManager and
// look at the Light components that result.
class LightTypeFileTest : public ContentFixture {};

// Covers the ways a kind can be given: written in the scene, left out, taken from a template, and
// overridden on top of a template.
TEST_F(LightTypeFileTest, SceneObjectsAndTemplateOverridesSetTheKind) {
  Write("templates/lamp.json", R"({"name": "Lamp", "components": [{"type": "Light", "lightType": "Spot"}]})");
  // Bulb names no kind and so shows the default, Point. Torch keeps the template's Spot, while
  // Bare replaces it through the dotted path of component and field.
  Write("scenes/Lamps.json", R"({"scene": "Lamps", "objects": [
      {"name": "Sun", "components": [{"type": "Light", "lightType": "Directional", "intensity": 2}]},
      {"name": "Bulb", "components": [{"type": "Light"}]},
      {"template": "templates/lamp.json", "name": "Torch"},
      {"template": "templates/lamp.json", "name": "Bare", "overrides": {"Light.lightType": "Point"}} ]})");
  ASSERT_TRUE(SceneManager::LoadScene("Lamps"));
  struct Case {
    const char* object;
    LightType type;
  };
  for (Case c : {Case{"Sun", LightType::Directional}, Case{"Bulb", LightType::Point}, Case{"Torch", LightType::Spot},
                 Case{"Bare", LightType::Point}}) {
    // The loop shares its checks between objects, so the trace names the one that failed.
    SCOPED_TRACE(c.object);
    GameObject* go = GameObject::Find(c.object);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Light>()->type, c.type);
  }
  EXPECT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->intensity, 2) << "the other fields still read";
}

TEST_F(LightTypeFileTest, AWrongKindIsReportedWithItsPlace) {
  Write("scenes/Bad.json", R"({"scene": "Bad", "objects": [
      {"name": "Odd", "components": [{"type": "Light", "lightType": "Laser"}]} ]})");
  // An unknown kind fails the whole load instead of falling back to the default.
  EXPECT_FALSE(SceneManager::LoadScene("Bad"));
  ASSERT_FALSE(SceneManager::LastErrors().empty());
  // The message must name the field, so that whoever wrote the scene can find the wrong value.
  EXPECT_NE(SceneManager::LastErrors().front().ToString().find("lightType"), std::string::npos)
      << SceneManager::LastErrors().front().ToString();
}

TEST_F(LightTypeFileTest, ACopyOfALiveLightKeepsItsKind) {
  // Spot and Directional matter most here: a copy that lost its kind would come out as the default
  // Point, which the third case alone could not reveal.
  for (LightType type : {LightType::Spot, LightType::Directional, LightType::Point}) {
    GameObject* original = GameObject::Create("Torch");
    auto* light = original->AddComponent<Light>();
    light->type = type;
    // A second field shows that the rest of the light is copied along with the kind.
    light->spotAngle = 50;
    GameObject* copy = Instantiate(original, Vec3{1, 0, 0}, Quat::Identity());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Light>();
    ASSERT_NE(copied, nullptr) << "the copy still has a Light, not a component named after its kind";
    EXPECT_EQ(copied->type, type);
    EXPECT_EQ(copied->spotAngle, 50);
  }
}

}  // namespace
