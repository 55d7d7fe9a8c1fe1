// Interaction points: claimed once, walked to, acted at with start, middle and end, broken by sight.
#include "tests/enemies/stalker_fixture.h"

#include "enemies/enemy_interact_point.h"

namespace murk::testing {
namespace {

using engine::Vec3;

// Runs a stalker and one interaction point through a simulated hall and checks what each step
// leaves behind. Build writes the scene as JSON, loads it and caches the point and the hand prop;
// a test then waits with UntilActing and reads the flags, the animator's number and the marker
// objects as the clock moves on. Build has to come first, since both cached pointers are null
// until then, and each further Build loads the hall anew and refreshes them.
class InteractPointTest : public MonsterFixture {
 protected:
  // A point 1.2 m beside a stalker (the upward cast meets the ceiling before anything farther) that faces away from the player; markers show which events fired.
  void Build(const Json& pointFields, const Json& stalkerFields = Json::object()) {
    Json fields = {{"walkSpeed", 3}, {"m_useEnemyInteractPoints", true}, {"m_radiusToFindInteractObjects", 6}};
    // The caller's fields go in last, so they win over the three defaults: a walkSpeed of 0
    // replaces the 3.
    fields.update(stalkerFields);
    // Both waits count from the start of the action, not one after the other: the middle shows by
    // 1.02 s and the end by 2.52 s, not at 1 + 2.5 = 3.5 s.
    Json point = {{"type", "EnemyInteractPoint"}, {"m_enemyStartActionPoint", "PointStart"}, {"m_enemyHandItemId", 0},
                  {"m_enemyAnimatorActionId", 3}, {"m_waitTimeToMidleEvent", 1}, {"m_waitTimeToEndEvent", 2.5},
                  {"EnemyStartEvent", Json::array({{{"target", "Started"}, {"call", "GameObject.SetActive"}, {"arg", true}}})},
                  {"EnemyMidleEvent", Json::array({{{"target", "Middle"}, {"call", "GameObject.SetActive"}, {"arg", true}}})},
                  {"EnemyEndEvent", Json::array({{{"target", "Ended"}, {"call", "GameObject.SetActive"}, {"arg", true}}})}};
    point.update(pointFields);
    // The start point is a child 1 m below and 1 m behind the point, so from (7.2, 1, 6) it lands
    // on the floor at (7.2, 0, 5), where the first test expects the stalker.
    LoadHall({6, 0, 22}, Json::array({
        StalkerAt({6, 0, 6}, 180, fields),
        {{"name", "Point"}, {"tag", "Interact"}, {"position", {7.2, 1, 6}},
         {"components", Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.5}}, point})},
         {"children", Json::array({{{"name", "PointStart"}, {"position", {0, -1, -1}}, {"rotation", {0, 90, 0}}}})}},
        {{"name", "Started"}, {"active", false}}, {{"name", "Middle"}, {"active", false}}, {{"name", "Ended"}, {"active", false}}}));
    point_ = Object("Point")->GetComponent<EnemyInteractPoint>();
    prop = Object("HandProp");
  }
  // Gives the seconds waited; callers read a negative result as the limit running out.
  float UntilActing(float limit = 8) { return SecondsUntil([&] { return stalker->m_enemyUsingPoint; }, limit); }
  EnemyInteractPoint* point_ = nullptr;
  engine::GameObject* prop = nullptr;
};

TEST_F(InteractPointTest, ClaimWalkActMiddleAndEndInOrder) {
  Build(Json::object());
  ASSERT_GE(UntilActing(), 0);
  EXPECT_TRUE(point_->m_alreadyUsed);
  EXPECT_TRUE(point_->m_used);
  EXPECT_EQ(point_->m_enemyAI.Get(), stalker);
  EXPECT_LT(engine::Distance(stalker->transform().position(), {7.2f, 0, 5}), 0.01f) << "placed at the start point";
  EXPECT_FALSE(stalker->agent.Get()->enabled());
  EXPECT_EQ(stalker->animator.Get()->GetInteger("ActionId"), 3);
  EXPECT_TRUE(Active("Started"));
  EXPECT_FALSE(prop->activeSelf());
  Seconds(1.02f);
  EXPECT_TRUE(Active("Middle"));
  EXPECT_TRUE(prop->activeSelf()) << "the prop shows half-way";
  EXPECT_FALSE(Active("Ended"));
  // 1.02 + 1.5 = 2.52 s, just past the end event's 2.5.
  Seconds(1.5f);
  EXPECT_TRUE(Active("Ended"));
  EXPECT_FALSE(prop->activeSelf());
  EXPECT_FALSE(stalker->m_enemyUsingPoint);
  EXPECT_EQ(stalker->m_interactPoint.Get(), nullptr);
  EXPECT_TRUE(stalker->agent.Get()->enabled());
  EXPECT_EQ(stalker->animator.Get()->GetInteger("ActionId"), 0);
  EXPECT_FALSE(point_->m_used) << "free again";
  // m_used is false again here, so it is not that flag that keeps the stalker from a second claim.
  Seconds(3);
  EXPECT_FALSE(stalker->m_enemyUsingPoint) << "a point is claimed once per scene";
}

TEST_F(InteractPointTest, AOnceOnlyPointStaysUsedAndAnUnknownPropIsSkipped) {
  // Prop 5 is not there to show, yet the action must still run to its end event.
  Build({{"m_usingOnceTime", true}, {"m_enemyHandItemId", 5}});
  ASSERT_GE(UntilActing(), 0);
  Seconds(2.6f);
  EXPECT_TRUE(Active("Ended"));
  EXPECT_TRUE(point_->m_used);
  EXPECT_TRUE(engine::Log::Contains("has no hand prop 5"));
}

TEST_F(InteractPointTest, SightOrASummonBreaksTheActionWithoutItsEnd) {
  Build(Json::object());
  ASSERT_GE(UntilActing(), 0);
  stalker->CallEnemy({20, 0, 20});
  EXPECT_FALSE(stalker->m_enemyUsingPoint);
  EXPECT_TRUE(stalker->agent.Get()->enabled());
  EXPECT_EQ(stalker->animator.Get()->GetInteger("ActionId"), 0);
  EXPECT_TRUE(stalker->searchPlayer);
  EXPECT_FLOAT_EQ(stalker->LastSawPoint().x, 20);
  // Three seconds pass both the 1 s and the 2.5 s mark, so a timer left running would show its
  // marker.
  Seconds(3);
  EXPECT_FALSE(Active("Ended")) << "the end event is not fired";
  EXPECT_FALSE(Active("Middle")) << "the pending middle step was stopped";
  EXPECT_FALSE(point_->m_used);
}

struct SearchCase {
  const char* what;
  Vec3 summonedTo;
  bool useIfSearch, taken;
};

TEST_F(InteractPointTest, ASearchingStalkerTakesOnlySearchPointsNearItsSpot) {
  // The 15 m run from the start point at z 5, limit included: z 20 is 15 m off and taken, z 20.5
  // is 15.5 m off and refused. From the point itself, at z 6, both would be within reach.
  const SearchCase cases[] = {
      {"search point 15 m from the spot", {7.2f, 0, 20}, true, true},
      {"search point farther than 15 m", {7.2f, 0, 20.5f}, true, false},
      {"a plain point while searching", {7.2f, 0, 8}, false, false},
  };
  for (const SearchCase& c : cases) {
    // Only the claim is checked, through m_alreadyUsed, so no walk to the point is needed.
    Build({{"m_useIfSearch", c.useIfSearch}}, {{"walkSpeed", 0}});
    stalker->CallEnemy(c.summonedTo);
    Seconds(1);
    EXPECT_EQ(point_->m_alreadyUsed, c.taken) << c.what;
    if (c.taken) {
      EXPECT_FALSE(stalker->searchPlayer) << c.what << ": the search ends";
    }
  }
}

}  // namespace
}  // namespace murk::testing
