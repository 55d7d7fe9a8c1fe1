// The offer wall through the advertising front: shown when available, credits as gold with
// their text checked.
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/random.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "services/ads_system_varrel.h"
#include "tests/world_store_fixture.h"

using engine::CloudSaveStore;
using engine::Log;

namespace {

// Creates a front and gives it one frame to start before each test uses its offer wall.
class OfferWallTest : public murk::testing::WorldStoreTest {
 protected:
  void SetUp() override {
    WorldStoreTest::SetUp();
    engine::Random::InitState(3);
    ads = engine::GameObject::Create("Ads")->AddComponent<ADS_System_Varrel>();
    Frames(1);
  }
  ADS_System_Varrel* ads = nullptr;
};

TEST_F(OfferWallTest, OpensWhenAvailableAndSaysSoWhenNot) {
  ads->OnShow_Offerwall();
  EXPECT_TRUE(ads->Offers()->showing);
  EXPECT_TRUE(Log::Contains("Offer wall opened"));
  // The wall counts as showing until the next frame, so the flag is checked on both sides of it.
  Frames(1);
  EXPECT_FALSE(ads->Offers()->showing);
  ads->Offers()->available = false;
  ads->OnShow_Offerwall();
  EXPECT_TRUE(Log::Contains("The offer wall is not available"));
}

// Credits arrive as text. The whole string must be a number, so "7 " is refused for its trailing
// space. 2147483647 on top of 100 stops at INT32_MAX instead of wrapping, and numbers too long for
// 64 bits are still sorted by sign into negative or overflow.
TEST_F(OfferWallTest, CreditsBecomeGoldOnlyWhenTheyAreAWholeNumberInRange) {
  struct Case { const char* credits; int32_t goldBefore; int32_t goldAfter; const char* logged; };
  for (const Case& c : {Case{"50", 10, 60, "50 credits"}, Case{"0", 10, 10, "0 credits"},
                        Case{"12.5", 10, 10, "not a whole number"}, Case{"abc", 10, 10, "not a whole number"},
                        Case{"", 10, 10, "not a whole number"}, Case{"7 ", 10, 10, "not a whole number"},
                        Case{"-5", 10, 10, "negative"}, Case{"-99999999999999999999", 10, 10, "negative"},
                        Case{"2147483647", 100, INT32_MAX, "overflow"}, Case{"99999999999999999999", 0, INT32_MAX, "overflow"}}) {
    // Cleared for each row, or a message from an earlier row could satisfy the check.
    Log::ClearCapture();
    CloudSaveStore::Set("Gold", c.goldBefore);
    ads->Offers()->Complete(c.credits);
    EXPECT_EQ(CloudSaveStore::Get("Gold"), c.goldAfter) << c.credits;
    EXPECT_TRUE(Log::Contains(c.logged)) << c.credits;
  }
  CloudSaveStore::Set("Gold", 0);
  ads->Offers()->Complete("25");
  // Loads the store again without saving first, so the 25 survives only if Complete saved it.
  CloudSaveStore::Load();
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 25) << "saved with the credit";
}

}  // namespace
