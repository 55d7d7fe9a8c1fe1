#pragma once
// The main menu's chooser entries for levels, monsters and difficulties; filled in scene data.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

struct LevelSetup {
  MURK_RECORD(LevelSetup)
  MURK_FIELD(std::string, name);
  MURK_FIELD(std::string, m_sceneName);  // its lock key is this followed by "LockState"
  MURK_FIELD(std::string, m_description);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_levelShowObject);
  MURK_FIELD(bool, m_lockByDefault) = false;
  MURK_FIELD(int, m_lockState) = 0;  // 1 unlocked, 0 locked
  MURK_FIELD(int, m_price) = 0;      // experience to unlock
};

struct EnemySetup {
  MURK_RECORD(EnemySetup)
  MURK_FIELD(std::string, name);
  MURK_FIELD(int, m_enemyModeId) = 0;  // lock key "Enemy" + id + "LockState"
  MURK_FIELD(std::string, m_description);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, m_enemyShowObjects);
  MURK_FIELD(bool, m_lockByDefault) = false;
  MURK_FIELD(int, m_lockState) = 0;
  MURK_FIELD(int, m_price) = 0;
};

struct DifficultSetup {
  MURK_RECORD(DifficultSetup)
  MURK_FIELD(std::string, name);
  MURK_FIELD(int, m_difficultId) = 0;  // 0 Easy, 1 Medium, 2 Hard
  MURK_FIELD(std::string, m_description);
};
