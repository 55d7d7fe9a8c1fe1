/*
 * Checks a static store of int, float and string preferences, kept in prefs.json as a type and a
 * value under each key. Setters and deletes change memory only, Save writes memory out, and Reload
 * drops it in favour of the file. Round trips therefore go set, Save, Reload, get; without the
 * Reload a test would just read back its own memory. Damaged files are copied aside under a
 * numbered name and replaced by what could be read.
 */
#include "engine/store/preference_store.h"

#include <bit>
#include <cmath>
#include <limits>

#include "tests/engine/store/store_test_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PreferenceStoreTest : public test::StoreTest {
 protected:
  PreferenceStoreTest() : StoreTest("prefs.json") {}
};

TEST_F(PreferenceStoreTest, AnotherTypeReplacesTheValue) {
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetString("a", "x");
  // A key holds one value of one type, so writing the string removed the int, and the getter for
  // the wrong type returns the caller's default.
  EXPECT_EQ(PreferenceStore::GetInt("a", 7), 7);
  EXPECT_EQ(PreferenceStore::GetString("a"), "x");

  PreferenceStore::SetFloat("a", 2.5f);
  EXPECT_EQ(PreferenceStore::GetString("a", "none"), "none");
  EXPECT_EQ(PreferenceStore::GetInt("a", -1), -1);
  EXPECT_EQ(PreferenceStore::GetFloat("a"), 2.5f);

  PreferenceStore::SetInt("a", 3);
  EXPECT_EQ(PreferenceStore::GetFloat("a", 9.0f), 9.0f) << "an int is not read back as a float";
  EXPECT_EQ(PreferenceStore::GetInt("a"), 3);

  ASSERT_TRUE(PreferenceStore::Save());
  // Of the four writes to this key only the last is saved; no trace of the earlier types remains.
  EXPECT_EQ(OnDisk(), json::parse(R"({"a": {"type": "int", "value": 3}})"));
}

TEST_F(PreferenceStoreTest, DefaultsForAbsentKeys) {
  EXPECT_EQ(PreferenceStore::GetInt("none"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("none", 5), 5);
  EXPECT_EQ(PreferenceStore::GetFloat("none"), 0.0f);
  EXPECT_EQ(PreferenceStore::GetString("none"), "");
  EXPECT_EQ(PreferenceStore::GetString("none", "fallback"), "fallback");
  // Asking with a default does not create the key.
  EXPECT_FALSE(PreferenceStore::HasKey("none"));
}

TEST_F(PreferenceStoreTest, ValuesReachDiskOnlyOnSave) {
  PreferenceStore::SetInt("LastLevel", 1);
  EXPECT_FALSE(fs::exists(File()));
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(OnDisk()["LastLevel"]["value"], 1);

  PreferenceStore::SetInt("LastLevel", 2);
  PreferenceStore::SetString("Other", "x");
  // Disk still shows 1 while memory holds 2, so a setter does not write through.
  EXPECT_EQ(OnDisk()["LastLevel"]["value"], 1);
  EXPECT_FALSE(OnDisk().contains("Other"));

  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("LastLevel"), 1) << "unsaved changes are gone after a reload";
  EXPECT_FALSE(PreferenceStore::HasKey("Other"));
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsExactly) {
  const int32_t ints[] = {0, -1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // Values that a decimal text form easily spoils: the sign of zero, the smallest and largest
  // magnitudes, and 16777217, which a float already rounds to 16777216. JSON has no number for
  // infinity or NaN, so these need a form of their own in the file.
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          16777217.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  // The text with a nul is built with its length of 12, because a plain literal would end at the
  // nul after four characters.
  const std::string texts[] = {"", "Level 1", "Ünïcødé ключ 鍵 ไทย 🎃", "quote \" backslash \\ newline \n tab \t",
                               std::string("nul \0 inside", 12), "\x01\x1f control"};
  for (size_t i = 0; i < std::size(ints); ++i) PreferenceStore::SetInt(Format("int {}", i), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) PreferenceStore::SetFloat(Format("float {}", i), floats[i]);
  for (size_t i = 0; i < std::size(texts); ++i) PreferenceStore::SetString(Format("text {}", i), texts[i]);
  PreferenceStore::SetString("ключ 🎃", "значение");
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Reload();

  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(PreferenceStore::GetInt(Format("int {}", i)), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) {
    // The unlikely default makes a lost key fail the comparison instead of passing as zero.
    float back = PreferenceStore::GetFloat(Format("float {}", i), 12345.0f);
    // NaN is unequal to itself and needs its own test. The others are compared by bits, since
    // -0.0f == 0.0f would hide a lost sign.
    if (std::isnan(floats[i])) EXPECT_TRUE(std::isnan(back)) << i;
    else EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i] << " came back " << back;
  }
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(PreferenceStore::GetString(Format("text {}", i)), texts[i]);
  EXPECT_EQ(PreferenceStore::GetString("ключ 🎃"), "значение");
  // Also shows that the special values are not mistaken for damage when read back.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0) << Warnings();
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllReachDiskOnSave) {
  PreferenceStore::SetInt("keep", 1);
  PreferenceStore::SetFloat("drop", 2.0f);
  PreferenceStore::SetString("also", "3");
  ASSERT_TRUE(PreferenceStore::Save());

  PreferenceStore::DeleteKey("drop");
  // Deleting an absent key has no effect.
  PreferenceStore::DeleteKey("never there");
  EXPECT_FALSE(PreferenceStore::HasKey("drop"));
  EXPECT_EQ(PreferenceStore::GetFloat("drop", -1.0f), -1.0f);
  EXPECT_TRUE(OnDisk().contains("drop"));
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Reload();
  EXPECT_FALSE(PreferenceStore::HasKey("drop"));
  EXPECT_TRUE(PreferenceStore::HasKey("keep"));
  EXPECT_TRUE(PreferenceStore::HasKey("also"));

  PreferenceStore::DeleteAll();
  EXPECT_FALSE(PreferenceStore::HasKey("keep"));
  // The two entries are keep and also, still on disk because DeleteAll, like DeleteKey, waits for
  // Save.
  EXPECT_EQ(OnDisk().size(), 2u);
  ASSERT_TRUE(PreferenceStore::Save());
  // Saving an empty store writes an empty object rather than removing the file.
  EXPECT_EQ(OnDisk(), json::object());
}

TEST_F(PreferenceStoreTest, AFileWrittenElsewhereIsReadOnReload) {
  // The int is exactly the lowest 32-bit value, so the range check has to include its lower end.
  test::WriteRaw(File(), R"({"Volume": {"type": "float", "value": 0.75},
                             "Lang": {"type": "string", "value": "中文"},
                             "Big": {"type": "int", "value": -2147483648}})");
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetFloat("Volume"), 0.75f);
  EXPECT_EQ(PreferenceStore::GetString("Lang"), "中文");
  EXPECT_EQ(PreferenceStore::GetInt("Big"), std::numeric_limits<int32_t>::min());
}

TEST_F(PreferenceStoreTest, DamagedFilesAreSetAsideAndDefaultsLoaded) {
  // The first entries do not parse or are not an object. The rest parse, but their one entry is
  // unusable: no type or value, an unknown type, a value of the wrong kind, or one out of range,
  // such as 2147483648, one above the int maximum, and 1e300, too large for a float.
  const std::string broken[] = {
      "",
      "{",
      R"({"a": {"type": "int", "value": 1})",
      R"({"a": {"type": "int", "va)",
      "[]",
      "42",
      "null",
      "\xff\xfe\x00garbage",
      R"({"a": 5})",
      R"({"a": {"value": 5}})",
      R"({"a": {"type": "int"}})",
      R"({"a": {"type": "int", "value": 2147483648}})",
      R"({"a": {"type": "int", "value": 1.5}})",
      R"({"a": {"type": "float", "value": 1e300}})",
      R"({"a": {"type": "float", "value": "fast"}})",
      R"({"a": {"type": "string", "value": 3}})",
      R"({"a": {"type": "bool", "value": true}})",
  };
  for (const std::string& bytes : broken) {
    SCOPED_TRACE(bytes);
    // Without an empty folder the copies from earlier cases would push the number past damaged-1.
    fs::remove_all(m_temp.Path());
    test::WriteRaw(File(), bytes);
    // Capture restarts here, so the single warning expected below belongs to this Reload.
    Log::ClearCapture();

    // Damage must end in a warning and defaults, never in an exception reaching the caller.
    EXPECT_NO_THROW(PreferenceStore::Reload());
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_EQ(PreferenceStore::GetInt("a", 7), 7);
    ASSERT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains(File().string())) << Warnings();
    EXPECT_EQ(test::ReadRaw(m_temp / "prefs.json.damaged-1"), bytes) << "the damaged bytes are kept";
    EXPECT_EQ(OnDisk(), json::object()) << "the damaged file is replaced by defaults";
  }
}

TEST_F(PreferenceStoreTest, DamagedEntriesDoNotCostTheGoodOnes) {
  test::WriteRaw(File(), R"({"good": {"type": "int", "value": 5}, "bad": {"type": "int", "value": "five"}})");
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("good"), 5);
  EXPECT_FALSE(PreferenceStore::HasKey("bad"));
  EXPECT_TRUE(Log::Contains("\"bad\"")) << Warnings();
  // The whole original is set aside even when just one entry is bad, so the text of the lost value
  // can still be recovered.
  EXPECT_TRUE(fs::exists(m_temp / "prefs.json.damaged-1"));
  EXPECT_EQ(OnDisk(), json::parse(R"({"good": {"type": "int", "value": 5}})"));
}

TEST_F(PreferenceStoreTest, AnEarlierDamagedCopyIsNotOverwritten) {
  // Number 1 is already taken, so the new copy must move on to 2, and the warning names the file
  // actually used.
  test::WriteRaw(m_temp / "prefs.json.damaged-1", "first damage");
  test::WriteRaw(File(), "second damage");
  PreferenceStore::Reload();
  EXPECT_EQ(test::ReadRaw(m_temp / "prefs.json.damaged-1"), "first damage");
  EXPECT_EQ(test::ReadRaw(m_temp / "prefs.json.damaged-2"), "second damage");
  EXPECT_TRUE(Log::Contains("prefs.json.damaged-2")) << Warnings();
}

TEST_F(PreferenceStoreTest, SaveReportsAFolderThatCannotBeWritten) {
  // A regular file stands where the parent folder would have to be, so plain/data cannot be
  // created and Save has to fail.
  test::WriteRaw(m_temp / "plain", "not a folder");
  DataFolders::SetUserDataFolder(m_temp / "plain/data");
  // Reload comes before SetInt because it discards unsaved values; the other way round, the 1
  // would be lost before Save is tried.
  PreferenceStore::Reload();
  PreferenceStore::SetInt("a", 1);
  EXPECT_FALSE(PreferenceStore::Save());
  EXPECT_GE(Log::Count(LogLevel::Error), 1);
  EXPECT_EQ(PreferenceStore::GetInt("a"), 1) << "the value stays in memory for a later save";
}

}  // namespace
}  // namespace engine
