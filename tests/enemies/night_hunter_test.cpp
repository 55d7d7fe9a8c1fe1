// The night hunter: hunts at night, gone by day or while the player is dying, and its touch kills.
#include "engine/render/sky_time_of_day.h"
#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

class NightHunterTest : public MonsterFixture {
 protected:
  void Build(float hour, engine::Vec3 at = {6, 0, 6}) {
    // The override names the Sky object, so the hunter reads the same clock that the tests later
    // change through SetHour.
    LoadHall({26, 0, 20}, Json::array({
        {{"name", "Sky"}, {"components", Json::array({{{"type", "SkyTimeOfDay"}, {"hour", hour}}})}},
        {{"template", "templates/enemies/night_hunter.json"}, {"position", {at.x, at.y, at.z}},
         {"overrides", {{"EnemyAI.dayNightManager", "Sky"}}}}}));
    hunter = Object("NightHunter")->GetComponent<EnemyAI>();
    sky = Object("Sky")->GetComponent<engine::SkyTimeOfDay>();
    // One frame lets the hunter react to the hour before a test looks at it.
    Frames(1);
  }
  // Shown and Hidden are not opposites: each needs the renderers, the collider and the agent to
  // agree, so a hunter that is only half switched fails both.
  bool Shown() const {
    for (auto* r : hunter->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      if (!r->enabled()) return false;
    return hunter->GetComponent<engine::Collider>()->enabled() && hunter->agent.Get()->enabled();
  }
  bool Hidden() const {
    for (auto* r : hunter->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      if (r->enabled()) return false;
    return !hunter->GetComponent<engine::Collider>()->enabled() && !hunter->agent.Get()->enabled();
  }
  EnemyAI* hunter = nullptr;
  engine::SkyTimeOfDay* sky = nullptr;
};

TEST_F(NightHunterTest, AtNightItWalksAtThePlayerAndByDayItIsGone) {
  Build(23);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(engine::Log::Contains("Enabling enemy..."));
  EXPECT_TRUE(engine::Log::Contains("Player locked by dying: False"));
  const float before = engine::Distance(hunter->transform().position(), player->transform().position());
  Seconds(1);
  // It starts about 24.4 m away and must gain more than 2 m in one second, so slow drifting does
  // not pass.
  EXPECT_LT(engine::Distance(hunter->transform().position(), player->transform().position()), before - 2);

  sky->SetHour(12);
  Frames(1);
  EXPECT_TRUE(Hidden());
  EXPECT_TRUE(engine::Log::Contains("Disabling enemy..."));
  sky->SetHour(2);
  Frames(1);
  EXPECT_TRUE(Shown()) << "night again";
  // The hour is still 2, so the dying flag alone has to hide it.
  player->lockedByDying = true;
  Frames(1);
  EXPECT_TRUE(Hidden()) << "while the player is dying";
  EXPECT_TRUE(engine::Log::Contains("Player locked by dying: True"));
}

TEST_F(NightHunterTest, ItsTouchIsTheJumpScareDeath) {
  // The player stands at (26, 0, 20), so the hunter starts 2 m away and has 1.5 s to reach him.
  Build(23, {24, 0, 20});
  Seconds(1.5f);
  EXPECT_TRUE(player->lockedByDying);
  EXPECT_TRUE(Active("JumpscareVideo"));
}

TEST_F(NightHunterTest, ByDayItCanBeWalkedThrough) {
  // Same place and same wait as the touch test; only the hour differs, so daylight is what spares
  // the player.
  Build(12, {24, 0, 20});
  Seconds(1.5f);
  EXPECT_FALSE(player->lockedByDying);
}

}  // namespace
}  // namespace murk::testing
