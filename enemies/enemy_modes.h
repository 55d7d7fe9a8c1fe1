/*
 * Two plain data records without behaviour, one grouping stalkers under an id and one holding
 * difficulty numbers.
 */
#pragma once
// Monster-mode and difficulty records held by the game controller; filled in scene data.
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/game_object.h"

// Ref needs only the name here; enemy_modes.cpp includes the full class before it defines the
// types.
class Enemy;

struct EnemyModes {
  MURK_RECORD(EnemyModes)
  MURK_FIELD(std::string, name);
  MURK_FIELD(int, m_enemyModeId) = 0;
  MURK_FIELD(std::vector<engine::Ref<Enemy>>, m_enemys);
};

struct DifficultyModes {
  MURK_RECORD(DifficultyModes)
  MURK_FIELD(std::string, name);
  MURK_FIELD(int, m_DifficultyModeId) = 0;
  MURK_FIELD(float, m_XP_Multiplayer) = 1;
  MURK_FIELD(float, m_enemySeeDistance) = 0;
  MURK_FIELD(float, m_enemyMoveSpeed) = 0;
  MURK_FIELD(float, m_enemyLostTime) = 0;
  MURK_FIELD(engine::Vec2, m_enemyFOV);
};
