// The first-play tutorial (look, then walk, then a closing window) and the two one-time hints.
#include <gtest/gtest.h>

#include "engine/store/preference_store.h"
#include "tests/play/player_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace murk::testing {
namespace {

using engine::Input;
using engine::PreferenceStore;
using engine::Quat;
using engine::Vec3;

// The player's room with the tutorial's windows and hint panels. Without a character body the
// tests place the player and turn the view exactly; with it the real axes drive him.
Json TutorialScene(bool withBody) {
  Json scene = PlayerScene();
  Json& objects = scene["objects"];
  if (!withBody) {
    // This relies on PlayerScene putting the player first in the list and the CharacterController
    // first among his components. A change of that order would remove something else.
    Json& comps = objects[0]["components"];
    comps.erase(comps.begin());  // the CharacterController
  }
  for (const char* w : {"FirstWindow", "SecondWindow", "ThirdWindow", "Hint1", "Hint2"}) objects.push_back(Widget(w, "", false));
  for (const char* v : {"HintVolume1", "HintVolume2"}) objects.push_back(Widget(v, ""));
  objects.push_back({{"name", "Tutorial"},
                     {"components", Json::array({{{"type", "TutorialManager"},
                                                  {"playerCamera", "Player/Camera"},
                                                  {"playerController", {{"object", "Player"}, {"component", "PlayerController"}}},
                                                  {"firstTutorialWindow", "FirstWindow"},
                                                  {"secondTutorialWindow", "SecondWindow"},
                                                  {"thirdTutorialWindow", "ThirdWindow"},
                                                  {"hint1", "Hint1"},
                                                  {"hint2", "Hint2"}}})}});
  return scene;
}

// Start loads the scene and picks up its manager and player; tests then step time, move or turn
// the player and ask which window shows. Most do without the body, so that positions and angles
// are exact.
class TutorialManagerTest : public PlayerFixture {
 protected:
  void TearDown() override {
    // Axes set by a test stay set until reset and would drive the player in the next one.
    Input::Reset();
    PlayerFixture::TearDown();
  }
  void Start(bool withBody = false) {
    Load(TutorialScene(withBody));
    tutorial = engine::FindObjectOfType<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    player = tutorial->playerController.Get();  // this scene's, not one left from an earlier load
  }
  // Which of the three windows shows: 0 none, else 1..3 (-1 when more than one does).
  int Window() const {
    int shown = 0;
    const char* names[] = {"FirstWindow", "SecondWindow", "ThirdWindow"};
    // A second active window turns the result into -1, and a third keeps it there. With windows 1
    // and 3 active, shown goes from 1 to -1.
    for (int i = 0; i < 3; ++i)
      if (Active(names[i])) shown = shown ? -1 : i + 1;
    return shown;
  }
  void Turn(float degrees) {
    // The angle is taken from the rotation the manager recorded at its start, not from the present
    // one: Turn(10) followed by Turn(10.1f) ends at 10.1 degrees, not 20.1. The tests let the
    // tutorial begin before they call this.
    player->transform().SetRotation(Quat::Euler(0, degrees, 0) * tutorial->initialCameraRotation);
  }
  TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialManagerTest, AFirstStartLocksTheViewBrieflyThenOnlyLookingIsAllowed) {
  Start(true);
  player->mouseSensetivity = 50;
  // Both axes are held from the beginning, so whatever keeps the player still below is the locks
  // and not a lack of input.
  Input::SetAxis("Mouse X", 1);
  Input::SetAxis("Vertical", 1);
  Vec3 at = player->transform().position();
  Seconds(0.16f);  // 0.18 s in, counting the load's frame
  EXPECT_TRUE(player->lockedCamera);
  EXPECT_TRUE(player->lockedMovement);
  EXPECT_NEAR(player->clampY, 0, 1e-4f) << "no turning while the camera is locked";
  EXPECT_EQ(Window(), 0);

  // That makes about 0.24 s in all, so the camera lock has to end between 0.18 and 0.24 s.
  Seconds(0.06f);
  EXPECT_FALSE(player->lockedCamera);
  EXPECT_GT(player->clampY, 0) << "the view turns";
  // Turning past 10 degrees takes a tenth of a second here; until then he cannot walk.
  EXPECT_EQ(Window(), 1);
  EXPECT_TRUE(player->lockedMovement);
  EXPECT_NEAR(engine::Distance(player->transform().position(), at), 0, 0.05f);

  Seconds(0.2f);
  EXPECT_TRUE(tutorial->hasCameraMoved);
  EXPECT_FALSE(player->lockedMovement);
  // Stops the turning so that he walks straight; the vertical axis is still held and carries him
  // past the distance.
  Input::SetAxis("Mouse X", 0);
  Seconds(1);
  EXPECT_EQ(Window(), 3) << "walking on the real body finishes the tutorial";
}

TEST_F(TutorialManagerTest, TheThresholdsMustBePassedNotMet) {
  Start();
  Seconds(0.2f);
  ASSERT_EQ(Window(), 1);
  // The limit itself must not count, so the test stands on it first and then goes just beyond.
  Turn(10);
  Seconds(0.1f);
  EXPECT_EQ(Window(), 1) << "exactly 10 degrees";
  EXPECT_TRUE(player->lockedMovement);
  Turn(10.1f);
  Seconds(0.04f);
  EXPECT_EQ(Window(), 2);
  EXPECT_FALSE(player->lockedMovement);

  Vec3 start = tutorial->initialPlayerPosition;
  // Each position is measured from the recorded start, not from the last place, so this is a
  // distance of exactly 1.
  player->transform().SetPosition(start + Vec3{1, 0, 0});
  Seconds(0.1f);
  EXPECT_EQ(Window(), 2) << "exactly 1.0 unit";
  // Along the ground this is only 0.81, less than the limit. With the height the squares add up to
  // 0.36 + 0.6561 = 1.0161, so it passes only if the height counts.
  player->transform().SetPosition(start + Vec3{0, 0.6f, 0.81f});  // 1.0088 with the height
  Seconds(0.04f);
  EXPECT_EQ(Window(), 3);
}

TEST_F(TutorialManagerTest, ThePitchOfTheCameraCountsAsATurn) {
  Start();
  Seconds(0.2f);
  // Only the camera tilts and the body keeps its heading, so the turn must be measured on the
  // camera. The negative angle shows that the direction does not matter.
  Object("Camera")->transform().SetLocalRotation(Quat::Euler(-10.5f, 0, 0));
  Seconds(0.04f);
  EXPECT_EQ(Window(), 2);
}

TEST_F(TutorialManagerTest, TheDoneKeyIsStoredWhenTheThirdWindowShowsAndNotFlushed) {
  Start();
  Seconds(0.2f);
  Turn(20);
  Seconds(0.04f);
  // Finishing the looking step stores nothing: a player who stops here gets the tutorial again.
  EXPECT_FALSE(PreferenceStore::HasKey("Tutorial"));
  player->transform().SetPosition(tutorial->initialPlayerPosition + Vec3{2, 0, 0});
  Seconds(0.04f);
  ASSERT_EQ(Window(), 3);
  EXPECT_EQ(PreferenceStore::GetInt("Tutorial"), 1);
  EXPECT_TRUE(tutorial->didTutorial);
  // The closing window stays for 5 seconds; the two checks fall just before and just after that.
  Seconds(4.9f);
  EXPECT_EQ(Window(), 3);
  Seconds(0.2f);
  EXPECT_EQ(Window(), 0);
  // Reload goes back to what was last saved, and the manager only set the key.
  PreferenceStore::Reload();
  EXPECT_FALSE(PreferenceStore::HasKey("Tutorial")) << "the next save of the store takes it along";
}

TEST_F(TutorialManagerTest, ADoneTutorialNeverStartsOrLocks) {
  // Only the value 1 means done: 0 and 2 run the tutorial again. TutorialScript reads the same key
  // differently and looks only at whether it exists.
  for (int stored : {1, 0, 2}) {
    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt("Tutorial", stored);
    // Each round loads the scene anew, so a new manager reads the value just stored.
    Start();
    Seconds(0.3f);
    bool runs = stored != 1;
    EXPECT_EQ(tutorial->didTutorial, !runs) << stored;
    EXPECT_EQ(Window(), runs ? 1 : 0) << stored;
    EXPECT_EQ(player->lockedMovement, runs) << stored;
  }
}

TEST_F(TutorialManagerTest, ASecondHintSoonAfterTheFirstClosesWithIt) {
  Start();
  engine::GameObject* volume1 = Object("HintVolume1");
  engine::GameObject* volume2 = Object("HintVolume2");
  tutorial->ShowHint1(volume1);
  EXPECT_TRUE(Active("Hint1"));
  // The second hint starts at 3 s, so the first one's closing step at 5 s falls in the middle of
  // its time. The second's own step follows at 8 s.
  Seconds(3);
  tutorial->ShowHint2(volume2);
  EXPECT_TRUE(Active("Hint2"));
  EXPECT_EQ(PreferenceStore::GetInt("Hint"), 1);
  Seconds(1.96f);
  EXPECT_TRUE(Active("Hint2"));
  Seconds(0.08f);  // 5 s after the first: both panels and the first volume go
  EXPECT_FALSE(Active("Hint1"));
  EXPECT_FALSE(Active("Hint2"));
  EXPECT_FALSE(volume1->activeSelf());
  EXPECT_TRUE(volume2->activeSelf());
  // Now at about 7.94 s, shortly before the second step is due.
  Seconds(2.9f);
  EXPECT_TRUE(volume2->activeSelf());
  Seconds(0.1f);  // 5 s after the second
  EXPECT_FALSE(volume2->activeSelf()) << "the second closing step switches off its own volume";

  // Once the second hint has been shown, neither hint opens again, even when called directly.
  tutorial->ShowHint1(volume1);
  tutorial->ShowHint2(volume2);
  EXPECT_FALSE(Active("Hint1"));
  EXPECT_FALSE(Active("Hint2"));
}

TEST_F(TutorialManagerTest, TheFirstHintShowsAgainUntilTheSecondHasShownEvenAfterARestart) {
  Start();
  // Showing the first hint alone stores nothing that blocks it, so the second round shows it
  // again.
  for (int i = 0; i < 2; ++i) {
    tutorial->ShowHint1(Object("HintVolume1"));
    EXPECT_TRUE(Active("Hint1")) << i;
    Seconds(5.1f);
    EXPECT_FALSE(Active("Hint1")) << i;
  }
  tutorial->ShowHint2(Object("HintVolume2"));
  // The hint key must be saved first, or Reload would drop it and the restart would have nothing
  // to remember.
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Reload();
  Start();
  EXPECT_TRUE(tutorial->didHints);
  tutorial->ShowHint1(Object("HintVolume1"));
  EXPECT_FALSE(Active("Hint1"));
}

}  // namespace
}  // namespace murk::testing
