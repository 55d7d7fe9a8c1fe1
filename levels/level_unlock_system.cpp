/*
 * Opens a level tile once its level is reached and present, and stores the tile's level when it is
 * chosen. Both paths turn levelType into a level key through kTileCodes; Update polls the stores
 * until the tile opens, while ChoosenLevel checks the destination again by itself. TesterUnlocker
 * writes the same stored entries that Update reads.
 */
#include "levels/level_unlock_system.h"

#include "core/level_keys.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "levels/level_catalogue.h"

MURK_REGISTER(LevelUnlockSystem)
MURK_REGISTER(TesterUnlocker)

using engine::Log;
using engine::PreferenceStore;

namespace {

struct TileCode {
  const char* code;
  const char* key;
};
// Tile codes differ from level keys, as "Poolrooms" does from "The PoolRooms", and must match
// exactly. A code left out here gives an empty key, so its tile neither opens nor can be chosen.
constexpr TileCode kTileCodes[] = {
    {"Level0", "Level 0"},         {"Level1", "Level 1"},   {"Level2", "Level 2"},
    {"LevelFun", "Level Fun"},     {"Poolrooms", "The PoolRooms"}, {"FinalLevel", "Level 9223372036854775807"},
    {"TheEnd", "The End"},         {"Level94", "Level 94"},
};

}  // namespace

std::string LevelUnlockSystem::LevelKeyOfType(const std::string& levelType) {
  for (const TileCode& t : kTileCodes)
    if (levelType == t.code) return t.key;
  return {};
}

void LevelUnlockSystem::ChoosenLevel() {
  std::string key = LevelKeyOfType(levelType);
  if (key.empty()) return;
  if (!DestinationExists(key)) {
    Log::Warning("{}", NotOpenYetMessage(key));
    return;
  }
  PreferenceStore::SetString("LevelLoad", key);
  if (levelType != "Level1") PreferenceStore::Save();
  if (engine::GameObject* show = levelSelect.Get()) show->SetActive(true);
  for (const auto& other : otherLevelSelect)
    if (engine::GameObject* hide = other.Get()) hide->SetActive(false);
}

void LevelUnlockSystem::Update() {
  if (unlocked_) return;  // a tile never locks again
  std::string key = LevelKeyOfType(levelType);
  bool open = false;
  if (!key.empty()) {
    const LevelKey* k = FindLevelKey(key);
    // Either source is enough, but a stored entry must be the number 1; its mere presence doesn't
    // count here, unlike in LevelButton.
    bool reached = (k && engine::CloudSaveStore::Get(k->cloudFlag) == 1) || PreferenceStore::GetInt(key, 0) == 1;
    open = reached && DestinationExists(key);
  }
  // Logged once per change of state, not every frame.
  if (evaluated_ && open == unlocked_) return;
  // On the first pass evaluated_ is false, so even a locked tile gets this far. Later passes with
  // open still false return above, until open turns true and differs from unlocked_.
  evaluated_ = true;
  Log::Message("UNLOCK0");
  if (!open) return;
  unlocked_ = true;
  if (engine::Button* b = chooseLevel.Get()) b->SetEnabled(true);
  if (engine::GameObject* lock = lockImage.Get()) lock->SetActive(false);
  if (levelType == "Level0") Log::Message("UNLOCK1");
}

// Only the stored entries are written; a tile still stays locked while its scene is not in this
// build.
void TesterUnlocker::Start() {
  for (const char* key : {"Level 0", "Level 1", "Level 2", "The PoolRooms", "DarkPoolrooms", "RunForYourLifeLevel",
                          "Level 94", "Kitty"})
    PreferenceStore::SetInt(key, 1);
  PreferenceStore::Save();
  Log::Message("Tester unlock: the levels are open");
}
