#pragma once
// The menu's moving background: a camera gliding down a corridor whose pieces leapfrog ahead of
// it, and picture papers flying across the view one after another.
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Glides forward along its own facing, one unit a second.
class MenuCamera : public engine::Component {
  MURK_COMPONENT(MenuCamera, engine::Component)
 public:
  MURK_FIELD(engine::Vec3, localRotationSpeed);
  MURK_FIELD(engine::Vec3, worldRotationSpeed);
  MURK_FIELD(bool, executeInEditMode) = false;
  MURK_FIELD(bool, unscaledTime) = false;

  void Update() override;
};

// A corridor piece: when the camera's probe (tag "Camera") enters its trigger, it jumps to moveTO.
class menumover : public engine::Component {
  MURK_COMPONENT(menumover, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, moveTO);
  MURK_FIELD(engine::Ref<engine::GameObject>, room);

  void OnTriggerEnter(engine::Collider* other) override;
};

// Flies the pictures one after another, with a pause of 1 to 5 seconds between flights.
class MainMenuCutscene : public engine::Component {
  MURK_COMPONENT(MainMenuCutscene, engine::Component)
 public:
  MURK_FIELD(std::vector<engine::Ref<engine::AnimationPlayer>>, m_pictures);
  MURK_FIELD(std::string, m_flyAnim) = "Fly";
  MURK_FIELD(std::string, m_idleAnim);
  MURK_FIELD(float, m_flyTime) = 4;
  MURK_FIELD(int32_t, m_pictureID) = 0;
  MURK_FIELD(bool, m_playing) = false;

  void Update() override;

 private:
  engine::Task Flight();
};
