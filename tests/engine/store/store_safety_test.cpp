// What both stores promise about their files when the files are damaged, huge or stuck.
#include <functional>

#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "tests/engine/store/store_test_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct StoreCase {
  const char* file;
  std::function<void()> read;    // whatever makes the store read its file
  std::function<void()> change;  // one change worth saving
  std::function<bool()> save;
};

const StoreCase kStores[] = {
    {"prefs.json", [] { PreferenceStore::Reload(); }, [] { PreferenceStore::SetInt("Volume", 3); },
     [] { return PreferenceStore::Save(); }},
    {"cloud.json", [] { CloudSaveStore::Load(); }, [] { CloudSaveStore::Set("Gems", 5); },
     [] { return CloudSaveStore::Save(); }},
};

class StoreSafetyTest : public test::StoreTest {};

// Every damaged-<n> name taken: the damaged file cannot be moved, so it must stay as it is.
TEST_F(StoreSafetyTest, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  for (const StoreCase& c : kStores) {
    SCOPED_TRACE(c.file);
    fs::remove_all(m_temp.Path());
    const std::string garbage = "\x01 not a store";
    test::WriteRaw(m_temp / c.file, garbage);
    for (int n = 1; n <= 1000; ++n) test::WriteRaw(m_temp / Format("{}.damaged-{}", c.file, n), "older damage");
    StoreReset(m_temp.Path());
    Log::ClearCapture();

    c.read();
    c.change();
    EXPECT_FALSE(c.save());
    EXPECT_EQ(test::ReadRaw(m_temp / c.file), garbage);
    EXPECT_TRUE(Log::Contains("could not be kept aside"));

    // Once there is room the damaged bytes are kept aside and the save goes through.
    fs::remove(m_temp / Format("{}.damaged-7", c.file));
    EXPECT_TRUE(c.save());
    EXPECT_EQ(test::ReadRaw(m_temp / Format("{}.damaged-7", c.file)), garbage);
    EXPECT_NE(test::ReadRaw(m_temp / c.file), garbage);
  }
}

TEST_F(StoreSafetyTest, AFileFarLargerThanAnyStoreIsSetAsideUnread) {
  for (const StoreCase& c : kStores) {
    SCOPED_TRACE(c.file);
    fs::remove_all(m_temp.Path());
    // Valid JSON, so only its size gives it away.
    std::string huge = "{\"pad\": \"" + std::string(2 << 20, 'x') + "\"}";
    test::WriteRaw(m_temp / c.file, huge);
    Log::ClearCapture();
    StoreReset(m_temp.Path());

    c.read();
    EXPECT_TRUE(Log::Contains("larger than")) << Warnings();
    EXPECT_EQ(fs::file_size(m_temp / Format("{}.damaged-1", c.file)), huge.size());
    EXPECT_LT(fs::file_size(m_temp / c.file), 4096u) << "defaults in its place";
  }
}

TEST_F(StoreSafetyTest, SavedFilesAreCompact) {
  for (int i = 0; i < 200; ++i) PreferenceStore::SetInt(Format("Hint{}", i), i);
  CloudSaveStore::Set("Gold", 12);
  ASSERT_TRUE(PreferenceStore::Save());
  ASSERT_TRUE(CloudSaveStore::Save());
  for (const char* file : {"prefs.json", "cloud.json"}) {
    SCOPED_TRACE(file);
    std::string text = test::ReadRaw(m_temp / file);
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
    EXPECT_EQ(text.find("  "), std::string::npos) << "no indentation";
  }
}

}  // namespace
}  // namespace engine
