// Look, walk, run, crouch, stamina and battery over time, footsteps by ground, breathing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/base/log.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

using engine::Input;
using engine::Vec3;

class PlayerMovementTest : public PlayerFixture {};

// ---- look ---------------------------------------------------------------------------------

TEST_F(PlayerMovementTest, PitchIsPinnedAtTheLimits) {
  Load(PlayerScene());
  engine::Transform& cam = Object("Camera")->transform();
  // Sensitivity 50: 100 degrees a second per unit of axis.
  Input::SetAxis("Mouse Y", 0.5f);
  Seconds(1);
  // Half a unit of axis turns 50 degrees in one second. Positive clampX looks up, and the height
  // of the forward vector is the sine of the pitch.
  EXPECT_NEAR(player->clampX, 50, 1.5f);
  EXPECT_NEAR(cam.forward().y, std::sin(50 * engine::kDeg2Rad), 0.03f);
  Seconds(1);  // past the upper limit of 80
  EXPECT_FLOAT_EQ(player->clampX, 80);
  EXPECT_NEAR(cam.forward().y, std::sin(80 * engine::kDeg2Rad), 0.01f);
  // Without the limit the pitch would have reached 150 by now.
  Seconds(1);
  EXPECT_FLOAT_EQ(player->clampX, 80);
  EXPECT_NEAR(cam.forward().y, std::sin(80 * engine::kDeg2Rad), 0.01f) << "the pitch stays pinned";

  Input::SetAxis("Mouse Y", -1);
  float lowest = 1000, highest = -1000;
  // The extremes are sampled after each frame, so a single frame beyond a limit would be caught.
  // The way from 80 to -80 takes 1.6 s at 100 degrees a second, and the loop runs for about 3 s,
  // well into the lower stop.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    lowest = std::min(lowest, player->clampX);
    highest = std::max(highest, player->clampX);
  }
  EXPECT_FLOAT_EQ(player->clampX, -80);
  EXPECT_GE(lowest, -80);
  EXPECT_LE(highest, 80);
  EXPECT_NEAR(cam.forward().y, -std::sin(80 * engine::kDeg2Rad), 0.01f);
}

TEST_F(PlayerMovementTest, YawTurnsTheBodyWithoutLimit) {
  Load(PlayerScene());
  Input::SetAxis("Mouse X", 1);
  Seconds(4.5f);  // 450 degrees
  // The stored yaw keeps counting past a full turn, while the transform reports the same heading
  // as 450 - 360 = 90.
  EXPECT_NEAR(player->clampY, 450, 3);
  EXPECT_NEAR(player->transform().eulerAngles().y, 90, 3);
  EXPECT_FLOAT_EQ(player->clampX, 0) << "turning does not pitch";
}

// At full axis, half a second would turn 50 degrees. The camera lock is checked on both pitch and
// yaw, the player lock on yaw.
TEST_F(PlayerMovementTest, LockedCameraAndLockedPlayerDoNotTurn) {
  Load(PlayerScene());
  player->lockedCamera = true;
  Input::SetAxis("Mouse X", 1);
  Input::SetAxis("Mouse Y", 1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(player->clampX, 0);
  EXPECT_FLOAT_EQ(player->clampY, 0);
  player->lockedCamera = false;
  player->locked = true;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(player->clampY, 0);
}

// ---- walking and running ------------------------------------------------------------------

TEST_F(PlayerMovementTest, WalksAtWalkSpeedAlongItsOwnAxes) {
  Load(PlayerScene({}, {}, {5, 1.05f, 7}));
  Input::SetAxis("Vertical", 1);
  Seconds(0.5f);
  const Vec3 p = player->transform().position();
  // Half a second at walk speed 3 covers 1.5 m, from z 7 to 8.5.
  EXPECT_NEAR(p.z, 8.5f, 0.1f);
  EXPECT_NEAR(p.x, 5, 0.01f);
  EXPECT_TRUE(player->playerMoving);
  EXPECT_NEAR(player->moveDirection.z, 3, 0.01f);
  engine::AnimationPlayer* bob = Object("Camera")->GetComponent<engine::AnimationPlayer>();
  EXPECT_TRUE(bob->IsPlaying("Walk"));
  EXPECT_NEAR(bob->speed, 1, 1e-3f) << "body speed 3 over cameraAnimSpeed 3";
  engine::Animator* model = Object("Model")->GetComponent<engine::Animator>();
  EXPECT_TRUE(model->GetBool("Moving"));
  EXPECT_NEAR(model->GetFloat("DirectionX"), 3, 0.2f) << "DirectionX follows the forward input";

  Input::SetAxis("Vertical", 0);
  Frames(2);
  EXPECT_FALSE(player->playerMoving);
  EXPECT_TRUE(bob->IsPlaying("Idle"));
  EXPECT_FALSE(model->GetBool("Moving"));
}

TEST_F(PlayerMovementTest, LockedMovementStandsStill) {
  Load(PlayerScene({}, {}, {5, 1.05f, 7}));
  player->lockedMovement = true;
  Input::SetAxis("Vertical", 1);
  Seconds(1);
  EXPECT_NEAR(player->transform().position().z, 7, 0.01f);
}

// Run and crouch are separate states: pressing run while crouched sets the flag and shows the
// arrow, but the speed stays at 3 until he stands. Standing up then picks the speed from the run
// flag, which gives 5. Walking and crouching are both 3 here, so the crouch flag has to be checked
// beside the speed.
TEST_F(PlayerMovementTest, RunWhileCrouchedKeepsCrouchSpeedUntilStandingUp) {
  Load(PlayerScene());
  Input::PressButton("Crouch");
  Frames(2);
  EXPECT_TRUE(player->crouch);
  EXPECT_FLOAT_EQ(player->moveSpeed, 3);
  Input::PressButton("Run");
  Frames(2);
  EXPECT_TRUE(player->m_running);
  EXPECT_TRUE(Active("RunArrow"));
  EXPECT_FLOAT_EQ(player->moveSpeed, 3);
  player->SetCrouch();  // open room: there is headroom
  EXPECT_FALSE(player->crouch);
  EXPECT_FLOAT_EQ(player->moveSpeed, 5);
  player->SetRun();
  EXPECT_FALSE(player->m_running);
  EXPECT_FALSE(Active("RunArrow"));
  EXPECT_FLOAT_EQ(player->moveSpeed, 3);
}

TEST_F(PlayerMovementTest, CrouchEasesTheCapsuleAndCamera) {
  Load(PlayerScene());
  player->SetCrouch();
  Seconds(1);
  engine::CharacterController* cc = player->characterController.Get();
  // The capsule's bottom is its centre minus half its height: -0.5 - 0.5 when crouched and 0 - 1
  // when standing, both -1. Changing the height without the centre would lift the feet or sink
  // them into the floor.
  EXPECT_NEAR(cc->height, 1, 0.01f);
  EXPECT_NEAR(cc->center.y, -0.5f, 0.01f) << "the feet stay on the ground";
  EXPECT_NEAR(Object("Camera")->transform().localPosition().y, 0.2f, 0.01f);
  player->SetCrouch();
  Seconds(1);
  EXPECT_NEAR(cc->height, 2, 0.01f);
  EXPECT_NEAR(cc->center.y, 0, 0.01f);
  EXPECT_NEAR(Object("Camera")->transform().localPosition().y, 0.8f, 0.01f);
}

// ---- crouch headroom ----------------------------------------------------------------------

TEST_F(PlayerMovementTest, CannotStandUpUnderALowCeiling) {
  Json scene = PlayerScene({}, {}, {5, 1.05f, 7});
  // The player is the first object in the scene, so this turns him and forward input then moves
  // him along x.
  scene["objects"][0]["rotation"] = {0, 90, 0};  // facing +x, into the low passage (x 8..14)
  Load(scene);
  EXPECT_GT(player->CheckDistance(), 2) << "open room: 3 m ceiling";
  Input::PressButton("Crouch");
  Input::SetAxis("Vertical", 1);
  Seconds(1.5f);  // 4.5 m at crouch speed 3
  Input::SetAxis("Vertical", 0);
  const float x = player->transform().position().x;
  // From x 5, 1.5 s at 3 m/s leads to about 9.5. These bounds keep him half a metre inside both
  // ends of the passage; elsewhere the headroom checks would measure the open room.
  ASSERT_GT(x, 8.5f);
  ASSERT_LT(x, 13.5f);
  EXPECT_NEAR(player->CheckDistance(), 1.5f - 0.4f, 0.1f) << "free height above the feet under the 1.5 m ceiling";

  // The same button asks to stand up again. Under the ceiling the request is refused and both the
  // crouch and its speed stay.
  Input::PressButton("Crouch");
  Frames(3);
  EXPECT_TRUE(player->crouch) << "no headroom to stand";
  EXPECT_FLOAT_EQ(player->moveSpeed, 3);

  Input::SetAxis("Vertical", 1);
  // Another 6 m carries him to about x 15.5, past the end of the passage at 14.
  Seconds(2);
  Input::SetAxis("Vertical", 0);
  ASSERT_GT(player->transform().position().x, 14.5f);
  Input::PressButton("Crouch");
  Frames(3);
  EXPECT_FALSE(player->crouch) << "out of the passage he stands up";
  EXPECT_FLOAT_EQ(player->moveSpeed, 3);
}

// ---- stamina and battery over time --------------------------------------------------------

struct TimeCase {
  // Also becomes the test's name, so it must be unique and made of letters, digits or underscores.
  const char* name;
  Vec3 at;
  float vertical;                              // forward input
  // Runs after the scene has loaded and before input is set, so it can overwrite the starting
  // stamina, battery and switches.
  std::function<void(PlayerController*)> setup;
  float seconds;
  float stamina, battery;                      // expected, within about a frame's change
  // Expected run flag, stamina recovery flag and empty battery flag. When noBattery is true the
  // battery number in the row is not compared; the charge just has to be at or below zero.
  bool running, exhausted, noBattery;
};

// Scene: walk 3, run 5, stamina spends 20/s and recovers 10/s, battery drains 2/s while lit.
const TimeCase kTimeCases[] = {
    {"StandingKeepsFullStamina", {5, 1.05f, 7}, 0, [](PlayerController*) {}, 3, 100, 100, false, false, false},
    {"WalkingSpendsNothing", {5, 1.05f, 3}, 1, [](PlayerController*) {}, 3, 100, 100, false, false, false},
    {"RunningSpends20PerSecond", {3, 1.05f, 3}, 1, [](PlayerController* p) { p->SetRun(); }, 2, 60, 100, true, false, false},
    {"RunningOutOfStaminaStopsTheRun", {3, 1.05f, 3}, 1,
     [](PlayerController* p) { p->SetRun(); p->m_stamina = 10; }, 1, 5, 100, false, true, false},
    {"RecoveringAt10PerSecond", {5, 1.05f, 7}, 0, [](PlayerController* p) { p->m_stamina = 40; }, 3, 70, 100, false, false, false},
    {"UnlimitedStaminaRunsFree", {3, 1.05f, 3}, 1,
     [](PlayerController* p) { p->SetRun(); p->m_unlimitedStamina = true; }, 2, 100, 100, true, false, false},
    {"RunningCrouchedSpendsNothing", {3, 1.05f, 3}, 1,
     [](PlayerController* p) { p->SetCrouch(); p->SetRun(); p->m_stamina = 50; }, 2, 70, 100, true, false, false},
    {"RunningIntoAWallSpendsNothing", {3, 1.05f, 3}, -1, [](PlayerController* p) { p->SetRun(); }, 3, 100, 100, true, false, false},
    {"LightDrains2PerSecond", {5, 1.05f, 7}, 0, [](PlayerController* p) { p->flashlight = true; }, 10, 100, 80, false, false, false},
    {"LightOffDrainsNothing", {5, 1.05f, 7}, 0, [](PlayerController* p) { p->m_battery = 30; }, 10, 100, 30, false, false, false},
    {"EmptyBatteryPutsTheLightOut", {5, 1.05f, 7}, 0,
     [](PlayerController* p) { p->flashlight = true; p->m_battery = 3; }, 2, 100, -1, false, false, true},
    {"ChargeAboveCapacityDrainsFirst", {5, 1.05f, 7}, 0,
     [](PlayerController* p) { p->flashlight = true; p->m_battery = 160; }, 10, 100, 140, false, false, false},
};

class StaminaBatteryTest : public PlayerFixture, public ::testing::WithParamInterface<TimeCase> {};

// Runs one row and compares the end state. With 10 stamina the run ends after 0.5 s and the other
// 0.5 s recovers 5. Crouched with the run flag on, stamina still recovers: 50 + 2 * 10 = 70. A
// charge of 160 is not cut to the capacity first, so 10 s of light leave 140. In the wall case he
// is about a metre from the end of the row, and the little he spends getting there is regained
// well within the 3 s.
TEST_P(StaminaBatteryTest, OverTime) {
  const TimeCase& c = GetParam();
  Json scene = PlayerScene({}, {}, c.at);
  scene["objects"][0]["rotation"] = {0, 90, 0};  // along the long row, x from 2 to 22
  Load(scene);
  c.setup(player);
  Input::SetAxis("Vertical", c.vertical);
  Seconds(c.seconds);
  // What one frame can change. At 0.02 s a frame that is 0.4 stamina and 0.04 battery, so the
  // tolerances come to 0.9 and 0.06.
  const float staminaStep = 20 * kFrame, batteryStep = 2 * kFrame;
  EXPECT_NEAR(player->m_stamina, c.stamina, 1.5f * staminaStep + 0.3f);
  if (c.noBattery) EXPECT_LE(player->m_battery, 0);
  else EXPECT_NEAR(player->m_battery, c.battery, 1.5f * batteryStep);
  EXPECT_EQ(player->m_running, c.running);
  EXPECT_EQ(player->m_staminaRecovery, c.exhausted);
  EXPECT_EQ(player->noBattery, c.noBattery);
  engine::Image* staminaBar = Object("StaminaBar")->GetComponent<engine::Image>();
  // Stamina may end slightly above the capacity, so the expected fill is clamped to the bar's
  // range.
  EXPECT_NEAR(staminaBar->FillAmount(), std::clamp(player->m_stamina / player->m_maxStamina, 0.f, 1.f), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaminaBatteryTest, ::testing::ValuesIn(kTimeCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerMovementTest, ExhaustedPlayerCannotRunUntilStaminaIsFull) {
  Load(PlayerScene());
  player->SetRun();
  // 2 points last 0.1 s at 20 a second, so exhaustion sets in early in the half second and
  // recovery has already begun when it is checked.
  player->m_stamina = 2;
  Input::SetAxis("Vertical", 1);
  Seconds(0.5f);
  ASSERT_TRUE(player->m_staminaRecovery);
  EXPECT_FALSE(player->m_running);
  EXPECT_FLOAT_EQ(player->moveSpeed, 3);
  EXPECT_FALSE(Active("RunArrow"));
  EXPECT_EQ(Object("StaminaBar")->GetComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}));

  Input::SetAxis("Vertical", 0);
  // Some stamina is back by now, but the recovery flag blocks running until the capacity is
  // reached, not just until stamina is above zero.
  Input::PressButton("Run");
  Frames(2);
  EXPECT_FALSE(player->m_running) << "the run button does nothing while exhausted";
  EXPECT_FLOAT_EQ(player->moveSpeed, 3);

  // Even from zero, 100 points take 10 s, so 10.5 s is enough.
  Seconds(10.5f);  // back to the capacity at 10 a second
  EXPECT_FALSE(player->m_staminaRecovery);
  EXPECT_EQ(Object("StaminaBar")->GetComponent<engine::Image>()->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_LE(player->m_stamina, 100 + 10 * kFrame) << "at most one frame's gain past the capacity";
  Input::PressButton("Run");
  Frames(2);
  EXPECT_TRUE(player->m_running);
  EXPECT_FLOAT_EQ(player->moveSpeed, 5);
}

TEST_F(PlayerMovementTest, BatteryEmptiesAndTheRechargeAdvertFillsIt) {
  Load(PlayerScene());
  // Setting the field skips SetFlashlight, so the lit object is switched on by hand. Otherwise the
  // later check that it goes out would prove nothing.
  player->flashlight = true;
  Object("FlashlightOn")->SetActive(true);
  Seconds(10);
  EXPECT_NEAR(Object("BatteryBar")->GetComponent<engine::Image>()->FillAmount(), 0.8f, 0.01f);
  // Together with the first 10 s this makes 51 s, or 102 points of drain, just more than the full
  // charge.
  Seconds(41);  // 100 at 2 a second
  EXPECT_TRUE(player->noBattery);
  EXPECT_FALSE(player->flashlight);
  EXPECT_FALSE(Active("FlashlightOn"));
  EXPECT_FALSE(Active("FlashlightLight"));
  EXPECT_TRUE(Active("AdsFlashlight"));
  engine::Image* bar = Object("BatteryBar")->GetComponent<engine::Image>();
  EXPECT_EQ(bar->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(bar->FillAmount(), 1) << "an empty battery shows a full red bar";

  player->AdsFlashlight();
  Frames(1);
  EXPECT_FALSE(player->noBattery);
  EXPECT_FALSE(Active("AdsFlashlight"));
  // The narrow tolerance also shows that the recharge leaves the light off: a lit one would have
  // spent 0.04 in that frame.
  EXPECT_NEAR(player->m_battery, 100, 0.01f);
  EXPECT_EQ(bar->color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(PlayerMovementTest, FlashlightTogglesOnlyWithCharge) {
  Load(PlayerScene());
  // Clears earlier lines, so the message looked for below has to come from this toggle.
  engine::Log::ClearCapture();
  player->SetFlashlight();
  EXPECT_TRUE(player->flashlight);
  EXPECT_TRUE(Active("FlashlightOn"));
  EXPECT_TRUE(engine::Log::Contains("flashlightNew")) << "no FlashlightNew registered: the missing reference is logged";
  player->SetFlashlight();
  EXPECT_FALSE(player->flashlight);
  EXPECT_FALSE(Active("FlashlightOn"));
  // No frame runs after the charge is zeroed, so the refusal has to come from SetFlashlight
  // itself.
  player->m_battery = 0;
  player->SetFlashlight();
  EXPECT_FALSE(player->flashlight) << "no charge, no light";
}

// ---- footsteps ----------------------------------------------------------------------------

int StepLogs() {
  // Counts the line logged for a step since the capture was last cleared. Callers clear it first,
  // and a rise in the count tells them that a step has just sounded.
  int n = 0;
  for (const auto& e : engine::Log::Captured()) n += e.text == "PlayfootstepAudio";
  return n;
}

TEST_F(PlayerMovementTest, FootstepsFollowTheGround) {
  Json scene = PlayerScene({}, {}, {3, 1.05f, 3});
  scene["objects"][0]["rotation"] = {0, 90, 0};  // walking +x from carpet onto the tiles at x 12
  Load(scene);
  engine::Log::ClearCapture();
  Input::SetAxis("Vertical", 1);
  Frames(3);  // the ground is learnt from the contacts of the body's moves, once it has landed
  EXPECT_EQ(player->currentGround, "Carpet");
  EXPECT_FLOAT_EQ(player->volume, 0.6f) << "carpet does not override the default volume";
  ASSERT_EQ(player->m_FootstepSounds.size(), 4u);
  std::string last;
  int repeats = 0, steps = 0;
  // 6 m at 1.5 m a step is 4 steps. The bounds of 3 and 5 allow for where in a stride the loop
  // begins and ends.
  for (int i = 0; i < 100; ++i) {  // 2 s at 3 m/s, a step every 1.5 m
    Frames(1);
    // A frame covers 0.06 m, far less than a stride, so checking after each frame sees the steps
    // one at a time, while slot 0 still holds the clip just played.
    if (StepLogs() > steps) {
      steps = StepLogs();
      // rfind with position 0 matches at the start of the name, so this tests the prefix.
      EXPECT_EQ(player->m_FootstepSounds[0].name.rfind("step_carpet_", 0), 0u);
      repeats += player->m_FootstepSounds[0].name == last;
      last = player->m_FootstepSounds[0].name;
    }
  }
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 5);
  EXPECT_EQ(repeats, 0) << "the clip just played is never picked next";

  // About 7.5 m more brings him to around x 16.7, well onto the tiles, with time for a step there
  // to load and play the tile clips.
  Seconds(2.5f);
  ASSERT_GT(player->transform().position().x, 12.5f);
  EXPECT_EQ(player->currentGround, "Tile");
  EXPECT_FLOAT_EQ(player->volume, 0.9f);
  EXPECT_EQ(player->m_FootstepSounds[0].name.rfind("step_tile_", 0), 0u);
}

TEST_F(PlayerMovementTest, NoFootstepsWhileStanding) {
  Load(PlayerScene());
  engine::Log::ClearCapture();
  Seconds(2);
  EXPECT_EQ(StepLogs(), 0);
}

TEST_F(PlayerMovementTest, GroundDetectionFallsBackToTheFirstEntry) {
  Load(PlayerScene());
  // The hit is handed to the handler directly and no frame runs in between, so contacts from real
  // movement cannot change the ground before it is checked.
  engine::ControllerColliderHit hit;
  hit.material = "water";
  player->OnControllerColliderHit(hit);
  EXPECT_EQ(player->currentGround, "Water");
  hit.material = "wood";  // no entry
  player->OnControllerColliderHit(hit);
  EXPECT_EQ(player->currentGround, "Carpet");
  // Two entries for one material: the last one wins.
  player->GroundTypes[2].phyMat.name = "tile";
  // Tile and Concrete now both match this material. Getting Concrete, the later entry, shows that
  // the search does not stop at its first match.
  hit.material = "tile";
  player->OnControllerColliderHit(hit);
  EXPECT_EQ(player->currentGround, "Concrete");
}

TEST_F(PlayerMovementTest, SetGroundTypeActsOnlyOnANewName) {
  Load(PlayerScene());
  // A copy, so the volume changed below leaves the player's own table alone. The second call
  // differs from the first in volume but not in name, and the name is what decides whether
  // anything is applied.
  GroundType g = player->GroundTypes[1];
  player->SetGroundType(g);
  EXPECT_FLOAT_EQ(player->volume, 0.9f);
  g.volume = 0.1f;
  player->SetGroundType(g);
  EXPECT_FLOAT_EQ(player->volume, 0.9f) << "the same name changes nothing";
}

// ---- breathing ----------------------------------------------------------------------------

TEST_F(PlayerMovementTest, BreathingSwellsWhileAStalkerSeesThePlayer) {
  Load(PlayerScene());
  engine::AudioSource* breath = Object("Breath")->GetComponent<engine::AudioSource>();
  player->m_enemySeePlayer = true;
  Seconds(2);
  // The volume rises by 0.3 a second while he is seen. Three more seconds would make 1.5, so the
  // next check shows the stop at 1.
  EXPECT_NEAR(breath->volume, 0.6f, 0.01f);
  Seconds(3);
  EXPECT_FLOAT_EQ(breath->volume, 1);
  player->m_enemySeePlayer = false;
  Seconds(5);
  // It fades more slowly than it swells, by 0.1 a second: 5 s take it from 1 to 0.5, and 6 more
  // would pass zero, where it has to stop.
  EXPECT_NEAR(breath->volume, 0.5f, 0.01f);
  Seconds(6);
  EXPECT_FLOAT_EQ(breath->volume, 0);
}

}  // namespace
}  // namespace murk::testing
