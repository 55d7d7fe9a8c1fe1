/*
 * Drives an automatic door by placing a player and a monster in and out of its two trigger volumes
 * and reading the door's state, its animation and its panels. The volumes report who enters and
 * leaves; the door turns that into state 0 for shut, 1 for opened from side A and 2 for opened
 * from side B. A lock, a jam or missing power keeps the volumes switched off, so nobody is noticed
 * until these holds are gone. Tests call LoadDoor first, since it fills the pointers they share.
 */
#include "play/automatic_door.h"

#include "core/tags.h"
#include "engine/physics/character_controller.h"
#include "play/door_trigger.h"
#include "tests/play/props_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace murk::testing {
namespace {

using engine::Vec3;

// The door stands at (18, 0, 6) across z: side A's volume is north of it (z < 6), side B's south.
constexpr Vec3 kDoorAt{18, 0, 6};
// The second spot on side A lets two actors share that volume without standing on each other. The
// away spots lie outside both volumes and apart from one another.
constexpr Vec3 kSideA{18, 1.05f, 4.0f}, kSideA2{18.6f, 1.05f, 3.4f}, kSideB{18, 1.05f, 8.0f};
constexpr Vec3 kAwayP{4, 1.05f, 9.0f}, kAwayM{8, 1.05f, 9.0f};

class AutomaticDoorTest : public PropsFixture {
 protected:
  // Overrides are keyed as "Component.field" and applied to the placed door, so a test can load it
  // locked, jammed or unpowered.
  void LoadDoor(const Json& overrides = Json()) {
    LoadWith(Json::array({Placed("automatic_door", "Door", kDoorAt, 0, overrides)}), kAwayP);
    door = Object("Door")->GetComponent<AutomaticDoor>();
    anim = door->m_doorAnimation.Get();
    triggers = Object("Triggers");
    // The monster is moved clear of the door as well, so both volumes begin empty.
    Put(monster, kAwayM);
    // A failed ASSERT returns from this helper alone; the calling test would carry on.
    ASSERT_NE(anim, nullptr);
  }
  // The left panel's local x: -0.4 when shut and -1.18 when open, a slide of 0.78.
  float PanelL() const { return Object("PanelL")->transform().localPosition().x; }
  AutomaticDoor* door = nullptr;
  engine::AnimationPlayer* anim = nullptr;
  engine::GameObject* triggers = nullptr;
};

// The door opens from the side first entered and closes only once neither volume has anyone in it.
TEST_F(AutomaticDoorTest, ActorsOnBothSidesKeepItOpenUntilBothVolumesAreEmpty) {
  LoadDoor();
  EXPECT_TRUE(triggers->activeSelf());
  Put(playerObject, kSideA);
  EXPECT_EQ(door->m_state, 1);
  EXPECT_TRUE(anim->IsPlaying("OpenA"));
  Put(monster, kSideB);
  EXPECT_EQ(door->m_state, 1) << "already open: the second side changes nothing";
  Put(playerObject, kAwayP);
  EXPECT_EQ(door->m_state, 1) << "the monster still stands in B";
  Seconds(1);
  EXPECT_NEAR(PanelL(), -1.18f, 1e-4) << "the panels slid apart";
  Put(monster, kAwayM);
  EXPECT_EQ(door->m_state, 0);
  // The closing clip follows the state the door was opened in, not the side last left: the monster
  // leaves B, yet the door plays CloseA because it opened from A.
  EXPECT_TRUE(anim->IsPlaying("CloseA")) << "closes the way it opened";
  Seconds(1);
  EXPECT_NEAR(PanelL(), -0.4f, 1e-4);
  // A monster from the other side opens it from B.
  Put(monster, kSideB);
  EXPECT_EQ(door->m_state, 2);
  EXPECT_TRUE(anim->IsPlaying("OpenB"));
  Put(monster, kAwayM);
  EXPECT_EQ(door->m_state, 0);
  EXPECT_TRUE(anim->IsPlaying("CloseB"));
}

// The volume counts its actors rather than keeping a plain flag: two go in, one leaves, one
// remains, and the door is told to close when the count reaches zero.
TEST_F(AutomaticDoorTest, TwoActorsInOneVolumeOneLeavingKeepsItOpen) {
  LoadDoor();
  Put(playerObject, kSideA);
  Put(monster, kSideA2);
  DoorTrigger* a = door->m_triggerA.Get();
  EXPECT_EQ(a->ActorCount(), 2);
  Put(monster, kAwayM);
  EXPECT_TRUE(a->m_actorOnTrigger);
  EXPECT_EQ(door->m_state, 1);
  Put(playerObject, kAwayP);
  EXPECT_EQ(door->m_state, 0);
}

// A player who hides inside a volume loses his tag and capsule there; the volume still counts him out.
TEST_F(AutomaticDoorTest, AHidingPlayerInsideAVolumeDoesNotKeepItOpen) {
  LoadDoor();
  Put(playerObject, kSideA);
  ASSERT_EQ(door->m_state, 1);
  // Hiding takes away the two things by which the volume could know him, without moving him out.
  // The frames that follow give the volume time to notice.
  playerObject->tag = Tags::Untagged;
  playerObject->GetComponent<engine::CharacterController>()->SetEnabled(false);
  Frames(2);
  EXPECT_FALSE(Live(door->m_triggerA).m_actorOnTrigger);
  EXPECT_EQ(door->m_state, 0);
}

TEST_F(AutomaticDoorTest, ALockedDoorOpensToNoOneUntilUnlockedAndThenWorksUnjammed) {
  LoadDoor({{"AutomaticDoor.m_locked", true}, {"AutomaticDoor.m_jamned", true}, {"AutomaticDoor.m_keyId", 7}});
  // A locked door has its volumes off, so the two actors placed next are not reported at all.
  EXPECT_FALSE(triggers->activeSelf());
  Put(playerObject, kSideA);
  Put(monster, kSideB);
  EXPECT_EQ(door->m_state, 0);
  // Skips the volumes and calls the door directly, which shows that the door checks its lock
  // itself too.
  door->ActorEnterOnTrigger(0);  // even told directly
  EXPECT_EQ(door->m_state, 0);
  EXPECT_FALSE(anim->IsPlaying());
  door->Unlock();
  // The waits of 0.9 s and 0.2 s fall on either side of the one-second unlocking: nothing may
  // change at 0.9, and everything has changed by 1.1.
  Seconds(0.9f);
  EXPECT_TRUE(door->m_locked) << "the key takes a second";
  EXPECT_FALSE(triggers->activeSelf());
  EXPECT_EQ(door->m_state, 0);
  Seconds(0.2f);
  EXPECT_FALSE(door->m_locked);
  EXPECT_FALSE(door->m_jamned);
  EXPECT_TRUE(triggers->activeSelf());
  Frames(2);
  // Actors stand on both sides, so the door may open from A or B; just its being open is checked.
  EXPECT_NE(door->m_state, 0) << "those standing in the volumes are seen once they are on";
  Put(playerObject, kAwayP);
  Put(monster, kAwayM);
  EXPECT_EQ(door->m_state, 0);
}

// The volumes come on only when nothing else still holds the door shut.
struct Hold {
  // Becomes the end of the generated test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  bool locked, jammed, needPower;
  bool unlock, power;  // what is done to it
  // Expected result, for the volumes being on and for the door opening to a player.
  bool works;
};
class AutomaticDoorHolds : public AutomaticDoorTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(AutomaticDoorHolds, WorksOnlyWhenNothingHoldsItShut) {
  const Hold& h = GetParam();
  LoadDoor({{"AutomaticDoor.m_locked", h.locked}, {"AutomaticDoor.m_jamned", h.jammed},
            {"AutomaticDoor.m_needPower", h.needPower}});
  if (h.unlock) door->Unlock();
  // Power arrives while the unlocking is still under way, so in the case with both, the volumes
  // can come on only once the unlocking ends. The 1.1 s wait covers that second.
  if (h.power) door->SetPower();
  Seconds(1.1f);
  Put(playerObject, kSideA);
  EXPECT_EQ(triggers->activeSelf(), h.works);
  EXPECT_EQ(door->m_state != 0, h.works);
}

// Unlocking clears a jam as well as a lock, but power clears neither, and unlocking does not stand
// in for power. Hence JammedUnlocked works while JammedGivenPower does not.
INSTANTIATE_TEST_SUITE_P(Cases, AutomaticDoorHolds,
                         ::testing::Values(Hold{"Unpowered", false, false, true, false, false, false},
                                           Hold{"Powered", false, false, true, false, true, true},
                                           Hold{"JammedGivenPower", false, true, true, false, true, false},
                                           Hold{"LockedGivenPower", true, false, true, false, true, false},
                                           Hold{"UnlockedStillUnpowered", true, false, true, true, false, false},
                                           Hold{"UnlockedAndPowered", true, false, true, true, true, true},
                                           Hold{"JammedUnlocked", false, true, false, true, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The panels are solid: a closed door stops whoever walks into it.
TEST_F(AutomaticDoorTest, ClosedPanelsStopTheCapsule) {
  // Locked, so that walking up to the door does not open it.
  LoadDoor({{"AutomaticDoor.m_locked", true}});
  Put(playerObject, kSideA);
  auto* body = playerObject->GetComponent<engine::CharacterController>();
  // Forty steps of 0.1 from z = 4 would reach z = 8 if nothing stood in the way; the capsule must
  // stop short of 5.65.
  for (int i = 0; i < 40; ++i) body->Move({0, 0, 0.1f});
  EXPECT_LT(playerObject->transform().position().z, 6.f - 0.35f);
}

}  // namespace
}  // namespace murk::testing
