/*
 * Runs shop entries against the cloud save and checks what they show, what they charge and what
 * stays saved. A typical test writes a level and a balance under string keys such as "Speed_Level"
 * and "Gold", builds an entry, lets a frame pass so the entry picks up the level, then buys and
 * reads the keys back. Entries, the upgrade system and the player share those keys, so the last
 * test can set levels directly and look at the player's stats.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "play/player_controller.h"
#include "progression/buy_item.h"
#include "progression/money_system.h"
#include "progression/stat_upgrade_system.h"
#include "tests/live_ref.h"
#include "tests/world_store_fixture.h"

using engine::CloudSaveStore;
using engine::GameObject;
using engine::Log;
using murk::testing::Live;

namespace {

class ShopTest : public murk::testing::WorldStoreTest {
 protected:
  // Both store panels start hidden, so a panel found active later was opened by a purchase that
  // lacked the balance.
  void SetUp() override {
    WorldStoreTest::SetUp();
    GameObject::Create("Money")->AddComponent<MoneySystem>();
    GameObject::Create("Upgrades")->AddComponent<StatUpgradeSystem>();
    storeGold = GameObject::Create("StoreGold");
    storeGems = GameObject::Create("StoreGems");
    storeGold->SetActive(false);
    storeGems->SetActive(false);
  }
  // Builds either kind of entry: a stat entry leaves item empty, and an item entry passes an empty
  // stat with a name and price.
  BuyItem* Entry(const char* currency, const char* stat, const char* item = "", int itemPrice = 0) {
    auto* e = GameObject::Create(std::string("Entry") + stat + item)->AddComponent<BuyItem>();
    e->purchaseType = currency;
    e->statType = stat;
    e->itemName = item;
    e->itemPrice = itemPrice;
    e->storeGold = storeGold;
    e->storeGems = storeGems;
    e->levelText = GameObject::Create("Level")->AddComponent<engine::Text>();
    e->levelPrice = GameObject::Create("Price")->AddComponent<engine::Text>();
    Live(e->levelPrice).SetText("100");
    return e;
  }
  static void Frame() { Frames(1); }
  GameObject* storeGold = nullptr;
  GameObject* storeGems = nullptr;
};

struct PriceRow {
  int level;
  const char* gold;  // the price label of a gold entry at that level
  const char* gems;
};

// The two entries watch different stats, so one frame per row refreshes both. Gems prices do not
// simply rise: they fall from 100 at level 1 to 50 at level 2.
TEST_F(ShopTest, ThePriceLabelFollowsTheLevelForGoldAndGems) {
  const PriceRow rows[] = {{1, "100", "100"}, {2, "150", "50"},   {3, "250", "75"},   {4, "400", "110"},
                           {5, "600", "170"}, {6, "1000", "260"}, {7, "1500", "400"}, {8, "2400", "600"},
                           {9, "3400", "800"}, {10, "MAX", "MAX"}};
  BuyItem* gold = Entry("Gold", "Speed");
  BuyItem* gems = Entry("Gems", "Stamina");
  // The gems entry gets no slider and must still refresh its labels.
  gold->sliderLevel = GameObject::Create("Bar")->AddComponent<engine::Slider>();
  for (const PriceRow& r : rows) {
    CloudSaveStore::Set("Speed_Level", r.level);
    CloudSaveStore::Set("Stamina_Level", r.level);
    Frame();
    EXPECT_EQ(Live(gold->levelPrice).text, r.gold) << "level " << r.level;
    EXPECT_EQ(Live(gems->levelPrice).text, r.gems) << "level " << r.level;
    EXPECT_EQ(Live(gold->levelText).text, "Level " + std::to_string(r.level));
    EXPECT_FLOAT_EQ(Live(gold->sliderLevel).value, static_cast<float>(r.level) / 10.f);
  }
  EXPECT_EQ(gold->priceLevel, 3400) << "the price at the ceiling keeps its last value";
}

struct UpgradeCase {
  const char* name;
  const char* currency;
  int level, balance;
  bool bought;
  int balanceAfter;
};
class UpgradeTest : public ShopTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The price comes from the level held before the purchase: at level 5 an upgrade costs 170 gems
// and leads to level 6.
TEST_P(UpgradeTest, AnUpgradeCostsThePriceOfTheCurrentLevel) {
  const UpgradeCase& c = GetParam();
  CloudSaveStore::Set("Radar_Level", c.level);
  CloudSaveStore::Set(c.currency, c.balance);
  // Stored up front so that a refused purchase also has a saved level and balance to compare with.
  CloudSaveStore::Save();
  BuyItem* e = Entry(c.currency, "Radar");
  Frame();
  e->BuyLevel();
  EXPECT_EQ(Saved("Radar_Level"), c.bought ? c.level + 1 : c.level);
  EXPECT_EQ(Saved(c.currency), c.balanceAfter);
  EXPECT_EQ(Log::Contains("Stat upgrade successful!"), c.bought);
  // The std::string makes this compare the characters; two const char pointers would compare
  // addresses.
  GameObject* store = std::string(c.currency) == "Gold" ? storeGold : storeGems;
  EXPECT_EQ(store->activeSelf(), !c.bought) << "a short balance offers more of the currency";
  // No frame runs after the purchase, so BuyLevel itself has to refresh the label.
  if (c.bought) {
    EXPECT_EQ(Live(e->levelText).text, "Level " + std::to_string(c.level + 1));
  }
}

// Cases come in pairs on either side of a price: 100 gold at level 1 buys and leaves 0, while 99
// is refused and stays 99. Level 9 is the last one that can be upgraded.
INSTANTIATE_TEST_SUITE_P(
    Balances, UpgradeTest,
    ::testing::Values(UpgradeCase{"FirstLevelExactGold", "Gold", 1, 100, true, 0},
                      UpgradeCase{"FirstLevelOneShortGold", "Gold", 1, 99, false, 99},
                      UpgradeCase{"NinthLevelExactGold", "Gold", 9, 3400, true, 0},
                      UpgradeCase{"NinthLevelOneShortGold", "Gold", 9, 3399, false, 3399},
                      UpgradeCase{"FifthLevelExactGems", "Gems", 5, 170, true, 0},
                      UpgradeCase{"FifthLevelOneShortGems", "Gems", 5, 169, false, 169}),
    [](const auto& test) { return std::string(test.param.name); });

// Level 9 costs 3400, so 5000 gold leaves 1600, and the later attempts must not change that.
TEST_F(ShopTest, TheTenthLevelIsTheCeiling) {
  CloudSaveStore::Set("Stealth_Level", 9);
  CloudSaveStore::Set("Gold", 5000);
  BuyItem* e = Entry("Gold", "Stealth");
  Frame();
  e->BuyLevel();
  Frame();
  EXPECT_EQ(Live(e->levelText).text, "Level 10");
  EXPECT_EQ(Live(e->levelPrice).text, "MAX");
  EXPECT_EQ(Saved("Gold"), 1600);
  // Drops the messages of the successful purchase, so the checks below see what the refused
  // attempts log.
  Log::ClearCapture();
  e->BuyLevel();
  EXPECT_TRUE(Log::Contains("Max level reached. No further upgrades possible."));
  EXPECT_EQ(Saved("Gold"), 1600);
  // Goes past the entry with a price of 1, which the balance covers, to show that the upgrade
  // system enforces the ceiling itself.
  EXPECT_FALSE(Live(StatUpgradeSystem::instance).UpgradeStat("Gold", "Stealth", 1, nullptr));
  EXPECT_TRUE(Log::Contains("Stat already at max level"));
}

TEST_F(ShopTest, ACloudLevelAboveTheCeilingIsShownAndSavedAsTen) {
  CloudSaveStore::Set("BagSize_Level", 12);
  CloudSaveStore::Set("Battery_Level", 15);  // cut back by any entry, not only its own
  BuyItem* e = Entry("Gems", "BagSize");
  // Nothing is bought: a single frame is enough to cut both levels to 10 and save them.
  Frame();
  EXPECT_EQ(Live(e->levelText).text, "Level 10");
  EXPECT_EQ(Live(e->levelPrice).text, "MAX");
  EXPECT_EQ(Saved("BagSize_Level"), 10);
  EXPECT_EQ(Saved("Battery_Level"), 10);
}

// What an entry with a mistake in its scene data does: nothing spent, nothing given.
struct RefusedCase {
  const char* name;
  const char* currency;
  // Empty for an item entry; this decides which purchase call the test makes.
  const char* stat;
  const char* item;
};
class RefusedTest : public ShopTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, NothingIsSpentOnAnEntryTheShopDoesNotSell) {
  const RefusedCase& c = GetParam();
  // 1000 of each currency covers the item price of 50 and the first level's 100, so a refusal
  // cannot come from a short balance.
  CloudSaveStore::Set("Gold", 1000);
  CloudSaveStore::Set("Gems", 1000);
  CloudSaveStore::Save();
  BuyItem* e = Entry(c.currency, c.stat, c.item, 50);
  Frame();
  // The first character of an empty string is its terminator, so this is false for item entries.
  if (*c.stat) e->BuyLevel();
  else e->AttemptPurchase();
  EXPECT_EQ(Saved("Gold"), 1000);
  EXPECT_EQ(Saved("Gems"), 1000);
  for (const char* counter : {"Almond", "Battery", "Radar"}) EXPECT_EQ(Saved(counter), 0) << counter;
  // The stat names are string views, so the key is joined in a std::string, whose temporary lives
  // until the call ends. An untouched stat reads as level 1, not 0.
  for (std::string_view stat : StatUpgradeSystem::kStatTypes) EXPECT_EQ(Saved((std::string(stat) + "_Level").c_str()), 1);
  // A bad entry is not a short balance, so neither store panel may open.
  EXPECT_FALSE(storeGold->activeSelf());
  EXPECT_FALSE(storeGems->activeSelf());
}

// The stat cases break one field at a time: a real stat with an unknown currency, then a real
// currency with an unknown stat.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RefusedTest,
    ::testing::Values(RefusedCase{"UpgradeInAnUnknownCurrency", "Silver", "Speed", ""},
                      RefusedCase{"UpgradeOfAnUnknownStat", "Gold", "Luck", ""},
                      RefusedCase{"ItemInAnUnknownCurrency", "Silver", "", "Battery"},
                      RefusedCase{"UnknownItemForGold", "Gold", "", "Flashlight"},
                      RefusedCase{"UnknownItemForGems", "Gems", "", "Flashlight"}),
    [](const auto& test) { return std::string(test.param.name); });

// The item "AlmondWater" is counted under the key "Almond". The first purchase uses up all 30
// gems, so the second is refused and opens the gems panel.
TEST_F(ShopTest, AnItemWaitsInItsCounterForTheNextLevel) {
  CloudSaveStore::Set("Gems", 30);
  BuyItem* almond = Entry("Gems", "", "AlmondWater", 30);
  almond->AttemptPurchase();
  EXPECT_EQ(Saved("Almond"), 1);
  EXPECT_EQ(Saved("Gems"), 0);
  almond->AttemptPurchase();
  EXPECT_EQ(Saved("Almond"), 1);
  EXPECT_TRUE(Log::Contains("Not enough gems to purchase the item."));
  EXPECT_TRUE(storeGems->activeSelf());
}

struct StatsRow {
  int level;
  float walk, run, crouch, stamina, recovery, radar, battery;
};

TEST_F(ShopTest, ThePlayerAppliesTheBoughtLevelsWhenALevelBegins) {
  // Recovery is a tenth of the stamina, as in 116 and 11.6. Speeds move in coarser steps: from
  // level 2 to 4 walking goes from 4 to 5 while crouching stays at 3.
  const StatsRow rows[] = {{2, 4, 6, 3, 105, 10.5f, 63, 105}, {4, 5, 7, 3, 116, 11.6f, 70, 116},
                           {10, 7, 9, 5, 150, 15, 90, 150}};
  for (const StatsRow& r : rows) {
    for (const char* v : {"Speed_Level", "Stamina_Level", "Radar_Level", "Battery_Level"}) CloudSaveStore::Set(v, r.level);
    GameObject* go = GameObject::Create("Player");
    // Switched off before the component is added; ApplyStats is called by hand, so no frame is
    // needed.
    go->SetActive(false);
    auto* p = go->AddComponent<PlayerController>();
    p->ApplyStats();
    EXPECT_FLOAT_EQ(p->walkSpeed, r.walk) << r.level;
    EXPECT_FLOAT_EQ(p->runSpeed, r.run) << r.level;
    EXPECT_FLOAT_EQ(p->crouchSpeed, r.crouch) << r.level;
    EXPECT_FLOAT_EQ(p->m_maxStamina, r.stamina) << r.level;
    EXPECT_FLOAT_EQ(p->m_staminaRecoverySpeed, r.recovery) << r.level;
    EXPECT_FLOAT_EQ(p->radarDuration, r.radar) << r.level;
    EXPECT_FLOAT_EQ(p->m_maxBattery, r.battery) << r.level;
  }
}

}  // namespace
