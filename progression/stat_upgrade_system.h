#pragma once
// Permanent upgrades of six stats, ten levels each, bought with gold or gems. The levels live
// only in the cloud save ("<stat>_Level"); the shop entries read them every frame.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class StatUpgradeSystem : public engine::Component {
  MURK_COMPONENT(StatUpgradeSystem, engine::Component)
 public:
  static constexpr int maxLevel = 10;
  static constexpr std::array<std::string_view, 6> kStatTypes = {"Speed", "Stamina", "Radar",
                                                                "Battery", "BagSize", "Stealth"};

  static inline engine::Ref<StatUpgradeSystem> instance;
  MURK_FIELD(int32_t, currentLevel) = 1;  // the level last read

  // Spends the price and raises the stat one level. False, with nothing spent, when the stat is at
  // its ceiling, the balance is short, or the currency or the stat is not one the shop knows.
  bool UpgradeStat(std::string purchaseType, std::string statType, int priceLevel, engine::Text* levelText);

  static bool IsStatType(std::string_view statType);
  static bool IsCurrency(std::string_view purchaseType) { return purchaseType == "Gold" || purchaseType == "Gems"; }
  // The price of going from level to level + 1 ("Gold" or "Gems"); level 1 costs the entry's own
  // price; nullopt at the ceiling and for levels or currencies outside the table.
  static std::optional<int> PriceFor(std::string_view purchaseType, int level, int levelOnePrice);

  void Awake() override;
};
