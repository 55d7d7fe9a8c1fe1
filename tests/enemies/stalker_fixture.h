#pragma once
// A hall for monsters, built in the test: an open floor of 2 m cells with a wall block in its middle,
// the player of the player tests, and monsters from their templates with fields set per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "enemies/enemy.h"
#include "enemies/enemy_ai.h"
#include "engine/physics/character_controller.h"
#include "tests/play/player_fixture.h"
#include "tests/source_content.h"

namespace murk::testing {

// Cells of 2 m: x 0..32, z 0..24. A wall block stands at x 14..18, z 10..14.
inline Json MonsterHallGeometry() {
  return Json::parse(R"({"cell":2,"height":3,
    "map":["#################",
           "#...............#",
           "#...............#",
           "#...............#",
           "#...............#",
           "#.......##......#",
           "#.......##......#",
           "#...............#",
           "#...............#",
           "#...............#",
           "#...............#",
           "#################"]})");
}

// The monster templates copied from the game's content into the test's.
class MonsterFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    namespace fs = std::filesystem;
    fs::path from = fs::path(SourceContent()) / "templates" / "enemies";
    fs::create_directories(root_ / "content" / "templates" / "enemies");
    for (const char* t : {"stalker.json", "night_hunter.json"})
      fs::copy_file(from / t, root_ / "content" / "templates" / "enemies" / t, fs::copy_options::overwrite_existing);
  }

  // The player's scene on the hall floor, with `extra` objects after the player's.
  static Json HallScene(engine::Vec3 playerAt, const Json& extra) {
    Json scene = PlayerScene(Json::object(), Json::object(), {playerAt.x, 1.05f, playerAt.z});
    scene["geometry"] = MonsterHallGeometry();
    for (const Json& o : extra) scene["objects"].push_back(o);
    return scene;
  }
  // A stalker standing at `at` facing `yaw` degrees (0 looks along +z); fields of its Enemy merged in.
  static Json StalkerAt(engine::Vec3 at, float yaw, const Json& fields = Json::object(), const char* name = "Stalker") {
    Json overrides = Json::object();
    for (auto& [k, v] : fields.items()) overrides["Enemy." + k] = v;
    return {{"template", "templates/enemies/stalker.json"}, {"position", {at.x, at.y, at.z}},
            {"rotation", {0, yaw, 0}}, {"overrides", overrides}, {"name", name}};
  }
  // A WayPoints parent with a child at each point.
  static Json Waypoints(const std::vector<engine::Vec3>& points) {
    Json children = Json::array();
    for (size_t i = 0; i < points.size(); ++i)
      children.push_back({{"name", "WP" + std::to_string(i)}, {"tag", "WaypointEnemy"},
                          {"position", {points[i].x, points[i].y, points[i].z}}});
    return {{"name", "Waypoints"}, {"components", Json::array({{{"type", "WayPoints"}}})}, {"children", children}};
  }

  // A fresh world each time: the player survives scene loads, and a case wants its own.
  void LoadHall(engine::Vec3 playerAt, const Json& extra) {
    engine::World::Get().Reset();
    engine::SceneManager::Reset();
    Load(HallScene(playerAt, extra));
    stalker = FindEnemy("Stalker");
  }
  static Enemy* FindEnemy(const char* name) {
    engine::GameObject* go = Object(name);
    return go ? go->GetComponent<Enemy>() : nullptr;
  }
  // The player out of sight as a hiding place leaves him: no collider, no tag.
  void HidePlayer() {
    player->GetComponent<engine::CharacterController>()->SetEnabled(false);
    player->gameObject()->tag = "Untagged";
  }
  // Frames until the condition holds, at most `limit` seconds; the seconds it took, or -1.
  template <typename F>
  float SecondsUntil(F cond, float limit) {
    for (int i = 0; i <= static_cast<int>(limit / kFrame); ++i) {
      if (cond()) return static_cast<float>(i) * kFrame;
      Frames(1);
    }
    return -1;
  }

  Enemy* stalker = nullptr;
};

}  // namespace murk::testing
