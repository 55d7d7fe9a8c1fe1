#pragma once
// The game's systems over fresh stores: both stores in a temporary folder, an empty world and a
// clock at zero before each test, and nothing of either left for the next one.
#include <cmath>
#include <cstdint>

#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "engine/time/time.h"
#include "tests/engine/store/store_test_fixture.h"

namespace murk::testing {

class WorldStoreTest : public engine::test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::World::Get().Reset();
    engine::Time::Reset();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Time::Reset();
    StoreTest::TearDown();
  }

  static void Frames(int n, float step = 1 / 60.f) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(step);
  }
  // Frames of step each, as many as make up the seconds (rounded).
  static void RunFor(double seconds, float step = 1 / 60.f) { Frames(static_cast<int>(std::lround(seconds / step)), step); }
  // What a later run reads from the device copy.
  static int32_t Saved(const char* name) {
    engine::CloudSaveStore::ResetToDefaults();
    engine::CloudSaveStore::Load();
    return engine::CloudSaveStore::Get(name);
  }
};

}  // namespace murk::testing
