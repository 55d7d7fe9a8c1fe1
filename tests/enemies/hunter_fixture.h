#pragma once
// A long hall (80 m of 2 m cells) with the player of the player tests and one hunter built as scene
// data in the test: navigation agent, kinematic body and collider, a front sensor on its eyes, an
// animator with the hunters' parameters and its four sound channels. Two enemy waypoints are listed
// after the hunter in the file, as they are in the levels.
#include <string>

#include "enemies/new_enemy_ai.h"
#include "engine/base/log.h"
#include "engine/physics/character_controller.h"
#include "engine/store/preference_store.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {

inline Json HallGeometry() {
  std::string wall(42, '#'), floor = "#" + std::string(40, '.') + "#";
  return {{"cell", 2}, {"height", 3}, {"map", Json::array({wall, floor, floor, floor, floor, wall})}};
}

struct HunterSetup {
  std::string type = "Partygoer";
  engine::Vec3 at{6, 0, 6};
  float yaw = 90;  // facing +x, down the hall
  bool waypoints = true;
  engine::Vec3 w1{6, 0, 6}, w2{20, 0, 6};
  engine::Vec3 playerAt{70, 1.05f, 6};  // far off and out of sight
};

inline Json HunterJson(const HunterSetup& s) {
  Json params = Json::array({{{"name", "Bark"}, {"type", "Bool"}}, {{"name", "Attack"}, {"type", "Trigger"}}});
  if (s.type != "Hound") params.push_back({{"name", "Walking"}, {"type", "Bool"}});
  auto channel = [](const char* name) {
    return Json{{"name", name}, {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}})}};
  };
  return {
      {"name", "Hunter"}, {"tag", "Enemy"}, {"position", {s.at.x, s.at.y, s.at.z}}, {"rotation", {0, s.yaw, 0}},
      {"components",
       Json::array({{{"type", "NavMeshAgent"}, {"speed", 2}, {"radius", 0.4}, {"height", 2}, {"acceleration", 40}, {"angularSpeed", 720}},
                    {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                    {{"type", "CapsuleCollider"}, {"center", {0, 1, 0}}, {"height", 2}, {"radius", 0.4}},
                    {{"type", "NewEnemyAi"}, {"selectedEnemyType", s.type}, {"screamAudioSource", "Hunter/Scream"},
                     {"voiceAS", "Hunter/Bite"}, {"chaseAS", "Hunter/Chase"}, {"talkOnlyAS", "Hunter/Talk"},
                     {"screamAudio", "scream_1"}, {"chaseAudio", "chase_music"}, {"attackAudio", "bite"},
                     {"enemyVoice", {"growl_1", "growl_2"}}, {"sensor_Front", "Hunter/Eyes"}, {"speed", 2},
                     {"runSpeed", 5}, {"anim", "Hunter/Model"}, {"lookAnimatorComp", "Hunter/Model"}}})},
      {"children",
       Json::array({{{"name", "Eyes"}, {"position", {0, 1.6, 0.3}},
                     {"components", Json::array({{{"type", "LineOfSightSensor"}, {"range", 25}, {"fieldOfView", 120},
                                                  {"detectsTags", {"Player"}}, {"detectsOnLayers", {"Player"}},
                                                  {"blocksLineOfSight", {"Default"}}}})}},
                    {{"name", "Model"},
                     {"components", Json::array({{{"type", "Animator"}, {"parameters", params}},
                                                 {{"type", "HeadLook"}, {"head", "Hunter/Model/Head"}}})},
                     {"children", Json::array({{{"name", "Head"}, {"position", {0, 1.7, 0}}}})}},
                    channel("Scream"), channel("Bite"), channel("Chase"), channel("Talk")})},
  };
}

class HunterFixture : public PlayerFixture {
 protected:
  void LoadHunter(const HunterSetup& s = {}) {
    setup = s;
    Json scene = PlayerScene(Json::object(), Json::object(), s.playerAt);
    scene["geometry"] = HallGeometry();
    Json& objects = scene["objects"];
    objects[0]["layer"] = "Player";
    objects.insert(objects.begin(), HunterJson(s));  // first, so the waypoints come after it
    if (s.waypoints) {
      objects.push_back({{"name", "W1"}, {"tag", "WaypointEnemy"}, {"position", {s.w1.x, s.w1.y, s.w1.z}}});
      objects.push_back({{"name", "W2"}, {"tag", "WaypointEnemy"}, {"position", {s.w2.x, s.w2.y, s.w2.z}}});
    }
    Load(scene);
    ai = engine::GameObject::Find("Hunter")->GetComponent<NewEnemyAi>();
    ASSERT_NE(ai, nullptr);
  }
  engine::GameObject* Body() const { return player->gameObject(); }
  engine::Vec3 HunterAt() const { return ai->transform().position(); }
  // Puts the player at a point, d metres down the hall (+x) from the hunter.
  void PlayerAhead(float d) {
    engine::Vec3 h = HunterAt();
    Body()->transform().SetPosition({h.x + d, 1.05f, h.z});
  }
  void Hide(bool hidden) {
    Body()->tag = hidden ? "Untagged" : "Player";
    Body()->SetLayerByName(hidden ? "Default" : "Player");
    Body()->GetComponent<engine::CharacterController>()->SetEnabled(!hidden);
  }
  // Brings the hunter to its chase: seen at 4 m, anger just short of the chase.
  void StartChase(float distance = 4) {
    PlayerAhead(distance);
    Frames(3);
    ASSERT_EQ(ai->currentState, NewEnemyAi::State::Screaming);
    ai->anger = 79.99f;
    Frames(1);
    ASSERT_EQ(ai->currentState, NewEnemyAi::State::Chase);
  }
  int Bites() const {
    int n = 0;
    for (const auto& e : engine::Log::Captured())
      if (e.text.rfind("Attacking Player: ", 0) == 0) ++n;
    return n;
  }
  float Health() const { return health->CurrentHealth(); }
  HunterSetup setup;
  NewEnemyAi* ai = nullptr;
};

}  // namespace murk::testing
