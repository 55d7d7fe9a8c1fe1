#pragma once
// One entry of the menu shop: an item (almond water, battery, radar) bought for its price, or a
// stat upgrade whose level, price and bar it refreshes every frame from the cloud save.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class BuyItem : public engine::Component {
  MURK_COMPONENT(BuyItem, engine::Component)
 public:
  MURK_FIELD(int32_t, itemPrice) = 0;
  MURK_FIELD(std::string, purchaseType);  // "Gold" or "Gems"
  MURK_FIELD(std::string, itemName);      // an item entry's "AlmondWater", "Battery" or "Radar"
  MURK_FIELD(engine::Ref<engine::GameObject>, noMoney);
  MURK_FIELD(engine::Ref<engine::GameObject>, storeGold);  // offered when the balance is short
  MURK_FIELD(engine::Ref<engine::GameObject>, storeGems);
  MURK_FIELD(engine::Ref<engine::Text>, levelPrice);
  MURK_FIELD(engine::Ref<engine::Text>, levelText);
  MURK_FIELD(engine::Ref<engine::Slider>, sliderLevel);
  MURK_FIELD(int32_t, currentLevel) = 1;
  MURK_FIELD(std::string, statType);  // empty for an item entry
  MURK_FIELD(int32_t, priceLevel) = 100;
  MURK_FIELD(int32_t, totalCost) = 0;

  void BuyLevel();
  MURK_OP(BuyLevel)
  void AttemptPurchase();
  MURK_OP(AttemptPurchase)
  // Shows the panel that sells more of that currency.
  void ResetMenu(std::string type);
  MURK_OP(ResetMenu)
  static bool HasValue(const std::string& text) { return !text.empty(); }

  void Start() override;
  void Update() override;

 private:
  bool warnedUnknownStat_ = false;
};
