#pragma once
// The player's test room with the game's prop templates (lockers, cabinets, doors) copied in from
// the real content, placed by the test, plus a monster stand-in: a capsule tagged "Enemy".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/layers.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/button.h"
#include "tests/play/player_fixture.h"
#include "tests/source_content.h"

namespace murk::testing {

inline std::string ReadContent(const std::string& relative) {
  std::ifstream in(SourceContent() + "/" + relative);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline Json Placed(const std::string& templ, const std::string& name, engine::Vec3 at, float yaw = 0,
                   const Json& overrides = Json()) {
  Json o = {{"template", "templates/props/" + templ + ".json"}, {"name", name},
            {"position", {at.x, at.y, at.z}}, {"rotation", {0, yaw, 0}}};
  if (overrides.is_object()) o["overrides"] = overrides;
  return o;
}

class PropsFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    for (const char* t : {"locker", "cabinet", "wooden_door", "automatic_door", "keyboard_door"})
      Write(std::string("templates/props/") + t + ".json", ReadContent(std::string("templates/props/") + t + ".json"));
  }
  // The player's room with `props` added; the player stands at `at`, on his layer, with his camera
  // tagged, an interact button and one skinned mesh for the hiding to switch off.
  void LoadWith(const Json& props, engine::Vec3 at = {3, 1.05f, 3}) {
    Json scene = PlayerScene({{"interactBT", "InteractButton"}}, Json::object(), at);
    Json& objects = scene["objects"];
    Json& playerObj = objects[0];
    playerObj["layer"] = GameLayers::PlayerName;
    playerObj["children"][0]["tag"] = "MainCamera";
    playerObj["children"][1]["components"].push_back({{"type", "SkinnedMeshRenderer"}, {"mesh", "Capsule"}});
    objects.push_back(Widget("InteractButton", "Button", false));
    objects.push_back({{"name", "Monster"}, {"tag", "Enemy"}, {"position", {20, 1.05, 10}},
                       {"components", Json::array({{{"type", "CharacterController"}, {"height", 2}, {"radius", 0.4}}})}});
    for (const Json& p : props) objects.push_back(p);
    Load(scene);
    if (HasFatalFailure()) {
      for (const auto& e : engine::Log::Captured()) ADD_FAILURE() << e.text;  // what the loader refused
      return;
    }
    playerObject = engine::GameObject::Find("Player");
    monster = Object("Monster");
    button = Object("InteractButton")->GetComponent<engine::Button>();
  }
  // Puts an actor somewhere and lets the physics see it there.
  void Put(engine::GameObject* go, engine::Vec3 at, int frames = 2) {
    go->transform().SetPosition(at);
    Frames(frames);
  }
  engine::GameObject* playerObject = nullptr;
  engine::GameObject* monster = nullptr;
  engine::Button* button = nullptr;
};

}  // namespace murk::testing
