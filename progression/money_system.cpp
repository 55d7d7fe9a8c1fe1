/*
 * Keeps the gold and gem balances in the cloud save and spends from them. BuyItemGold and
 * BuyItemGems share Buy, which checks the price and balance and then books the negated price
 * through SaveCurrency. RewardPlayer is a separate step that the buyer's code calls after a
 * successful payment.
 */
#include "progression/money_system.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"

MURK_REGISTER(MoneySystem)

using engine::CloudSaveStore;
using engine::Log;

void MoneySystem::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void MoneySystem::SaveCurrency(std::string currencyKey, int valueToAdd) {
  if (currencyKey != "Gold" && currencyKey != "Gems") return;
  // Summed wide and clamped, so a large reward cannot wrap a balance around to a negative one.
  int64_t sum = int64_t{CloudSaveStore::Get(currencyKey)} + valueToAdd;
  // A balance of 2147483600 plus 100 ends at 2147483647.
  sum = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  CloudSaveStore::Set(currencyKey, static_cast<int32_t>(sum));
  CloudSaveStore::Save();
}

int MoneySystem::GetPlayerGold() { return CloudSaveStore::Get("Gold"); }

int MoneySystem::GetPlayerGems() { return CloudSaveStore::Get("Gems"); }

int MoneySystem::GetPlayerCurrency(std::string currencyType) {
  return currencyType == "Gold" ? GetPlayerGold() : GetPlayerGems();
}

bool MoneySystem::BuyItemGold(int priceGold) { return Buy("Gold", priceGold); }

bool MoneySystem::BuyItemGems(int priceGems) { return Buy("Gems", priceGems); }

bool MoneySystem::Buy(const char* currency, int price) {
  // A negative price would pay the buyer instead of charging him.
  if (price < 0) {
    Log::Error("Refused a purchase with the negative price {} {}", price, currency);
    return false;
  }
  // A price equal to the balance is accepted and leaves 0. Since negative prices were refused
  // above, negating the price below cannot overflow.
  if (CloudSaveStore::Get(currency) < price) return false;
  SaveCurrency(currency, -price);
  CloudSaveStore::Save();
  return true;
}

void MoneySystem::RewardPlayer(std::string itemName) {
  Log::Message("Rewarded player with {}", itemName);
  // Almond water is counted under the shorter key "Almond". The "Battery" and "Radar" counters are
  // separate from the upgrade levels, whose keys end in "_Level".
  const char* counter = itemName == "AlmondWater" ? "Almond"
                        : itemName == "Battery"   ? "Battery"
                        : itemName == "Radar"     ? "Radar"
                                                  : nullptr;
  if (!counter) {
    Log::Error("Unknown item: {}", itemName);
    return;
  }
  CloudSaveStore::Set(counter, CloudSaveStore::Get(counter) + 1);
  CloudSaveStore::Save();
}
