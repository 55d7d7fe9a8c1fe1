/*
 * Tests write their input as files and then let the engine load them. SetUp resets the clock and
 * the random sequence and writes the templates, WriteTiles writes the tile set, and LoadLevel
 * writes and opens the scene that refers to both. WriteTiles therefore has to run before
 * LoadLevel. After that the frame steppers move the world on, and the lookup helpers read active
 * objects and the captured log.
 */
#pragma once
// A small generated level in a throw-away content folder: a tile set whose one room carries the
// marker counts a test asks for, plain templates for cars, vents and elevators, and a scene with
// the generator, the Level 0 manager, the spawn controller and a player.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/packages/dungeon_generator.h"
#include "engine/time/time.h"
#include "levels/dungeon_level_manager_level0.h"
#include "levels/spawn_controller.h"
#include "tests/engine/scene/content_fixture.h"

namespace murk::testing {

using engine::Json;

class Level0Fixture : public ContentFixture {
 public:
  // One step is 0.02 s, so 50 frames make a second.
  static constexpr float kFrame = 1.f / 50;

 protected:
  using Vec3Json = std::vector<float>;

  void SetUp() override {
    ContentFixture::SetUp();
    engine::Time::Reset();
    // A fixed seed makes the engine's random draws start from the same point in each test.
    engine::Random::InitState(7);
    for (const char* t : {"car", "vent", "arrival", "exit", "duller", "hound", "stealer"})
      Write(std::string("templates/") + t + ".json", Json{{"name", t}}.dump());
  }

  // One room of a single tile, its interior rows given (border and a socket added around them).
  void WriteTiles(const std::vector<std::string>& interior) {
    std::vector<std::string> map;
    // The width comes from the first row, so there must be at least one row and the rows must be
    // equally long. For the interior "A.C", w is 5: the top is "##D##", the row "#A.C#" and the
    // bottom "#####".
    size_t w = interior[0].size() + 2;
    map.push_back(std::string(w / 2, '#') + "D" + std::string(w - w / 2 - 1, '#'));
    for (const std::string& row : interior) map.push_back("#" + row + "#");
    map.push_back(std::string(w, '#'));
    // Each letter in a row places one marker of the named kind, so a row "CCV" asks for two car
    // positions and one vent position.
    Json tiles = {{"markers", {{"A", "ElevatorSpawn"}, {"E", "ElevatorExit"}, {"C", "CarSpawnPositions"},
                               {"V", "VentSpawnPositions"}, {"W", "WaypointEnemy"}}},
                  {"geometry", {{"cell", 4}, {"height", 3}}},
                  {"tiles", Json::array({{{"name", "Room"}, {"start", true}, {"map", map}}})}};
    Write("tiles.json", tiles.dump());
  }

  // The scene; `player` holds extra components of the player object.
  void LoadLevel(Json playerComponents = Json::array(), Vec3Json at = {6, 1, 6}) {
    // References between objects are written as a path plus a component type. The generator is a
    // child of the manager, hence "Manager/Generator"; renaming either object means changing that
    // path too.
    Json scene = {{"scene", "Level 0 Test"},
                  {"objects", Json::array({
                       {{"name", "Player"}, {"tag", "Player"}, {"position", at}, {"components", playerComponents}},
                       {{"name", "Spawner"}, {"tag", "Spawner"}},
                       {{"name", "SpawnController"},
                        {"components", Json::array({{{"type", "SpawnController"}, {"spawnElevator", "templates/arrival.json"},
                                                     {"exitElevator", "templates/exit.json"}}})}},
                       {{"name", "Manager"},
                        {"components", Json::array({{{"type", "DungeonLevelManagerLevel0"},
                                                     {"CarTemplate", "templates/car.json"}, {"VentTemplate", "templates/vent.json"},
                                                     {"DungeonGenerator", {{"object", "Manager/Generator"}, {"component", "DungeonGenerator"}}},
                                                     {"dullerTemplate", "templates/duller.json"},
                                                     {"houndTemplate", "templates/hound.json"},
                                                     {"skinStealerTemplate", "templates/stealer.json"},
                                                     {"spawnController", {{"object", "SpawnController"}, {"component", "SpawnController"}}},
                                                     {"debugMode", true}}})},
                        {"children", Json::array({{{"name", "Generator"},
                                                   {"components", Json::array({{{"type", "DungeonGenerator"}, {"tileSet", "tiles.json"},
                                                                                {"tileCount", 1}, {"seed", 3}}})}}})}}})}};
    Write("scenes/Level 0 Test.json", scene.dump());
    // A failed ASSERT_TRUE returns from this helper only, skipping the frame below, while the
    // calling test carries on.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level 0 Test"));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 49.99999 would be cut to
  // 49 instead of 50.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // The name must match exactly, and an object under an inactive parent is left out even if its
  // own flag is on.
  static int Count(const char* name) {
    int n = 0;
    engine::World::Get().ForEachObject([&](engine::GameObject* go) {
      if (go->name == name && go->activeInHierarchy()) ++n;
    });
    return n;
  }
  // The pointers belong to the world, so they are good only while those objects live.
  static std::vector<engine::GameObject*> Named(const char* name) {
    std::vector<engine::GameObject*> out;
    engine::World::Get().ForEachObject([&](engine::GameObject* go) {
      if (go->name == name && go->activeInHierarchy()) out.push_back(go);
    });
    return out;
  }
  static DungeonLevelManagerLevel0* Manager() { return engine::FindObjectOfType<DungeonLevelManagerLevel0>(); }
  // Matches part of a captured line. An empty text matches as soon as anything has been captured.
  static bool Logged(const std::string& text) {
    for (const auto& e : engine::Log::Captured())
      if (e.text.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace murk::testing
