/*
 * Checks that StoreReset points both static stores at another folder: values from the first folder
 * are gone from memory, a new preference lands in the second, and going back finds the first
 * folder's saved files again.
 */
#include "engine/store/store_reset.h"

#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "tests/engine/store/store_test_fixture.h"

namespace engine {
namespace {

using StoreResetTest = test::StoreTest;

TEST_F(StoreResetTest, BothStoresFollowTheNewFolder) {
  PreferenceStore::SetString("LastLevel", "Level 1");
  CloudSaveStore::Set("Gold", 5);
  ASSERT_TRUE(PreferenceStore::Save());
  ASSERT_TRUE(CloudSaveStore::Save());

  test::TempFolder other;
  StoreReset(other.Path());
  EXPECT_FALSE(PreferenceStore::HasKey("LastLevel"));
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 0);
  PreferenceStore::SetInt("Elsewhere", 1);
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_TRUE(std::filesystem::exists(other / "prefs.json"));

  StoreReset(m_temp.Path());
  EXPECT_EQ(PreferenceStore::GetString("LastLevel"), "Level 1");
  EXPECT_FALSE(PreferenceStore::HasKey("Elsewhere"));
  // The cloud store is loaded explicitly, while the preference read above needed no Load call.
  ASSERT_TRUE(CloudSaveStore::Load());
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 5);
}

}  // namespace
}  // namespace engine
