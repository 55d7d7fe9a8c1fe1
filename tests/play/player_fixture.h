/*
 * Builds the JSON for a small playable scene and supplies the GoogleTest base class that loads and
 * steps it. PlayerScene joins geometry, field tables and widgets into one document and merges a
 * test's overrides into the two main components. Load writes that document, loads it by scene name
 * and runs a frame; Frames and Seconds then advance the world by a fixed step. The objects refer
 * to each other by name, so a name changed in one helper must change in the others too. The player
 * and health pointers are shared state, null until Load has found the components.
 */
#pragma once
// A small level built in the test: a room (carpet floor, tiles on one side, a low passage), the
// player with his camera, body model and HUD widgets, and the health screen, all as scene data.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "play/player_controller.h"
#include "play/player_damage.h"
#include "play/screen_damage.h"
#include "tests/engine/scene/content_fixture.h"

namespace murk::testing {

using Json = nlohmann::json;

inline constexpr float kFrame = 0.02f;  // one physics step a frame keeps the arithmetic exact

// Cells of 2 m, 3 m high: 'c' carpet, 't' tiles, '_' a passage with a ceiling at 1.5 m.
inline Json RoomGeometry() {
  // The map's top row starts at z 0 and its left column at x 0, so column i covers x 2i to 2i+2.
  // The tiles in columns 6 to 10 therefore span x 12..22, and the passage in columns 4 to 6 of row
  // 3 spans x 8..14, z 6..8. Start positions and distances in the tests rest on these numbers, so
  // moving a cell means recomputing them.
  return Json::parse(R"({"cell":2,"height":3,
    "legend":{"c":{"kind":"floor","floor":"carpet"},"t":{"kind":"floor","floor":"tile"},
              "_":{"kind":"low","floor":"carpet","ceilingHeight":1.5}},
    "map":["############",
           "#cccccttttt#",
           "#cccccttttt#",
           "#ccc___cccc#",
           "#cccccccccc#",
           "############"]})");
}

// Order matters here: the first entry is the fallback for an unknown material, and tests pick Tile
// and Concrete by index 1 and 2. Only Tile overrides the footstep volume, which lets a test tell
// 0.9 from the player's default of 0.6.
inline Json GroundTypesJson() {
  auto steps = [](const std::string& g) {
    Json a = Json::array();
    for (int i = 1; i <= 4; ++i) a.push_back("step_" + g + "_" + std::to_string(i));
    return a;
  };
  return Json::array({
      {{"name", "Carpet"}, {"phyMat", "carpet"}, {"footstepSounds", steps("carpet")}},
      {{"name", "Tile"}, {"phyMat", "tile"}, {"footstepSounds", steps("tile")}, {"overrideVolume", true}, {"volume", 0.9}},
      {{"name", "Concrete"}, {"phyMat", "concrete"}, {"footstepSounds", steps("concrete")}},
      {{"name", "Water"}, {"phyMat", "water"}, {"footstepSounds", steps("water")}},
  });
}

inline Json PlayerFields() {
  return {
      {"walkSpeed", 3}, {"runSpeed", 5}, {"crouchSpeed", 1.5},
      {"script", {{"object", "HUD"}, {"component", "ScreenDamage"}}}, {"maxHealth", 100},
      {"adsHealth", "AdsHealth"}, {"rewardPanel", "RewardPanel"}, {"goldReward", "GoldReward"},
      {"gemReward", "GemReward"}, {"m_batteryBar", "BatteryBar"}, {"flashlightONIMG", "FlashlightOn"},
      {"m_batteryConsumptionSpeed", 2}, {"flashlightObject", "FlashlightLight"}, {"adsFlashlight", "AdsFlashlight"},
      {"adsRadar", "AdsRadar"}, {"m_staminaBar", "StaminaBar"}, {"m_runArrownImage", "RunArrow"},
      {"m_staminaConsumptionSpeed", 20}, {"m_staminaRecoverySpeed", 10}, {"mouseSensetivity", 50},
      {"cameraTransform", "Player/Camera"}, {"cameraAnimation", {{"object", "Player/Camera"}, {"component", "AnimationPlayer"}}},
      {"cameraIdleAnimName", "Idle"}, {"cameraMoveAnimName", "Walk"},
      {"normalHeight", 2}, {"crouchHeight", 1}, {"cameraNormalOffset", 0.8}, {"cameraCrouchOffset", 0.2},
      {"obstacleLayers", "Everything"}, {"clampXaxis", {-80, 80}}, {"clampYaxis", {-360, 360}},
      {"levelPanel", "LevelPanel"}, {"levelText", "LevelText"}, {"upStair", "UpStair"}, {"downStair", "DownStair"},
      {"m_breathAS", "Breath"}, {"itemDropButton", "DropButton"}, {"m_TPS_Player", "Player/Model"},
      {"jumpscareVideo", "JumpscareVideo"}, {"iVolume", 0.6}, {"m_StepInterval", 1.5},
      {"scaryAS", "ScaryAS"}, {"scarySounds", {"growl_1", "growl_2"}}, {"GroundTypes", GroundTypesJson()},
  };
}

inline Json Widget(const std::string& name, const std::string& type, bool active = true) {
  Json o = {{"name", name}, {"active", active}};
  // An empty type leaves the components key out altogether, giving a bare object that can only be
  // switched on and off. Json::array makes the single component a one-element list, which plain
  // nested braces would not reliably do.
  if (!type.empty()) o["components"] = Json::array({{{"type", type}}});
  return o;
}

inline Json ScreenDamageFields() {
  return {{"bloodyFrame", "BloodFrame"}, {"blurImage", "Blur"}, {"pulseSound", "Pulse"},
          {"audiosToFade", {"Music", "Drone"}}, {"deathEvent", Json::array()}};
}

// The scene; `player` and `health` are merged over the defaults above.
inline Json PlayerScene(const Json& player = Json::object(), const Json& health = Json::object(),
                        engine::Vec3 at = {3, 1.05f, 3}) {
  Json pc = PlayerFields();
  // A caller that passes {} hands over a null Json, not an empty object, and update() throws on
  // null, hence the test. The merge is shallow: an override for a key such as GroundTypes replaces
  // the whole value.
  if (player.is_object()) pc.update(player);
  // Set after the merge, so an override cannot change which component is created.
  pc["type"] = "PlayerController";
  Json sd = ScreenDamageFields();
  if (health.is_object()) sd.update(health);
  sd["type"] = "ScreenDamage";
  Json animatorParams = Json::array();
  for (const char* f : {"DirectionX", "DirectionY"}) animatorParams.push_back({{"name", f}, {"type", "Float"}});
  for (const char* b : {"Crouch", "Run", "Moving"}) animatorParams.push_back({{"name", b}, {"type", "Bool"}});
  // Tests edit this list by position: the player must stay at index 0, with the camera as his
  // first child and the model as his second. The start height of 1.05 puts the feet of the 2 m
  // capsule 5 cm above the floor, so he lands during the first frames.
  Json objects = Json::array({
      {{"name", "Player"}, {"tag", "Player"}, {"position", {at.x, at.y, at.z}},
       {"components", Json::array({{{"type", "CharacterController"}, {"height", 2}, {"radius", 0.4}},
                                   {{"type", "AudioSource"}, {"playOnAwake", false}},
                                   pc})},
       {"children", Json::array({
            {{"name", "Camera"}, {"position", {0, 0.8, 0}},
             {"components", Json::array({{{"type", "Camera"}},
                                         {{"type", "AnimationPlayer"}, {"playAutomatically", false},
                                          {"clips", Json::array({{{"name", "Idle"}, {"length", 2}, {"loop", true}},
                                                                 {{"name", "Walk"}, {"length", 1}, {"loop", true}}})}}})}},
            {{"name", "Model"}, {"components", Json::array({{{"type", "Animator"}, {"parameters", animatorParams}}})}},
        })}},
      {{"name", "HUD"}, {"components", Json::array({sd})}},
      {{"name", "BloodFrame"}, {"components", Json::array({{{"type", "Image"}}, {{"type", "Animator"}}})}},
      Widget("Blur", "Image"),
      {{"name", "Pulse"}, {"components", Json::array({{{"type", "AudioSource"}, {"clip", "heartbeat"}, {"loop", true}, {"playOnAwake", false}}})}},
      {{"name", "Music"}, {"components", Json::array({{{"type", "AudioSource"}, {"clip", "chase_music"}, {"loop", true}, {"volume", 0.8}}})}},
      {{"name", "Drone"}, {"components", Json::array({{{"type", "AudioSource"}, {"clip", "drone_office"}, {"loop", true}, {"volume", 0.2}}})}},
      {{"name", "Breath"}, {"components", Json::array({{{"type", "AudioSource"}, {"clip", "breath_heavy"}, {"loop", true}, {"volume", 0}}})}},
      {{"name", "ScaryAS"}, {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}})}},
      Widget("StaminaBar", "Image"), Widget("BatteryBar", "Image"), Widget("RunArrow", ""),
      Widget("FlashlightOn", "", false), Widget("FlashlightLight", ""), Widget("AdsFlashlight", "Image", false),
      Widget("AdsHealth", "Image", false), Widget("AdsRadar", "", false), Widget("RewardPanel", "", false),
      Widget("GoldReward", "Text"), Widget("GemReward", "Text"), Widget("LevelPanel", "Image"),
      Widget("LevelText", "Text"), Widget("UpStair", "Button", false), Widget("DownStair", "Button", false),
      Widget("DropButton", "", false), Widget("JumpscareVideo", "", false),
  });
  // The scene name has to match both the file name and the name that Load asks for.
  return {{"scene", "Player Test"}, {"geometry", RoomGeometry()}, {"objects", objects}};
}

class PlayerFixture : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::SynthesizedClips::RegisterAll({.samples = false});
    // A fixed seed makes random choices, such as the next footstep clip, the same on each run.
    engine::Random::InitState(7);
  }
  // Loads the scene and runs one frame, so that every component has begun.
  void Load(const Json& scene) {
    // A failed ASSERT in here returns from Load only, not from the calling test. A caller that
    // goes on to use the pointers can check HasFatalFailure first.
    Write("scenes/Player Test.json", scene.dump());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Player Test"));
    player = engine::GameObject::Find("Player")->GetComponent<PlayerController>();
    health = engine::FindObjectOfType<ScreenDamage>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(health, nullptr);
    // Comes last because beginning changes state, for example the crouch speed. A test that needs
    // the values from before that must load the scene itself.
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
  // Adding a half rounds to the nearest frame, so 4.5 s gives 225 frames even if the float
  // division lands just below 225.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // By name among all objects, inactive ones too (GameObject::Find sees active objects only).
  static engine::GameObject* Object(const char* name) {
    engine::GameObject* found = nullptr;
    engine::World::Get().ForEachObject([&](engine::GameObject* go) {
      // The visit cannot be stopped early, so the check on found keeps the first match when
      // several objects share a name. With no match the result stays null.
      if (!found && go->name == name) found = go;
    });
    return found;
  }
  static bool Active(const char* name) {
    engine::GameObject* go = Object(name);
    // A missing object counts as inactive. An object that is itself active also gives false while
    // a parent is switched off.
    return go && go->activeInHierarchy();
  }
  // Borrowed from the loaded scene and not deleted here; loading another scene needs a fresh
  // lookup.
  PlayerController* player = nullptr;
  ScreenDamage* health = nullptr;
};

}  // namespace murk::testing
