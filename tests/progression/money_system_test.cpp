/*
 * Checks how gold and gems are added, spent and read, and how shop rewards are counted, with the
 * cloud store holding each balance. Get reads the live value and Saved the last one written by a
 * save, so comparing both shows that a change was also saved. Each test starts with a new
 * MoneySystem, which registers itself as the single instance.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "progression/money_system.h"
#include "tests/world_store_fixture.h"

using engine::CloudSaveStore;
using engine::Log;

class MoneySystemTest : public murk::testing::WorldStoreTest {
 protected:
  void SetUp() override {
    WorldStoreTest::SetUp();
    money = engine::GameObject::Create("Money")->AddComponent<MoneySystem>();
  }
  MoneySystem* money = nullptr;
};

// Both balances before and after one call, so that a row also shows the other currency was left
// alone. The amount may be negative: 3 gems and -2 leave 1.
struct CurrencyCase {
  const char* key;
  int32_t gold, gems;  // before
  int add;
  int32_t goldAfter, gemsAfter;
};

class SaveCurrencyTest : public MoneySystemTest, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(SaveCurrencyTest, AddsToTheNamedBalanceAndSaves) {
  const CurrencyCase c = GetParam();
  CloudSaveStore::Set("Gold", c.gold);
  CloudSaveStore::Set("Gems", c.gems);
  // Saving the starting balances gives Saved a known value even in the rows where an unknown key
  // changes nothing.
  CloudSaveStore::Save();
  money->SaveCurrency(c.key, c.add);
  EXPECT_EQ(CloudSaveStore::Get("Gold"), c.goldAfter);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), c.gemsAfter);
  EXPECT_EQ(Saved("Gold"), c.goldAfter);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), c.gemsAfter);
}

// The last row adds 1000 to 2147483600, which passes the 32-bit limit, and the balance stops at
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveCurrencyTest,
    ::testing::Values(CurrencyCase{"Gold", 10, 3, 25, 35, 3}, CurrencyCase{"Gems", 10, 3, -2, 10, 1},
                      CurrencyCase{"gold", 10, 3, 5, 10, 3},      // keys are case-sensitive
                      CurrencyCase{"Silver", 10, 3, 5, 10, 3},
                      CurrencyCase{"Gems", 0, 2147483600, 1000, 0, 2147483647}));  // no wrap-around

TEST_F(MoneySystemTest, BuyingSpendsOnlyWhatTheBalanceCovers) {
  CloudSaveStore::Set("Gems", 12);
  EXPECT_FALSE(money->BuyItemGems(13));
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 12);
  EXPECT_TRUE(money->BuyItemGems(12)) << "a price equal to the balance succeeds";
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 0);
  EXPECT_EQ(Saved("Gems"), 0);
  EXPECT_TRUE(money->BuyItemGems(0));

  CloudSaveStore::Set("Gold", 100);
  EXPECT_TRUE(money->BuyItemGold(40));
  // After the first purchase 60 gold is left, so 61 fails by one and takes nothing.
  EXPECT_FALSE(money->BuyItemGold(61));
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 60);
}

// Subtracting a price of -100 would turn 5 gems into 105, so the call returns false and logs one
// error.
TEST_F(MoneySystemTest, ANegativePriceIsRefused) {
  CloudSaveStore::Set("Gems", 5);
  EXPECT_FALSE(money->BuyItemGems(-100));
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 5);
  EXPECT_EQ(Log::Count(engine::LogLevel::Error), 1);
}

TEST_F(MoneySystemTest, BalancesReadFromTheCloudVariables) {
  CloudSaveStore::Set("Gold", 70);
  CloudSaveStore::Set("Gems", 9);
  EXPECT_EQ(money->GetPlayerGold(), 70);
  EXPECT_EQ(money->GetPlayerGems(), 9);
  EXPECT_EQ(money->GetPlayerCurrency("Gold"), 70);
  // Reading an unknown key falls back to the gems, unlike SaveCurrency, which ignores such a key.
  EXPECT_EQ(money->GetPlayerCurrency("Silver"), 9);
}

// The item name and its counter can differ: AlmondWater raises "Almond" while Radar raises
// "Radar". An unknown item is logged and creates no counter.
TEST_F(MoneySystemTest, RewardsRaiseOneShopCounter) {
  money->RewardPlayer("AlmondWater");
  money->RewardPlayer("Radar");
  money->RewardPlayer("Radar");
  EXPECT_EQ(CloudSaveStore::Get("Almond"), 1);
  EXPECT_EQ(CloudSaveStore::Get("Radar"), 2);
  EXPECT_EQ(CloudSaveStore::Get("Battery"), 0);
  EXPECT_TRUE(Log::Contains("Rewarded player with AlmondWater"));
  EXPECT_EQ(Saved("Radar"), 2);

  money->RewardPlayer("Banana");
  EXPECT_TRUE(Log::Contains("Unknown item: Banana"));
  EXPECT_EQ(CloudSaveStore::Get("Banana"), 0);
}

TEST_F(MoneySystemTest, OneInstanceSurvivesScenesAndACopyDestroysItself) {
  EXPECT_EQ(MoneySystem::instance.Get(), money);
  EXPECT_EQ(money->gameObject()->scene(), engine::World::Get().PersistentScene());
  engine::GameObject* copy = engine::GameObject::Create("MoneyCopy");
  copy->AddComponent<MoneySystem>();
  // No frame has run since the copy was added, so it must be gone as soon as AddComponent returns.
  EXPECT_EQ(engine::GameObject::Find("MoneyCopy"), nullptr);
  EXPECT_EQ(MoneySystem::instance.Get(), money);
}
