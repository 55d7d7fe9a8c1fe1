/*
 * Checks what the picture papers do and how the controller switches between the player's view, a
 * stalker's eyes and the security cameras. The three groups build on the same fixture: paper tests
 * place two stalkers, eye tests three at known distances, and camera tests line up cameras whose
 * position tells them apart. Both special views lock the player and switch off his camera, and
 * leaving them must put everything back. InNormalView, CameraOn and CamerasOn therefore look for
 * leftovers as well as for the expected change.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/play/game_controll_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

using Effect = PicturePaperEffect;

// ---- picture-paper effects --------------------------------------------------------------------

class PaperEffectTest : public GameControllTest {
 protected:
  // The two stalkers differ in one point: the watcher already sees the player, so it ignores a
  // call, while the roamer answers it. The player stands away from the origin so that a search
  // point left at its default would not pass for his position.
  void SetUp() override {
    GameControllTest::SetUp();
    playerObject->transform().SetPosition({5, 0, 5});
    watcher = AddStalker("Watcher", {30, 0, 0});
    watcher->seePlayer = true;
    roamer = AddStalker("Roamer", {-30, 0, 0});
    Frames(1);
  }
  bool AllSee() const { return watcher->alwaysSeePlayer && roamer->alwaysSeePlayer; }
  bool NoneSees() const { return !watcher->alwaysSeePlayer && !roamer->alwaysSeePlayer; }
  // Being called means searching with the player's place from SetUp as the last seen point; the
  // tolerance absorbs float error.
  bool RoamerCalled() const {
    return roamer->searchPlayer && engine::Distance(roamer->LastSawPoint(), {5, 0, 5}) < 1e-4f;
  }
  Enemy* watcher = nullptr;
  Enemy* roamer = nullptr;
};

TEST_F(PaperEffectTest, EachEffectAppliesAsItsTypeSays) {
  // The papers follow one another on the same controller, so each check also sees what the
  // previous paper left behind: unlimited stamina ends with the next paper, but pills stay
  // counted.
  gc->SetEffect(Effect::EnemyCall);
  EXPECT_TRUE(RoamerCalled());
  EXPECT_FALSE(watcher->searchPlayer) << "a stalker that sees the player ignores the call";
  EXPECT_EQ(gc->m_currentEffect, Effect::EnemyCall);

  gc->SetEffect(Effect::EnemyAlwaysSeePlayer);
  EXPECT_TRUE(AllSee());

  gc->SetEffect(Effect::UnlimitedStamina);
  EXPECT_TRUE(player->m_unlimitedStamina);

  gc->SetEffect(Effect::AddEyePills);
  EXPECT_EQ(gc->m_eyesCount, 1);
  EXPECT_FALSE(player->m_unlimitedStamina) << "the new paper replaced the stamina effect";

  gc->SetEffect(Effect::Null);
  EXPECT_EQ(gc->m_currentEffect, Effect::Null);
  EXPECT_EQ(gc->m_eyesCount, 1) << "pills stay when their effect is replaced";
}

TEST_F(PaperEffectTest, AlwaysSeeEndsWithTheNextPaperWhateverItIs) {
  for (int next : {0, 1, 2, 3, 4, 5, 6, 9}) {
    // Null ends the effect of the previous round. The roamer is then set searching by hand, so
    // that its stop shows the return to patrol. A random paper may draw always-see again, and a
    // call starts a search of its own, so these outcomes skip the checks that cannot hold for
    // them.
    gc->SetEffect(Effect::Null);
    gc->SetEffect(Effect::EnemyAlwaysSeePlayer);
    roamer->searchPlayer = true;
    ASSERT_TRUE(AllSee());
    gc->SetEffect(next);
    if (gc->m_currentEffect == Effect::EnemyAlwaysSeePlayer) continue;  // drawn again by a random paper
    EXPECT_TRUE(NoneSees()) << "next paper " << next;
    if (gc->m_currentEffect != Effect::EnemyCall) {
      EXPECT_FALSE(roamer->searchPlayer) << "back to patrol after paper " << next;
    }
  }
}

TEST_F(PaperEffectTest, RandomPapersHoldTheTypeActuallyApplied) {
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    // Null ends the last effect and ResetPatrol the last call, which would otherwise look like the
    // result of this draw. Pills pile up over the rounds, so they are compared by difference.
    gc->SetEffect(Effect::Null);
    roamer->ResetPatrol();
    int pillsBefore = gc->m_eyesCount;
    gc->SetEffect(Effect::Random);
    const int applied = gc->m_currentEffect;
    seen.insert(applied);
    // Relies on the four concrete effects having neighbouring values. It also shows that Random
    // does not stay behind as the current effect.
    ASSERT_TRUE(applied >= Effect::EnemyCall && applied <= Effect::AddEyePills) << applied;
    EXPECT_EQ(AllSee(), applied == Effect::EnemyAlwaysSeePlayer);
    EXPECT_EQ(player->m_unlimitedStamina, applied == Effect::UnlimitedStamina);
    EXPECT_EQ(gc->m_eyesCount - pillsBefore, applied == Effect::AddEyePills ? 1 : 0);
    EXPECT_EQ(RoamerCalled(), applied == Effect::EnemyCall);
  }
  EXPECT_EQ(seen.size(), 4u) << "all four outcomes come up";
}

TEST_F(PaperEffectTest, RandomBadPapersAreOnlyTheHarmfulOnes) {
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) {
    gc->SetEffect(Effect::Null);
    roamer->ResetPatrol();
    gc->SetEffect(Effect::RandomBad);
    seen.insert(gc->m_currentEffect);
    EXPECT_EQ(AllSee(), gc->m_currentEffect == Effect::EnemyAlwaysSeePlayer);
    EXPECT_EQ(RoamerCalled(), gc->m_currentEffect == Effect::EnemyCall);
  }
  // Comparing whole sets shows that both harmful effects came up in the 100 draws and that nothing
  // else did.
  EXPECT_EQ(seen, (std::set<int>{Effect::EnemyCall, Effect::EnemyAlwaysSeePlayer}));
}

TEST_F(PaperEffectTest, ThePlayerHearsBreathingWhileAnyStalkerSeesHim) {
  Frames(1);
  EXPECT_TRUE(player->m_enemySeePlayer);
  // The player's flag is refreshed as frames run, and the watcher was the one stalker that saw
  // him, so it must drop in the next frame.
  watcher->seePlayer = false;
  Frames(1);
  EXPECT_FALSE(player->m_enemySeePlayer);
}

// ---- enemy-eyes view --------------------------------------------------------------------------

class EnemyEyesTest : public GameControllTest {
 protected:
  void SetUp() override {
    GameControllTest::SetUp();
    gc->m_maxWatchTime = 2;
    // The order of these calls fixes the indexes the tests expect: Far is 0, NearA is 1 and NearB
    // is 2.
    far = AddStalker("Far", {50, 0, 0});
    nearA = AddStalker("NearA", {10, 0, 0});
    nearB = AddStalker("NearB", {0, 0, 10});  // as near as NearA: the lower index wins
    Frames(1);
  }
  // Includes the player's lock and all three head cameras, so a single leftover from the enemy
  // view makes it false.
  bool InNormalView() const {
    return !gc->m_isOnEnemyEyesView && Shown(gc->gameControllPanel) && !Shown(gc->enemyEyesControllPanel) &&
           camera->activeSelf() && !player->locked && !Live(far->m_enemyHeadCamera).activeSelf() &&
           !Live(nearA->m_enemyHeadCamera).activeSelf() && !Live(nearB->m_enemyHeadCamera).activeSelf();
  }
  Enemy *far = nullptr, *nearA = nullptr, *nearB = nullptr;
};

TEST_F(EnemyEyesTest, WithoutAPillNothingHappens) {
  gc->SetEnemyEyes();
  EXPECT_TRUE(InNormalView());
  EXPECT_EQ(gc->m_eyesCount, 0);
}

TEST_F(EnemyEyesTest, APillShowsTheNearestStalkersEyesUntilTheTimeRunsOut) {
  gc->AddEyePills(2);
  EXPECT_EQ(gc->GetNearestEnemy(), 1);
  gc->SetEnemyEyes();
  EXPECT_EQ(gc->m_eyesCount, 1);
  EXPECT_TRUE(gc->m_isOnEnemyEyesView);
  EXPECT_FALSE(Shown(gc->gameControllPanel));
  EXPECT_TRUE(Shown(gc->enemyEyesControllPanel));
  EXPECT_TRUE(player->locked);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(Live(nearA->m_enemyHeadCamera).activeSelf());
  EXPECT_FALSE(Live(nearB->m_enemyHeadCamera).activeSelf());

  // The checks at 1.9 s and 2.1 s lie around the 2 s watch time from SetUp. Running out of time
  // costs no second pill.
  Seconds(1.9);
  EXPECT_TRUE(gc->m_isOnEnemyEyesView);
  Seconds(0.2);
  EXPECT_TRUE(InNormalView());
  EXPECT_FLOAT_EQ(gc->m_currentWatchTime, 0);
  EXPECT_EQ(gc->m_eyesCount, 1);
}

TEST_F(EnemyEyesTest, TheButtonEndsTheViewEarly) {
  gc->AddEyePills(1);
  gc->SetEnemyEyes();
  Seconds(0.5);
  // The same call that opens the view closes it, here after 0.5 of the 2 s, and takes no further
  // pill.
  gc->SetEnemyEyes();
  EXPECT_TRUE(InNormalView());
  EXPECT_EQ(gc->m_eyesCount, 0);
}

TEST_F(EnemyEyesTest, ALockedPlayerTakesTheEndingPathAndKeepsHisPill) {
  gc->AddEyePills(1);
  player->locked = true;  // paused, hiding or in the camera view
  gc->SetEnemyEyes();
  // InNormalView asks for an unlocked player, so the call has also lifted the lock that was set
  // above.
  EXPECT_TRUE(InNormalView());
  EXPECT_EQ(gc->m_eyesCount, 1);
}

TEST_F(EnemyEyesTest, TheNearestIsTheClosestByStraightLine) {
  // From here Far is 5 m away, NearA 35 m and NearB about 46 m. From the second place NearB is 1 m
  // away and NearA about 13 m.
  playerObject->transform().SetPosition({45, 0, 0});
  EXPECT_EQ(gc->GetNearestEnemy(), 0);
  playerObject->transform().SetPosition({0, 0, 9});
  EXPECT_EQ(gc->GetNearestEnemy(), 2);
}

TEST_F(GameControllTest, EnemyEyesWithNoStalkerKeepsThePill) {
  Frames(1);
  gc->AddEyePills(1);
  gc->SetEnemyEyes();
  EXPECT_FALSE(gc->m_isOnEnemyEyesView);
  EXPECT_EQ(gc->m_eyesCount, 1);
  EXPECT_TRUE(camera->activeSelf());
}

// ---- security cameras -------------------------------------------------------------------------

class SecurityCamerasTest : public GameControllTest {
 protected:
  // Cameras stand at x = 10, 20, 30 and so on, so the position of a sound tells which camera
  // played it. They start switched off, as the controller turns on the one being watched. The
  // closing frame runs for an empty list too, so the controller has begun in either case.
  void AddCameras(std::initializer_list<const char*> rooms) {
    float x = 0;
    for (const char* room : rooms) {
      engine::GameObject* cam = engine::GameObject::Create(std::string("Cam") + room);
      cam->transform().SetPosition({x += 10, 3, 0});
      cam->SetActive(false);
      Videcam v;
      v.m_camera = cam;
      v.m_cameraRoonName = room;
      gc->m_videcams.push_back(v);
    }
    Frames(1);
  }
  bool CameraOn(int i) const { return Live(gc->m_videcams[i].m_camera).activeSelf(); }
  int CamerasOn() const {
    int n = 0;
    for (size_t i = 0; i < gc->m_videcams.size(); ++i) n += CameraOn(static_cast<int>(i));
    return n;
  }
};

TEST_F(SecurityCamerasTest, WithoutCamerasNothingHappens) {
  AddCameras({});
  gc->SetSecurityCameras();
  EXPECT_FALSE(gc->m_isOnSecurityCamerasView);
  EXPECT_FALSE(player->locked);
  EXPECT_TRUE(OneShots("CamOn").empty());
  gc->SetSecurityCamerasChange(1);  // nothing to switch, nothing to play
  EXPECT_TRUE(OneShots("CamChange").empty());
}

TEST_F(SecurityCamerasTest, OpeningShowsCameraZeroAndClosingRestoresThePlayer) {
  AddCameras({"Lobby", "Pool", "Office"});
  gc->SetSecurityCameras();
  EXPECT_TRUE(gc->m_isOnSecurityCamerasView);
  EXPECT_TRUE(player->locked);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(Shown(gc->gameControllPanel));
  EXPECT_TRUE(Shown(gc->videcamControllPanel));
  EXPECT_TRUE(CameraOn(0));
  EXPECT_EQ(Live(gc->m_videcamRoomNameText).text, "Camera Lobby");
  ASSERT_EQ(OneShots("CamOn").size(), 1u);
  EXPECT_FLOAT_EQ(OneShots("CamOn")[0].x, 10);

  // Moves on to camera 1 before closing, so that switching off camera 0 alone would not be enough.
  gc->SetSecurityCamerasChange(1);
  gc->SetSecurityCameras();
  EXPECT_FALSE(gc->m_isOnSecurityCamerasView);
  EXPECT_FALSE(player->locked);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_TRUE(Shown(gc->gameControllPanel));
  EXPECT_FALSE(Shown(gc->videcamControllPanel));
  EXPECT_EQ(CamerasOn(), 0) << "the camera being watched is switched off";
  EXPECT_EQ(OneShots("CamOff").size(), 1u);
}

TEST_F(SecurityCamerasTest, ALockedPlayerCannotOpenTheView) {
  AddCameras({"Lobby"});
  player->locked = true;
  gc->SetSecurityCameras();
  EXPECT_FALSE(gc->m_isOnSecurityCamerasView);
  EXPECT_EQ(CamerasOn(), 0);
}

TEST_F(SecurityCamerasTest, SwitchingWrapsBothWays) {
  AddCameras({"Lobby", "Pool", "Office"});
  gc->SetSecurityCameras();
  // Argument 0 steps back, while 1 and 5 both step forward. With three cameras the path is 0 to 2,
  // 2 to 0 and 0 to 1.
  gc->SetSecurityCamerasChange(0);  // back from camera 0
  EXPECT_EQ(gc->m_currentVidecam, 2);
  EXPECT_TRUE(CameraOn(2));
  EXPECT_EQ(CamerasOn(), 1);
  EXPECT_EQ(Live(gc->m_videcamRoomNameText).text, "Camera Office");
  gc->SetSecurityCamerasChange(1);  // forward from the last
  EXPECT_EQ(gc->m_currentVidecam, 0);
  EXPECT_EQ(Live(gc->m_videcamRoomNameText).text, "Camera Lobby");
  gc->SetSecurityCamerasChange(5);
  EXPECT_EQ(gc->m_currentVidecam, 1);
  EXPECT_EQ(CamerasOn(), 1);
  std::vector<engine::Vec3> changes = OneShots("CamChange");
  // No frame runs between the switches, so all three sounds are still there. The last one found is
  // taken as the newest, and x = 20 is camera 1.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(changes.back().x, 20) << "played at the camera now current";
}

TEST_F(SecurityCamerasTest, ASingleCameraOnlyReplaysTheChangeSound) {
  AddCameras({"Lobby"});
  gc->SetSecurityCameras();
  // With one camera the step wraps onto the same index, and that camera must still be on
  // afterwards.
  gc->SetSecurityCamerasChange(1);
  EXPECT_EQ(gc->m_currentVidecam, 0);
  EXPECT_TRUE(CameraOn(0));
  EXPECT_EQ(OneShots("CamChange").size(), 1u);
}

TEST_F(SecurityCamerasTest, ResetPlayerStatesLeavesBothViews) {
  AddCameras({"Lobby", "Pool"});
  Enemy* stalker = AddStalker("Stalker", {5, 0, 0});
  gc->SetSecurityCameras();
  // The enemy view is set up by hand, because the open camera view has locked the player and a
  // locked player cannot enter it through SetEnemyEyes.
  gc->m_isOnEnemyEyesView = true;  // both at once, as a scene event may leave them
  Live(stalker->m_enemyHeadCamera).SetActive(true);
  gc->ResetPlayerStates();
  EXPECT_FALSE(gc->m_isOnEnemyEyesView);
  EXPECT_FALSE(gc->m_isOnSecurityCamerasView);
  EXPECT_FALSE(Live(stalker->m_enemyHeadCamera).activeSelf());
  EXPECT_EQ(CamerasOn(), 0);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_FALSE(player->locked);
  EXPECT_EQ(OneShots("CamOff").size(), 1u);
}
