/*
 * Checks the store that keeps a fixed set of named 32-bit integers in a JSON file. Tests put raw
 * bytes in the file or call Set, then compare what Get returns with what is on disk after Save or
 * Load. The store is static, so values live on between calls, and ResetToDefaults is used to drop
 * them and make the next use read the file again. The rules covered are limits on values, merging
 * unsaved writes with the file, and recovery from damaged files.
 */
#include "engine/store/cloud_save_store.h"

#include <limits>
#include <utility>

#include "tests/engine/store/store_test_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CloudSaveStoreTest : public test::StoreTest {
 protected:
  // The name given here is the file that File() and OnDisk() refer to.
  CloudSaveStoreTest() : StoreTest("cloud.json") {}
};

TEST_F(CloudSaveStoreTest, TheVariableSetWithItsDefaultsInOrder) {
  // Names, order and defaults are all compared, so adding, moving or renaming a variable in the
  // store means changing this table. The "_Level" variables start at 1, the rest at 0.
  const std::pair<const char*, int32_t> expected[] = {
      {"Gems", 0},          {"Gold", 0},          {"Almond", 0},        {"Battery", 0},       {"Radar", 0},
      {"Antenna", 0},       {"Banana", 0},        {"Moth", 0},          {"SumItem", 0},       {"BagSize_Level", 1},
      {"Radar_Level", 1},   {"Stealth_Level", 1}, {"Battery_Level", 1}, {"Stamina_Level", 1}, {"Speed_Level", 1},
      {"Level0", 0},        {"Level1", 0},        {"Level2", 0},        {"LevelFun", 0},      {"Poolrooms", 0},
      {"LastLevel", 0},     {"TheEnd", 0},        {"Level94", 0},       {"Kitty", 0},         {"LevelRun", 0},
      {"DarkPoolrooms", 0},
  };
  std::vector<std::string> names = CloudSaveStore::Names();
  ASSERT_EQ(names.size(), std::size(expected));
  ASSERT_TRUE(CloudSaveStore::Load()) << "a missing file is a first run, not damage";
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], expected[i].first);
    EXPECT_TRUE(CloudSaveStore::Has(expected[i].first));
    EXPECT_EQ(CloudSaveStore::Get(expected[i].first), expected[i].second) << expected[i].first;
  }
  // Comparing two conditions checks both directions: Gems and Gold must be currency, and nothing
  // else may be.
  for (const CloudVariable& v : CloudSaveStore::Variables())
    EXPECT_EQ(v.kind == CloudVariableKind::Currency, v.name == "Gems" || v.name == "Gold") << v.name;
  EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(CloudSaveStoreTest, CurrencyNeverGoesBelowZero) {
  struct Case { const char* name; int32_t set, expected; } cases[] = {
      {"Gold", -5, 0},
      {"Gems", std::numeric_limits<int32_t>::min(), 0},
      {"Gold", 250, 250},
      {"Almond", -3, -3},  // a plain integer may be negative
  };
  for (const auto& c : cases) {
    CloudSaveStore::Set(c.name, c.set);
    EXPECT_EQ(CloudSaveStore::Get(c.name), c.expected) << c.name << " set to " << c.set;
  }
}

TEST_F(CloudSaveStoreTest, UnknownVariablesAreLoggedAndIgnored) {
  EXPECT_FALSE(CloudSaveStore::Has("Diamonds"));
  EXPECT_FALSE(CloudSaveStore::Has("gold")) << "names are exact";
  CloudSaveStore::Set("Diamonds", 5);
  EXPECT_EQ(CloudSaveStore::Get("Diamonds"), 0);
  // One error comes from Set and one from Get. The two Has calls ask without logging.
  EXPECT_EQ(Log::Count(LogLevel::Error), 2);
  EXPECT_TRUE(Log::Contains("Diamonds"));
  ASSERT_TRUE(CloudSaveStore::Save());
  EXPECT_FALSE(OnDisk().contains("Diamonds"));
}

TEST_F(CloudSaveStoreTest, SaveAndLoadRoundTrip) {
  // The extremes of int32 go through JSON and back. Gold takes the maximum because a currency
  // cannot hold the minimum, which goes to Almond.
  CloudSaveStore::Set("Gold", std::numeric_limits<int32_t>::max());
  CloudSaveStore::Set("Almond", std::numeric_limits<int32_t>::min());
  CloudSaveStore::Set("Speed_Level", 4);
  CloudSaveStore::Set("Level94", 1);
  ASSERT_TRUE(CloudSaveStore::Save());
  // Save writes every variable, not just the four that were set.
  EXPECT_EQ(OnDisk().size(), CloudSaveStore::Names().size());

  // Without this the values would still be in memory, and the checks below would pass even if
  // nothing had been read.
  CloudSaveStore::ResetToDefaults();
  ASSERT_TRUE(CloudSaveStore::Load());
  EXPECT_EQ(CloudSaveStore::Get("Gold"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(CloudSaveStore::Get("Almond"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(CloudSaveStore::Get("Speed_Level"), 4);
  EXPECT_EQ(CloudSaveStore::Get("Level94"), 1);
  EXPECT_EQ(CloudSaveStore::Get("Radar_Level"), 1);
}

// Nothing reads a default in place of a stored value, whether or not anything called Load.
TEST_F(CloudSaveStoreTest, TheDeviceCopyIsReadOnFirstUse) {
  test::WriteRaw(File(), R"({"Gold": 10, "Battery": 7})");
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 10);
  EXPECT_EQ(CloudSaveStore::Get("Stealth_Level"), 1) << "absent from the file: default";
  // Puts the store back to its state before first use, so the Get inside the next line has to
  // fetch 7 from the file; starting from the default would save 1 instead of 8.
  CloudSaveStore::ResetToDefaults();
  CloudSaveStore::Set("Battery", CloudSaveStore::Get("Battery") + 1);  // a reward before any Load
  ASSERT_TRUE(CloudSaveStore::Save());
  EXPECT_EQ(OnDisk()["Battery"], 8);
  EXPECT_EQ(OnDisk()["Gold"], 10);
}

TEST_F(CloudSaveStoreTest, LoadReadsTheFileAgainButKeepsUnsavedWrites) {
  test::WriteRaw(File(), R"({"Gold": 10, "Gems": 1})");
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 10);
  test::WriteRaw(File(), R"({"Gold": 20, "Gems": 2})");  // the cloud brought newer values
  // Gems now has a write that is not on disk, while Gold has only been read. Load may replace Gold
  // with 20 but must keep 99 for Gems.
  CloudSaveStore::Set("Gems", 99);
  ASSERT_TRUE(CloudSaveStore::Load());
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 20);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 99) << "not saved yet, so not lost";
  // After this save Gems no longer counts as unsaved, so the 3 written next wins over the 99 in
  // memory.
  ASSERT_TRUE(CloudSaveStore::Save());
  test::WriteRaw(File(), R"({"Gold": 20, "Gems": 3})");
  ASSERT_TRUE(CloudSaveStore::Load());
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 3) << "saved, so the file's value holds";
}

// A run that saves before any load (a level started directly) must not wipe the device copy.
TEST_F(CloudSaveStoreTest, SaveBeforeLoadKeepsTheUntouchedStoredValues) {
  test::WriteRaw(File(), R"({"Gold": 50, "Level1": 1, "Gems": 7})");
  // Nothing has read the file yet, so Save has to merge this one write with the stored values.
  CloudSaveStore::Set("Gems", 3);
  ASSERT_TRUE(CloudSaveStore::Save());
  EXPECT_EQ(OnDisk()["Gold"], 50);
  EXPECT_EQ(OnDisk()["Level1"], 1);
  EXPECT_EQ(OnDisk()["Gems"], 3) << "this run's write is the latest";
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 50);
}

TEST_F(CloudSaveStoreTest, DamagedFilesAreSetAsideAndDefaultsLoaded) {
  // The first five files are not a complete JSON object, so nothing is salvaged, not even the Gold
  // in a file that lacks just its closing brace. In the others one entry is bad and the rest
  // survive. 4294967296 is 2^32, which would wrap to 0 in 32 bits, and -2147483649 is one below
  // the minimum. A stored Gold of -5 counts as damage, although Set would turn it into 0.
  struct Case { std::string bytes; std::vector<std::pair<const char*, int32_t>> survivors; } cases[] = {
      {"", {}},
      {R"({"Gold": 12, "Gems": )", {}},
      {R"({"Gold": 12)", {}},
      {"[1, 2]", {}},
      {"\"Gold\"", {}},
      {R"({"Gold": 4294967296, "Level2": 1})", {{"Level2", 1}}},
      {R"({"Almond": -2147483649, "Level2": 1})", {{"Level2", 1}}},
      {R"({"Gold": -5, "Gems": 4})", {{"Gems", 4}}},
      {R"({"Gold": 1.5, "Gems": 4})", {{"Gems", 4}}},
      {R"({"Gold": "12", "Gems": 4})", {{"Gems", 4}}},
      {R"({"Gold": null, "Gems": 4})", {{"Gems", 4}}},
      {R"({"Diamonds": 3, "Gems": 4})", {{"Gems", 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Clears the set-aside file of the previous case, so that each case finds its own under the
    // suffix 1.
    fs::remove_all(m_temp.Path());
    test::WriteRaw(File(), c.bytes);
    CloudSaveStore::ResetToDefaults();
    // The count of one warning below is per case, so earlier messages must go.
    Log::ClearCapture();

    // False reports the damage, but the store is usable afterwards: surviving values and defaults
    // are in place.
    EXPECT_FALSE(CloudSaveStore::Load());
    ASSERT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains(File().string())) << Warnings();
    EXPECT_EQ(test::ReadRaw(m_temp / "cloud.json.damaged-1"), c.bytes) << "the damaged bytes are kept";

    // No Save was called, so this content was written by Load itself.
    json expected = OnDisk();  // rewritten: every variable, defaults where damaged
    ASSERT_EQ(expected.size(), CloudSaveStore::Names().size());
    for (const CloudVariable& v : CloudSaveStore::Variables()) {
      int32_t want = v.defaultValue;
      for (const auto& [name, value] : c.survivors)
        if (v.name == name) want = value;
      EXPECT_EQ(CloudSaveStore::Get(v.name), want) << v.name;
      EXPECT_EQ(expected[std::string(v.name)], want) << v.name;
    }
    EXPECT_TRUE(CloudSaveStore::Load()) << "the replacement file is clean";
  }
}

}  // namespace
}  // namespace engine
