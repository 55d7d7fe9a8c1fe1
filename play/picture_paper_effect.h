#pragma once
// The effect a read picture paper puts on the level (a paper's m_pictureEffectType). Whole
// numbers, as the game controller's SetEffect takes them; reflected, so papers name it in scenes.
#include <cstdint>

#include "engine/scene/reflection.h"

struct PicturePaperEffect {
  enum effectType : int32_t {
    Null = 0,
    EnemyCall = 1,
    EnemyAlwaysSeePlayer = 2,
    UnlimitedStamina = 3,
    AddEyePills = 4,
    Random = 5,
    RandomBad = 6,
  };
  friend const engine::EnumTable& MurkEnumTable(effectType) {
    static const engine::EnumTable t = engine::ParseEnumTable(
        "Null = 0, EnemyCall = 1, EnemyAlwaysSeePlayer = 2, UnlimitedStamina = 3, AddEyePills = 4, Random = 5, "
        "RandomBad = 6");
    return t;
  }
};
