// The pool halls' props in the player's test room: valves and the stair, pipes, the heat valve,
// light zones, deep water, levers and the locked door, the rope and the shaft.
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/physics/collider_components.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "levels/close_valve.h"
#include "levels/lever.h"
#include "levels/pool_rooms_puzzle.h"
#include "levels/poolrooms_light.h"
#include "levels/rope.h"
#include "levels/water_death.h"
#include "play/game_controll.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

// Where the player starts and where tests send him to leave a prop. The props' volumes in these
// tests begin beyond x = 5, for example a 1.6 box at x = 6 starts at 5.2, so standing here touches
// none of them.
constexpr Vec3 kStart{3, 1.05f, 3};

// The default box reaches 0.8 from its centre, so props set 4 apart do not overlap: one at x = 6
// ends at 6.8 and one at x = 10 begins at 9.2.
Json Trigger(Vec3 size = {1.6f, 2, 1.6f}) {
  return {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {size.x, size.y, size.z}}};
}
Json At(Vec3 p) { return {p.x, p.y, p.z}; }
// The source does not play by itself, so a later isPlaying() shows that a prop started it. The
// valve scene also passes enabled = false, so there the source starts switched off and still has
// to be playing at the end.
Json Sound(const std::string& name, const std::string& clip, bool enabled = true) {
  return {{"name", name}, {"components", Json::array({{{"type", "AudioSource"}, {"clip", clip}, {"playOnAwake", false}, {"enabled", enabled}}})}};
}

// Base of the fixtures below. It loads the player's room with a test's own props, then moves
// things by setting positions and running frames. The props share one interact button, so whether
// that button is active tells a test whether the prop the player stands in offers anything.
class PoolPuzzlesTest : public PlayerFixture {
 protected:
  // The player's room with `props`; the player has an interact button and a carried rope.
  void LoadWith(Json props) {
    // The object names given here have to match the button and the rope pushed just below.
    Json scene = PlayerScene({{"interactBT", "InteractButton"}, {"rope", "CarriedRope"}}, Json::object(), kStart);
    Json& objects = scene["objects"];
    objects.push_back(Widget("InteractButton", "Button", false));
    // Starts inactive, so that finding it active later shows the rope was really taken.
    objects.push_back({{"name", "CarriedRope"}, {"active", false}});
    // A body that is not the player, for showing that props ignore other movers. It waits at x =
    // 20 with half a width of 0.25, clear of a valve's volume at x = 18, which ends at 18.8.
    objects.push_back({{"name", "Crate"}, {"position", {20, 1, 3}},
                       {"components", Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}},
                                                   {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}})}});
    // `props` was passed by value, so moving its entries out leaves the caller's JSON whole.
    for (Json& p : props) objects.push_back(std::move(p));
    Load(scene);
    // Both pointers belong to the world just loaded. After a world reset they are stale until
    // LoadWith runs again.
    button = Object("InteractButton")->GetComponent<engine::Button>();
    playerObject = engine::GameObject::Find("Player");
  }
  // Moves in one jump, so volumes between the old and the new place are not passed through. The
  // frames afterwards give the props time to notice the entry or exit before the test looks.
  void Put(engine::GameObject* go, Vec3 at, int frames = 2) {
    go->transform().SetPosition(at);
    Frames(frames);
  }
  void Walk(Vec3 at) { Put(playerObject, at); }
  // Reads the button object's own flag, not whether its parents are active too.
  bool ButtonShown() const { return button->gameObject()->activeSelf(); }
  engine::Button* button = nullptr;
  engine::GameObject* playerObject = nullptr;
};

// --- Valves and the stair ---------------------------------------------------------------------

constexpr Vec3 kValveAt[4] = {{6, 1, 3}, {10, 1, 3}, {14, 1, 3}, {18, 1, 3}};

// Four valves that share one body of water, one sound and one stair. Each names itself as
// colliderValve, so turning one switches off its own volume and leaves the other three usable.
Json Valves() {
  Json out = Json::array({
      {{"name", "Water"}, {"position", {12, -40, 8}}},
      {{"name", "Stair"}, {"position", {20, 1, 9}}, {"components", Json::array({Trigger()})}},
      Sound("RushingWater", "water_flow", false),
  });
  // Index 1 is the stair. Its trigger starts disabled, so the tests can see the moment when the
  // fourth valve enables it.
  out[1]["components"][0]["enabled"] = false;
  for (int i = 0; i < 4; ++i) {
    std::string name = "Valve" + std::to_string(i + 1);
    out.push_back({{"name", name}, {"position", At(kValveAt[i])},
                   {"components", Json::array({
                        {{"type", "MeshRenderer"}, {"mesh", "Box"}}, Trigger(),
                        {{"type", "Animator"}, {"parameters", Json::array({{{"name", "Pipe"}, {"type", "Trigger"}}})}},
                        {{"type", "PoolRoomsPuzzle"}, {"water", "Water"}, {"pipeAS", "RushingWater"},
                         {"colliderValve", name}, {"stairCollider", "Stair"}},
                    })}});
  }
  return out;
}

class ValvesTest : public PoolPuzzlesTest {
 protected:
  // Looks the water and stair up anew on each load, which the second-visit test needs because it
  // resets the world in between.
  void LoadValves() {
    LoadWith(Valves());
    water = Object("Water");
    stair = Object("Stair")->GetComponent<engine::BoxCollider>();
  }
  // Takes the valve's index from 0, while the object names count from 1. The extra 0.05 brings the
  // player to the same height as kStart. A failed ASSERT here returns from Turn only, so the
  // calling test carries on with its next line.
  void Turn(int i) {
    Walk(kValveAt[i] + Vec3{0, 0.05f, 0});
    ASSERT_TRUE(ButtonShown()) << "valve " << i + 1;
    button->Click();
    Frames(1);
  }
  engine::GameObject* water = nullptr;
  engine::BoxCollider* stair = nullptr;
};

TEST_F(ValvesTest, EachValveRaisesTheWaterOnceAndTheFourthOpensTheStair) {
  LoadValves();
  EXPECT_EQ(PoolRoomsPuzzle::valvesOpen, 0);
  // The water starts at -40 and each valve adds 11.288: -40 + 11.288 = -28.712, and after four -40
  // + 45.152 = 5.152.
  const float heights[] = {-28.712f, -17.424f, -6.136f, 5.152f};
  // Out of order: which valve comes when does not matter.
  const int order[] = {2, 0, 3, 1};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // Looked at before each turn, so the stair is seen shut with none, one, two and three valves
    // open.
    EXPECT_FALSE(stair->enabled());
    Turn(order[k]);
    // Turn runs a single frame after the click, so the water has to be at its new height at once;
    // a gradual rise would fail here.
    EXPECT_NEAR(water->transform().position().y, heights[k], 1e-3);
    EXPECT_EQ(PoolRoomsPuzzle::valvesOpen, k + 1);
    EXPECT_FALSE(ButtonShown()) << "the turned valve takes its button away";
    auto* valve = Object(("Valve" + std::to_string(order[k] + 1)).c_str());
    EXPECT_TRUE(valve->GetComponent<PoolRoomsPuzzle>()->hasBeenSpun);
    EXPECT_FALSE(valve->GetComponent<engine::BoxCollider>()->enabled());
    // At least once is enough: the test does not fix how often a single turn sets the animation
    // trigger.
    EXPECT_GE(valve->GetComponent<engine::Animator>()->FindParameter("Pipe")->timesSet, 1);
  }
  EXPECT_TRUE(stair->enabled());
  EXPECT_TRUE(Object("RushingWater")->GetComponent<engine::AudioSource>()->isPlaying());
  // A turned valve offers nothing when the player comes back to it.
  Walk(kStart);
  // Valve1 was the second one turned and its volume is off by now, so coming back must neither
  // show the button nor count a fifth valve.
  Walk(kValveAt[0] + Vec3{0, 0.05f, 0});
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(PoolRoomsPuzzle::valvesOpen, 4);
}

TEST_F(ValvesTest, ASecondVisitCountsFromNoneAndOpensTheStairAgain) {
  LoadValves();
  for (int i = 0; i < 4; ++i) Turn(i);
  // An ASSERT, because the second visit proves something only after a first one that ran to its
  // end.
  ASSERT_TRUE(stair->enabled());
  // The same level loaded again in the same run (the counts are class-wide; the world's objects
  // are not the point here, so the player goes with the old level).
  engine::World::Get().Reset();
  LoadValves();
  // The count has to be back at none before any valve is turned; carried over from the first visit
  // it would still read 4.
  EXPECT_EQ(PoolRoomsPuzzle::valvesOpen, 0);
  // Three valves must leave the stair shut, which also shows that the first visit's valves are not
  // added in.
  for (int i = 0; i < 3; ++i) Turn(i);
  EXPECT_FALSE(stair->enabled());
  Turn(3);
  EXPECT_TRUE(stair->enabled()) << "the fourth valve of the second visit opens the stair";
}

// The player stands in the fourth valve's volume while a crate enters and leaves the same volume.
// Neither event may touch the button, which belongs to the player's own visit.
TEST_F(ValvesTest, OnlyThePlayerLeavingTakesTheButton) {
  LoadValves();
  Walk(kValveAt[3] + Vec3{0, 0.05f, 0});
  ASSERT_TRUE(ButtonShown());
  // A crate pushed through the valve's volume and out again.
  engine::GameObject* crate = Object("Crate");
  // Well inside the volume: an offset of 0.3 plus the crate's half width of 0.25 makes 0.55, less
  // than the trigger's 0.8.
  Put(crate, kValveAt[3] + Vec3{0.3f, 0, 0.3f});
  Put(crate, {20, 1, 9.5f});
  EXPECT_TRUE(ButtonShown());
  // Exactly one listener: the crate's entry added no second one, which would make one click act
  // twice, and its exit did not remove the player's.
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);
  Walk(kStart);
  EXPECT_FALSE(ButtonShown());
  // The listener has to go together with the button. One left behind would still answer a later
  // click meant for another prop.
  EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}

TEST_F(ValvesTest, AValveWithoutItsWheelOffersNothing) {
  Json props = Valves();
  // Valves() lists the water, the stair and the sound first, so index 3 is Valve1, whose first
  // component is the MeshRenderer. Reordering either list there would make this line erase
  // something else.
  props[3]["components"].erase(0);  // Valve1 without its mesh
  LoadWith(props);
  Walk(kValveAt[0] + Vec3{0, 0.05f, 0});
  EXPECT_FALSE(ButtonShown());
}

// --- Pipes ------------------------------------------------------------------------------------

TEST_F(PoolPuzzlesTest, APipeTurnsAsOftenAsThePlayerLikesAndItsLeakStops) {
  // The leak is a bare object that starts active, so its being inactive later is the pipe's doing.
  LoadWith(Json::array({
      Sound("PipeGroan", "water_flow"),
      {{"name", "Leak"}},
      {{"name", "Pipe"}, {"position", {8, 1, 3}},
       {"components", Json::array({Trigger(),
                                   {{"type", "Animator"}, {"parameters", Json::array({{{"name", "Pipe"}, {"type", "Trigger"}}})}},
                                   {{"type", "Pipe"}, {"pipeAS", "PipeGroan"}, {"smoke", "Leak"}}})}},
  }));
  Walk({8, 1.05f, 3});
  ASSERT_TRUE(ButtonShown());
  // Both clicks and the checks after them happen without a frame in between, so the pipe has to do
  // its work inside the click itself.
  button->Click();
  button->Click();
  EXPECT_FALSE(Active("Leak"));
  EXPECT_EQ(Object("Pipe")->GetComponent<engine::Animator>()->FindParameter("Pipe")->timesSet, 2);
  EXPECT_TRUE(ButtonShown()) << "the pipe keeps the button until the player leaves";
  Walk(kStart);
  EXPECT_FALSE(ButtonShown());
}

// --- The heat valve ---------------------------------------------------------------------------

class HeatValveTest : public PoolPuzzlesTest {
 protected:
  // The plume starts inactive at 0.02 wide and the hiss at volume 0.01, the low ends of the
  // changes tested below. The valve has no trigger volume here; the test calls UseObject directly
  // instead of going through the button.
  void LoadValve() {
    LoadWith(Json::array({
        {{"name", "Steam"}, {"active", false}},
        {{"name", "Plume"}, {"active", false}, {"scale", {0.02, 2, 3}}},
        {{"name", "HeatZone"}, {"active", false}},
        {{"name", "Hiss"}, {"components", Json::array({{{"type", "AudioSource"}, {"clip", "steam"}, {"loop", true}, {"volume", 0.01}}})}},
        {{"name", "HeatValve"}, {"position", {8, 1, 3}},
         {"components", Json::array({{{"type", "Animator"}, {"parameters", Json::array({{{"name", "Open"}, {"type", "Trigger"}},
                                                                                        {{"name", "Close"}, {"type", "Trigger"}}})}},
                                     {{"type", "CloseValve"}, {"heat", "Steam"}, {"scaleObject", "Plume"}, {"activateSound", "click"},
                                      {"deactivateSound", "click"}, {"soundHeat", "Hiss"}, {"idleZone", "HeatZone"}}})}},
    }));
    valve = Object("HeatValve")->GetComponent<CloseValve>();
    plume = Object("Plume");
    hiss = Object("Hiss")->GetComponent<engine::AudioSource>();
  }
  // The x scale is the one the valve changes; y and z stay at 2 and 3.
  float Width() const { return plume->transform().localScale().x; }
  CloseValve* valve = nullptr;
  engine::GameObject* plume = nullptr;
  engine::AudioSource* hiss = nullptr;
};

TEST_F(HeatValveTest, OpeningGrowsThePlumeAndSwellsTheHissOverASecondThenSettles) {
  LoadValve();
  ASSERT_NE(valve->audioSource.Get(), nullptr) << "the valve made its own sound source";
  valve->UseObject();
  EXPECT_FALSE(valve->isInteractable);
  EXPECT_TRUE(Active("Plume"));
  EXPECT_EQ(Object("HeatValve")->GetComponent<engine::Animator>()->FindParameter("Open")->timesSet, 1);
  Seconds(0.5f);
  // Halfway through the second the plume is 0.02 + 0.49 = 0.51 wide, and the hiss below stands at
  // 0.01 + 0.495 = 0.505. The tolerance allows for where the frames fall.
  EXPECT_NEAR(Width(), 0.02f + 0.98f * 0.5f, 0.03f);
  EXPECT_NEAR(hiss->volume, 0.01f + 0.99f * 0.5f, 0.03f);
  EXPECT_EQ(plume->transform().localScale().y, 2.f) << "only the first axis changes";
  EXPECT_FALSE(Active("Steam")) << "the steam is on only once the plume is whole";
  // Together with the first half this makes 1.06 s, just past the end of the growth. The exact
  // comparisons that follow need the last step to set the final value, not stop near it.
  Seconds(0.56f);
  EXPECT_EQ(Width(), 1.f);
  EXPECT_EQ(static_cast<float>(hiss->volume), 1.f);
  EXPECT_TRUE(Active("Steam"));
  EXPECT_TRUE(Active("HeatZone"));
  // Used during the half second of settling: nothing happens.
  valve->UseObject();
  // Had that use been accepted, closing would have begun and the plume would be about 1 - 0.98 *
  // 0.1 = 0.9 wide by now.
  Seconds(0.1f);
  EXPECT_EQ(Width(), 1.f);
  EXPECT_TRUE(Active("Steam"));
  // About 1.61 s since the first use: one second of growing and the half second of settling are
  // both over, so the valve can be used again.
  Seconds(0.45f);
  EXPECT_TRUE(valve->isInteractable);
  // Closing runs the other way and switches everything off at the end.
  valve->UseObject();
  EXPECT_EQ(Object("HeatValve")->GetComponent<engine::Animator>()->FindParameter("Close")->timesSet, 1);
  Seconds(0.5f);
  EXPECT_NEAR(Width(), 1.f - 0.98f * 0.5f, 0.03f);
  // Halfway through closing the steam is still on. As when opening, it switches only at the end of
  // the movement.
  EXPECT_TRUE(Active("Steam"));
  Seconds(0.56f);
  EXPECT_FALSE(Active("Plume"));
  EXPECT_FALSE(Active("Steam"));
  EXPECT_FALSE(Active("HeatZone"));
  // Width and volume are back at the values the scene gave them, so another opening would start
  // from the same place.
  EXPECT_NEAR(plume->transform().localScale().x, 0.02f, 1e-6);
  EXPECT_NEAR(hiss->volume, 0.01f, 1e-6);
}

// --- Light zones ------------------------------------------------------------------------------

TEST_F(PoolPuzzlesTest, ALightZoneFadesItsLightOverTwoSecondsAndANeedlessOneDoesNothing) {
  // Two zones act on the same lamp, one lighting and one darkening it. They stand 8 apart, so the
  // player is in one at a time. The lamp starts dark.
  LoadWith(Json::array({
      {{"name", "PoolLamp"}, {"position", {12, 2.5, 6}}, {"components", Json::array({{{"type", "Light"}, {"intensity", 0}}})}},
      {{"name", "LightOn"}, {"position", {8, 1, 3}}, {"components", Json::array({Trigger(), {{"type", "PoolroomsLight"}, {"poolroomLight", "PoolLamp"}, {"setOn", true}}})}},
      {{"name", "LightOff"}, {"position", {16, 1, 3}}, {"components", Json::array({Trigger(), {{"type", "PoolroomsLight"}, {"poolroomLight", "PoolLamp"}, {"setOn", false}}})}},
  }));
  auto* lamp = Object("PoolLamp")->GetComponent<engine::Light>();
  Walk({16, 1.05f, 3});  // darkening a dark pool
  Seconds(0.5f);
  EXPECT_EQ(lamp->intensity, 0.f);
  Walk({8, 1.05f, 3});
  // The two frames run by Walk already belong to the fade, so a little under a second more brings
  // it to the middle of its two seconds.
  Seconds(0.96f);
  EXPECT_NEAR(lamp->intensity, 0.5f, 0.03f);
  // Past the two seconds, so the lamp has to stand at exactly 1 and not just near it.
  Seconds(1.2f);
  EXPECT_EQ(lamp->intensity, 1.f);
  // The player leaves first, so that the next walk is a fresh entry into the lighting zone.
  Walk(kStart);
  Walk({8, 1.05f, 3});  // already full: nothing
  Seconds(0.5f);
  EXPECT_EQ(lamp->intensity, 1.f);
  Walk({16, 1.05f, 3});
  Seconds(2.1f);
  EXPECT_EQ(lamp->intensity, 0.f);
}

// --- Deep water -------------------------------------------------------------------------------

class WaterDeathTest : public PoolPuzzlesTest {
 protected:
  // The scene gives the water neither a player nor a collider; the test expects the component to
  // find both itself. The volume is 3 wide and spans x from 14.5 to 17.5.
  void LoadWater() {
    LoadWith(Json::array({
        {{"name", "Respawn"}, {"position", {4, 1.05, 9}}, {"rotation", {0, 90, 0}}},
        Sound("Gurgle", "water_flow"),
        {{"name", "Underwater"}, {"active", false}},
        {{"name", "DeepWater"}, {"position", {16, 1, 3}},
         {"components", Json::array({Trigger({3, 2, 3}), {{"type", "WaterDeath"}, {"spawnPoint", "Respawn"},
                                                         {"waterDeathAudio", "Gurgle"}, {"underwaterView", "Underwater"}}})}},
    }));
    water = Object("DeepWater")->GetComponent<WaterDeath>();
  }
  WaterDeath* water = nullptr;
};

TEST_F(WaterDeathTest, ThePlayerGoesUnderForFiveSecondsThenIsPutBackAndDiesOnce) {
  // A listener volume other than 1 shows that the muffling scales whatever volume is set and that
  // this same volume comes back afterwards.
  engine::AudioListener::volume = 0.8f;
  LoadWater();
  ASSERT_EQ(water->player.Get(), player);
  ASSERT_EQ(water->collider.Get(), Object("DeepWater")->GetComponent<engine::BoxCollider>());
  Walk({16, 1.05f, 3});
  EXPECT_TRUE(player->lockOnlyControl);
  EXPECT_TRUE(Object("Gurgle")->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_TRUE(Active("Underwater"));
  EXPECT_NEAR(engine::AudioListener::volume, 0.8f * WaterDeath::kMuffledVolume, 1e-5);
  // Back out and in again, and a call from the scene: still the one drowning.
  Walk({12, 1.05f, 3});
  Walk({16, 1.05f, 3});
  water->WaterDeathCall();
  // With the frames of the walks this is still a little short of five seconds: the player is
  // locked but alive. The 0.3 s that follow carry him past the end.
  Seconds(4.8f);
  EXPECT_TRUE(player->lockOnlyControl);
  EXPECT_GT(player->currentHealth, 0);
  Seconds(0.3f);
  EXPECT_FALSE(player->lockOnlyControl);
  EXPECT_LT((playerObject->transform().position() - Vec3{4, 1.05f, 9}).Length(), 0.05f);
  EXPECT_LE(player->currentHealth, 0);
  EXPECT_FALSE(Active("Underwater"));
  EXPECT_NEAR(engine::AudioListener::volume, 0.8f, 1e-5);
  // Nothing more comes: the player is not moved or locked a second time.
  playerObject->transform().SetPosition({8, 1.05f, 3});
  // Longer than one whole drowning, so a second one started by the re-entry or by WaterDeathCall
  // would have moved or locked the player by now.
  Seconds(6);
  EXPECT_FALSE(player->lockOnlyControl);
  // From (8, 3) to the respawn spot at (4, 9) is about 7.2 units, so a second return would be
  // plain to see.
  EXPECT_GT(Distance(playerObject->transform().position(), Vec3{4, 1.05f, 9}), 1.f);
  // The volume is static and outlives this test, so it is put back to full for the ones that
  // follow.
  engine::AudioListener::volume = 1.f;
}

// --- Levers and the locked door ---------------------------------------------------------------

constexpr Vec3 kLeverAt[3] = {{6, 1, 3}, {12, 1, 3}, {18, 1, 3}};

// One door and one sound shared by three levers, each with a lamp of its own. The door has a solid
// box and an integer "Locked", the two things Unlocked() reads.
Json Levers() {
  Json out = Json::array({
      {{"name", "LockedDoor"}, {"position", {20, 1.5, 9}},
       {"components", Json::array({{{"type", "BoxCollider"}, {"size", {2, 3, 0.2}}},
                                   {{"type", "Animator"}, {"parameters", Json::array({{{"name", "Locked"}, {"type", "Int"}}})}}})}},
      Sound("Clank", "click"),
  });
  for (int i = 0; i < 3; ++i) {
    std::string name = "Lever" + std::to_string(i + 1);
    // The lamp starts with the metal material, so finding "eyes" on it later shows that the lever
    // changed it.
    out.push_back({{"name", name + "Lamp"}, {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"sharedMaterials", {"metal"}}}})}});
    out.push_back({{"name", name}, {"position", At(kLeverAt[i])},
                   {"components", Json::array({Trigger(),
                                               {{"type", "Animator"}, {"parameters", Json::array({{{"name", "Lever"}, {"type", "Int"}}})}},
                                               {{"type", "Lever"}, {"IndicatorLight", name + "Lamp"}, {"newMaterial", "eyes"},
                                                {"LockedDoor", "LockedDoor"}, {"doorAnimator", "LockedDoor"}, {"audioLever", "Clank"}}})}});
  }
  return out;
}

class LeversTest : public PoolPuzzlesTest {
 protected:
  void LoadLevers() {
    LoadWith(Levers());
    door = Object("LockedDoor");
  }
  // Ends back at kStart, unlike Turn, so each lever is walked up to from outside its volume. A
  // failed ASSERT leaves only this helper.
  void Pull(int i) {
    Walk(kLeverAt[i] + Vec3{0, 0.05f, 0});
    ASSERT_TRUE(ButtonShown()) << "lever " << i + 1;
    button->Click();
    Frames(1);
    Walk(kStart);
  }
  // Both signs are needed, the animator's value and the door's collider being off. One alone still
  // counts as locked.
  bool Unlocked() const {
    return door->GetComponent<engine::Animator>()->GetInteger("Locked") == 1 && !door->GetComponent<engine::BoxCollider>()->enabled();
  }
  engine::GameObject* door = nullptr;
};

TEST_F(LeversTest, TheDoorUnlocksOnTheLastLeverInAnyOrder) {
  // Each lever comes last exactly once in these three orders, so no single lever can be the one
  // that matters.
  const int orders[][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    engine::World::Get().Reset();  // a new visit each time
    LoadLevers();
    EXPECT_EQ(Lever::totalLevers, 3);
    EXPECT_EQ(Lever::Lowered, 0) << "each visit counts from none";
    for (int k = 0; k < 3; ++k) {
      // Checked before each pull, so the door is seen locked after none, one and two levers.
      EXPECT_FALSE(Unlocked());
      Pull(order[k]);
      std::string name = "Lever" + std::to_string(order[k] + 1);
      auto* lever = Object(name.c_str());
      EXPECT_TRUE(lever->GetComponent<Lever>()->isLowered);
      EXPECT_EQ(lever->GetComponent<engine::Animator>()->GetInteger("Lever"), 1);
      EXPECT_FALSE(lever->GetComponent<engine::BoxCollider>()->enabled());
      EXPECT_EQ(Object((name + "Lamp").c_str())->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name, "eyes");
      EXPECT_EQ(Lever::Lowered, k + 1);
    }
    EXPECT_TRUE(Unlocked());
  }
}

TEST_F(LeversTest, ALoweredLeverOffersNothingAndCountsOnce) {
  LoadLevers();
  Pull(0);
  Walk(kLeverAt[0] + Vec3{0, 0.05f, 0});
  EXPECT_FALSE(ButtonShown());
  // Called directly because the button is no longer offered. Lowering a lowered lever must leave
  // the count at 1.
  Object("Lever1")->GetComponent<Lever>()->LeverLower();
  EXPECT_EQ(Lever::Lowered, 1);
  EXPECT_FALSE(Unlocked());
}

// --- The rope and the shaft -------------------------------------------------------------------

class RopeTest : public PoolPuzzlesTest {
 protected:
  // The spawner has one spot by default, so its choice is certain. The rope's spot and the hole
  // both start inactive: the spawner turns on the first, and taking the rope turns on the second
  // through ropeDown.
  void LoadRope(Json spawnerSpots = Json::array({"RopeSpot"})) {
    LoadWith(Json::array({
        {{"name", "ShaftBottom"}, {"position", {20, 1.05, 9}}},
        {{"name", "RopeSpot"}, {"active", false}, {"position", {8, 1, 3}},
         {"components", Json::array({Trigger(), {{"type", "rope"}, {"ropeObject", "RopeSpot/LyingRope"}, {"goToRope", "ShaftBottom"},
                                                 {"ropeFeedback", "RopeTip"}, {"ropeDown", "HoleSpot"}}})},
         {"children", Json::array({{{"name", "LyingRope"}}})}},
        {{"name", "RopeTip"}, {"position", {8, 1, 3}},
         {"components", Json::array({Trigger({3, 2, 3}), {{"type", "FeedbackSystem"}, {"feedbackCode", "Rope"}}})}},
        {{"name", "HoleSpot"}, {"active", false}, {"position", {16, 1, 3}},
         {"components", Json::array({Trigger(), {{"type", "rope"}, {"goToRope", "ShaftBottom"}}})}},
        {{"name", "Spawner"}, {"components", Json::array({{{"type", "RopeSpawer"}, {"doorsToSpawn", spawnerSpots}}})}},
    }));
  }
};

TEST_F(RopeTest, TheRopeIsTakenAtItsSpotAndTakesThePlayerDownTheShaft) {
  LoadRope();
  EXPECT_TRUE(Active("RopeSpot")) << "the spawner laid the rope at its only spot";
  EXPECT_FALSE(Active("HoleSpot"));
  Walk({8, 1.05f, 3});
  ASSERT_TRUE(ButtonShown());
  // No frame runs between this click and the checks up to the walk away, so taking the rope has to
  // be complete when Click returns.
  button->Click();
  EXPECT_TRUE(player->hasRope);
  EXPECT_TRUE(Active("CarriedRope"));
  EXPECT_FALSE(Active("LyingRope"));
  EXPECT_FALSE(ButtonShown());
  // The tip's wider volume lies around the same spot, so it would go on being entered there if it
  // were left on.
  EXPECT_FALSE(Object("RopeTip")->GetComponent<engine::BoxCollider>()->enabled()) << "its tip no longer shows";
  EXPECT_TRUE(Active("HoleSpot"));
  Walk(kStart);
  // With the rope, the hole offers only the way down.
  Walk({16, 1.05f, 3});
  ASSERT_TRUE(ButtonShown());
  button->Click();
  // One frame is run before looking at where the climb down left the player.
  Frames(1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(player->hasRope);
  EXPECT_FALSE(Active("CarriedRope"));
  EXPECT_LT(Distance(playerObject->transform().position(), Vec3{20, 1.05f, 9}), 0.1f);
}

TEST_F(RopeTest, ASpawnerWithoutSpotsSaysSoAndLaysNoRope) {
  // An empty list takes the place of the default single spot, so the rope's spot has to stay as
  // inactive as the scene made it.
  LoadRope(Json::array());
  EXPECT_FALSE(Active("RopeSpot"));
  bool logged = false;
  // Searches all the captured lines, since other messages may have been logged before or after
  // this one.
  for (const auto& e : engine::Log::Captured()) logged |= e.text.find("has no rope spots") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace murk::testing
