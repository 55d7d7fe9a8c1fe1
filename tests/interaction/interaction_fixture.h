#pragma once
// A bare room for the looking components: an eye (the camera, tagged MainCamera, at the origin
// 1.5 m up, looking along +z) with the interact button, and usable boxes placed in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/layers.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "interaction/interaction_raycaster.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/engine/scene/test_components.h"

namespace murk::testing {

using Json = nlohmann::json;

class InteractionFixture : public ContentFixture {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    ContentFixture::SetUp();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::InitState(11);
    testing_components::Calls().clear();
  }
  void TearDown() override {
    engine::Input::Reset();
    ContentFixture::TearDown();
  }

  // The eye; `eye` holds its extra components (the raycaster, the interactor).
  static Json Eye(const Json& components) {
    return {{"name", "Eye"}, {"tag", "MainCamera"}, {"position", {0, 1.5, 0}}, {"components", components}};
  }
  // The on-screen button as the HUD has it: the input's "Interact" (key E) presses it while shown.
  static Json UseButton() {
    Json press = {{"type", "InputButtonEvents"}, {"button", "Interact"},
                  {"onPress", Json::array({{{"target", "UseButton"}, {"call", "Button.Click"}}})}};
    return {{"name", "UseButton"}, {"active", false}, {"components", Json::array({{{"type", "Button"}}, press})}};
  }
  // A 1 m box on the interaction layer at (x, 1.5, z) with the given receivers.
  static Json Usable(const std::string& name, float x, float z, Json receivers) {
    receivers.insert(receivers.begin(), Json{{"type", "BoxCollider"}});
    return {{"name", name}, {"layer", GameLayers::InteractableName}, {"position", {x, 1.5, z}},
            {"components", receivers}};
  }
  // A box that records each Interaction message it hears.
  static Json Recording(const std::string& label, float x, float z) {
    return Usable(label, x, z, Json::array({{{"type", "Recorder"}, {"label", label}}}));
  }
  static Json RaycasterJson(bool withButton = true) {
    Json r = {{"type", "InteractionRaycaster"}, {"interactionLayer", {GameLayers::InteractableName}}};
    if (withButton) r["interactionButton"] = "UseButton";
    return r;
  }

  void Load(Json objects) {
    Write("scenes/Interaction Test.json", Json{{"scene", "Interaction Test"}, {"objects", objects}}.dump());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Interaction Test"));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // Switched-off ones too, which GameObject::Find passes over.
  static engine::GameObject* Object(std::string_view name) {
    for (const auto& go : engine::SceneManager::GetActiveScene()->Objects())
      if (go->name == name) return go.get();
    return nullptr;
  }
  static bool ButtonShown() { return Object("UseButton")->activeInHierarchy(); }
  static void Turn(float yawDegrees) { Object("Eye")->transform().SetLocalEulerAngles({0, yawDegrees, 0}); }
  static InteractionRaycaster* Raycaster() { return Object("Eye")->GetComponent<InteractionRaycaster>(); }
  static int Heard(const std::string& label) {
    const auto& calls = testing_components::Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), label + ".Interaction"));
  }
};

}  // namespace murk::testing
