#pragma once
// Gold and gems: the one place that adds to, checks and spends the two balances, which live in
// the cloud save ("Gold", "Gems"), and that turns a shop purchase into an item counter.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class MoneySystem : public engine::Component {
  MURK_COMPONENT(MoneySystem, engine::Component)
 public:
  // Kept for the scene data; the balances are the cloud variables.
  MURK_FIELD(int32_t, gems) = 0;
  MURK_FIELD(int32_t, gold) = 0;

  static inline engine::Ref<MoneySystem> instance;

  // Adds a signed amount to "Gold" or "Gems" and saves; any other key changes nothing.
  void SaveCurrency(std::string currencyKey, int valueToAdd);
  int GetPlayerGold();
  MURK_OP(GetPlayerGold)
  int GetPlayerGems();
  MURK_OP(GetPlayerGems)
  // Gold for "Gold", gems for anything else.
  int GetPlayerCurrency(std::string currencyType);
  MURK_OP(GetPlayerCurrency)
  // Spend when the balance covers the price; false and nothing spent otherwise.
  bool BuyItemGold(int priceGold);
  MURK_OP(BuyItemGold)
  bool BuyItemGems(int priceGems);
  MURK_OP(BuyItemGems)
  // One more of a shop item ("AlmondWater", "Battery", "Radar") waiting for the next level.
  void RewardPlayer(std::string itemName);
  MURK_OP(RewardPlayer)

  void Awake() override;

 private:
  bool Buy(const char* currency, int price);
};
