/*
 * Checks TriggerEvents by calling OnTriggerEnter and LoadState directly, with no physics step, and
 * counting how often its two events are raised.
 */
#include "atmosphere/trigger_events.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_components.h"
#include "engine/scene/world.h"

namespace {

class TriggerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->tag = "Player";
    body = player->AddComponent<engine::BoxCollider>();
    crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    events = engine::GameObject::Create("Volume")->AddComponent<TriggerEvents>();
    events->interactEvent.AddListener([this] { ++raised; });
    events->OnSaveEvent.AddListener([this] { ++saved; });
  }
  // The listeners capture the fixture, so the world is emptied while the counters still exist.
  void TearDown() override { engine::World::Get().Reset(); }

  engine::BoxCollider* body = nullptr;
  engine::BoxCollider* crate = nullptr;
  TriggerEvents* events = nullptr;
  int raised = 0, saved = 0;
};

TEST_F(TriggerEventsTest, FiresOnceForThePlayerOnly) {
  // The crate goes first: had it used up the single firing, the player's entry below would raise
  // nothing.
  events->OnTriggerEnter(crate);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(events->activated);
  events->OnTriggerEnter(body);
  events->OnTriggerEnter(body);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(events->activated);
}

TEST_F(TriggerEventsTest, LoadStateReplaysOnlyAFiredVolume) {
  events->LoadState();
  EXPECT_EQ(saved, 0);
  events->OnTriggerEnter(body);
  events->LoadState();
  EXPECT_EQ(saved, 1);
  // The replay goes through OnSaveEvent alone: raised stays at the 1 from the entry.
  EXPECT_EQ(raised, 1);
}

}  // namespace
