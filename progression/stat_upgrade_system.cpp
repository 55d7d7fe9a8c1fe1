/*
 * Sells permanent stat levels and prices them. BuyItem asks PriceFor for the price to show and
 * passes it back to UpgradeStat, which reads the level afresh, makes its checks, spends through
 * MoneySystem and then raises the saved level. The price is taken from the caller and not looked
 * up again here.
 */
#include "progression/stat_upgrade_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "progression/money_system.h"

MURK_REGISTER(StatUpgradeSystem)

using engine::CloudSaveStore;
using engine::Log;

namespace {
// Price of going up from levels 2 to 9; level 1 is the entry's own price.
constexpr int kGoldPrices[] = {150, 250, 400, 600, 1000, 1500, 2400, 3400};
// Both tables hold eight prices for levels 2 to 9; raising maxLevel needs more entries in each, or
// PriceFor would read past their end.
constexpr int kGemPrices[] = {50, 75, 110, 170, 260, 400, 600, 800};
}  // namespace

void StatUpgradeSystem::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) return;
  engine::DontDestroyOnLoad(gameObject());
}

bool StatUpgradeSystem::IsStatType(std::string_view statType) {
  return std::find(kStatTypes.begin(), kStatTypes.end(), statType) != kStatTypes.end();
}

std::optional<int> StatUpgradeSystem::PriceFor(std::string_view purchaseType, int level, int levelOnePrice) {
  if (!IsCurrency(purchaseType) || level < 1 || level >= maxLevel) return std::nullopt;
  if (level == 1) return levelOnePrice;
  const int* table = purchaseType == "Gold" ? kGoldPrices : kGemPrices;
  // Level 2 reads index 0 and level 9 index 7, which is 3400 gold or 800 gems.
  return table[level - 2];
}

bool StatUpgradeSystem::UpgradeStat(std::string purchaseType, std::string statType, int priceLevel,
                                    engine::Text* levelText) {
  MoneySystem* money = MoneySystem::instance.Get();
  if (!money) {
    Log::Error("Stat upgrade: there is no MoneySystem in the scene");
    return false;
  }
  // For an unknown currency this reads the gems, but the currency check below returns before the
  // balance is used.
  int balance = money->GetPlayerCurrency(purchaseType);
  const std::string key = statType + "_Level";
  if (IsStatType(statType)) currentLevel = CloudSaveStore::Get(key);
  if (currentLevel > maxLevel - 1) {
    Log::Message("Stat already at max level");
    return false;
  }
  // Checked before anything is spent: an unknown currency would otherwise upgrade for free, and
  // an unknown stat would take the money for a level that exists nowhere.
  if (!IsCurrency(purchaseType) || !IsStatType(statType)) {
    Log::Error("Stat upgrade refused: '{}' with '{}' is not an upgrade the shop sells", statType, purchaseType);
    return false;
  }
  if (priceLevel < 0 || balance < priceLevel) {
    Log::Message("Not enough {} to upgrade {}", purchaseType, statType);
    return false;
  }
  // The last refusal lies above this line; from here on the upgrade completes and returns true.
  money->SaveCurrency(purchaseType, -priceLevel);
  int shown = std::clamp(currentLevel + 1, 1, maxLevel);
  CloudSaveStore::Set(key, CloudSaveStore::Get(key) + 1);
  Log::Message("{} upgraded to level {}", statType, shown);
  if (levelText) levelText->SetText("Level " + std::to_string(shown));
  CloudSaveStore::Save();
  return true;
}
