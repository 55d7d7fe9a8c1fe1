// Every level scene sets up the controller that arrives from the level before: its controller
// entry hands its own values to the survivor, and it carries the LevelManager that begins the level.
// A level scene copied without them plays on with the previous level's goal, tips and monsters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/source_content.h"

namespace {

using Json = nlohmann::json;

bool HasComponent(const Json& object, const std::string& type) {
  if (object.contains("components"))
    for (const Json& c : object["components"])
      if (c.value("type", "") == type) return true;
  if (object.contains("children"))
    for (const Json& child : object["children"])
      if (HasComponent(child, type)) return true;
  return false;
}

TEST(LevelSetupTest, EveryLevelSceneSetsUpTheSurvivingController) {
  int levels = 0;
  for (const auto& file : std::filesystem::directory_iterator(murk::testing::SourceContent() + "/scenes")) {
    std::string name = file.path().stem().string();
    if (name.rfind("Fixture", 0) == 0) continue;  // test rigs, never reached from a level
    std::ifstream in(file.path());
    Json scene = Json::parse(in);
    const Json* controller = nullptr;
    bool levelManager = false;
    for (const Json& object : scene["objects"]) {
      if (object.value("onlyIfAbsent", "") == "GameController") controller = &object;
      levelManager = levelManager || HasComponent(object, "LevelManager");
    }
    if (!controller) continue;  // no play in it: menus, loading scenes
    ++levels;
    EXPECT_TRUE(controller->value("survivorTakesOverrides", false))
        << name << ": the controller entry needs \"survivorTakesOverrides\": true";
    EXPECT_TRUE(levelManager) << name << ": the scene needs an object with a LevelManager";
    // The opening plays the survivor's tip: a level that names none would replay the last level's.
    const Json overrides = controller->value("overrides", Json::object());
    if (overrides.value("AnimationPlayer.playAutomatically", false)) {
      EXPECT_TRUE(overrides.contains("GameControll.tipToShow"))
          << name << ": the opening plays a tip, so the entry must name one (\"\" for none)";
    }
  }
  EXPECT_GE(levels, 2) << "no level scenes found";
}

}  // namespace
