/*
 * Runs one shop entry of the menu, either an item or a stat upgrade. Update mirrors the saved
 * level into the label, price and bar, and leaves in currentLevel and priceLevel the values
 * BuyLevel then uses. BuyLevel hands the upgrade to StatUpgradeSystem, while AttemptPurchase pays
 * through MoneySystem and then has it count the item. When the balance is too small, both open a
 * store panel through ResetMenu.
 */
#include "progression/buy_item.h"

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/cloud_save_store.h"
#include "progression/money_system.h"
#include "progression/stat_upgrade_system.h"

MURK_REGISTER(BuyItem)

using engine::CloudSaveStore;
using engine::Log;

namespace {
// These names must match the ones MoneySystem::RewardPlayer maps to counters; a name accepted only
// here would be paid for and never counted.
bool IsShopItem(const std::string& name) { return name == "AlmondWater" || name == "Battery" || name == "Radar"; }
}  // namespace

void BuyItem::Start() {
  if (engine::Slider* s = sliderLevel.Get()) s->SetValueWithoutNotify(0);
}

void BuyItem::Update() {
  // A cloud copy from elsewhere may carry levels past the ceiling; any shown entry cuts them back.
  for (std::string_view stat : StatUpgradeSystem::kStatTypes) {
    std::string key = std::string(stat) + "_Level";
    // This runs before the statType check, so item entries do it too. It saves only when a level
    // is too high: 13 becomes 10, and the next frame finds nothing to correct.
    if (CloudSaveStore::Get(key) > StatUpgradeSystem::maxLevel) {
      CloudSaveStore::Set(key, StatUpgradeSystem::maxLevel);
      CloudSaveStore::Save();
    }
  }
  if (!HasValue(statType)) return;
  if (!StatUpgradeSystem::IsStatType(statType)) {
    // Update runs every frame, so the flag keeps this error to one log line per entry.
    if (!warnedUnknownStat_) Log::Error("BuyItem '{}': '{}' is not a stat the shop upgrades", gameObject()->name, statType);
    warnedUnknownStat_ = true;
    return;
  }
  currentLevel = CloudSaveStore::Get(statType + "_Level");
  if (engine::Text* t = levelText.Get()) t->SetText("Level " + std::to_string(currentLevel));
  if (currentLevel >= StatUpgradeSystem::maxLevel) {
    if (engine::Text* t = levelPrice.Get(); t && StatUpgradeSystem::IsCurrency(purchaseType)) t->SetText("MAX");
  } else if (currentLevel >= 2) {
    // Below level 2 this branch is skipped and priceLevel keeps the entry's own price. At level 3
    // with "Gold" it becomes 250, which is both shown and charged by BuyLevel.
    if (auto price = StatUpgradeSystem::PriceFor(purchaseType, currentLevel, priceLevel)) {
      priceLevel = *price;
      if (engine::Text* t = levelPrice.Get()) t->SetText(std::to_string(priceLevel));
    }
  }
  if (engine::Slider* s = sliderLevel.Get())
    s->SetValueWithoutNotify(static_cast<float>(currentLevel) / static_cast<float>(StatUpgradeSystem::maxLevel));
}

void BuyItem::BuyLevel() {
  // currentLevel is what Update last read; UpgradeStat reads the save again before it spends.
  if (currentLevel > StatUpgradeSystem::maxLevel - 1) {
    Log::Message("Max level reached. No further upgrades possible.");
    return;
  }
  StatUpgradeSystem* upgrades = StatUpgradeSystem::instance.Get();
  if (!upgrades) {
    Log::Error("BuyItem: there is no StatUpgradeSystem in the scene");
    return;
  }
  if (upgrades->UpgradeStat(purchaseType, statType, priceLevel, levelText.Get())) {
    Log::Message("Stat upgrade successful!");
    return;
  }
  Log::Message("Stat upgrade failed.");
  // Only a short balance sends the player to the store; a refused entry has nothing to sell.
  if (MoneySystem* money = MoneySystem::instance.Get();
      money && StatUpgradeSystem::IsCurrency(purchaseType) && StatUpgradeSystem::IsStatType(statType) &&
      money->GetPlayerCurrency(purchaseType) < priceLevel)
    ResetMenu(purchaseType);
}

void BuyItem::AttemptPurchase() {
  MoneySystem* money = MoneySystem::instance.Get();
  if (!money) {
    Log::Error("BuyItem: there is no MoneySystem in the scene");
    return;
  }
  if (!StatUpgradeSystem::IsCurrency(purchaseType)) {
    Log::Warning("BuyItem '{}': '{}' is no currency; nothing bought", gameObject()->name, purchaseType);
    return;
  }
  // Known before paying: a price taken for an item that does not exist would be lost.
  if (!IsShopItem(itemName)) {
    Log::Error("Unknown item: {}", itemName);
    return;
  }
  if (purchaseType == "Gold") {
    if (money->BuyItemGold(itemPrice)) {
      Log::Message("Purchase successful!");
      money->RewardPlayer(itemName);
      CloudSaveStore::Save();
    } else {
      Log::Message("Not enough gold to purchase the item.");
      ResetMenu(purchaseType);
    }
  } else {
    // IsCurrency let only "Gold" and "Gems" through, so this branch means gems.
    if (money->BuyItemGems(itemPrice)) {
      money->RewardPlayer(itemName);
      Log::Message("Purchase successful!");
      CloudSaveStore::Save();
    } else {
      Log::Message("Not enough gems to purchase the item.");
      ResetMenu(purchaseType);
    }
  }
}

void BuyItem::ResetMenu(std::string type) {
  // Any type but "Gold" selects the gem panel, so callers check the currency first.
  engine::GameObject* panel = (type == "Gold" ? storeGold : storeGems).Get();
  if (panel) panel->SetActive(true);
}
