/*
 * Runs the controls lesson as a chain of coroutines: OnEnable locks the player, TutorialSequence
 * frees the camera and then movement as each step is met, and CloseTutorial records the result.
 * The hints run beside it, shown by outside calls and closed by CloseHint after a delay. OnEnable
 * loads the stored results into didTutorial and didHints.
 */
#include "tutorial/tutorial_manager.h"

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"

MURK_REGISTER(TutorialManager)

using engine::PreferenceStore;

namespace {
// A reference that gives null is skipped, so a window may be left unset.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void TutorialManager::OnEnable() {
  if (PreferenceStore::GetInt("Tutorial", 0) == 1) {
    didTutorial = true;
  } else if (!didTutorial) {
    PlayerController* pc = playerController.Require("TutorialManager.playerController");
    if (pc) {
      pc->lockedCamera = true;
      pc->lockedMovement = true;
      StartCoroutine(TutorialSequence(), "TutorialSequence");
    }
  }
  if (PreferenceStore::GetInt("Hint", 0) == 1) didHints = true;
}

engine::Task TutorialManager::TutorialSequence() {
  co_await engine::Wait(kUnlockDelay);
  PlayerController* pc = playerController.Get();
  engine::GameObject* cam = playerCamera.Require("TutorialManager.playerCamera");
  if (!pc || !cam) co_return;
  pc->lockedCamera = false;
  Show(firstTutorialWindow, true);
  Show(secondTutorialWindow, false);
  Show(thirdTutorialWindow, false);
  initialCameraRotation = cam->transform().rotation();
  initialPlayerPosition = pc->transform().position();

  // A lost camera also ends the wait, so the check below must tell that from a real turn. Exactly
  // 10 degrees keeps waiting; 10.5 goes on.
  co_await engine::Until([this] {
    engine::GameObject* c = playerCamera.Get();
    return !c || engine::Quat::Angle(c->transform().rotation(), initialCameraRotation) > kTurnDegrees;
  });
  if (!playerCamera || !playerController) co_return;
  hasCameraMoved = true;
  if (PlayerController* p = playerController.Get()) p->lockedMovement = false;
  Show(firstTutorialWindow, false);
  Show(secondTutorialWindow, true);

  // Measured straight from the position stored when the camera was freed: 0.8 out and 0.8 back
  // counts as 0.
  co_await engine::Until([this] {
    PlayerController* p = playerController.Get();
    return !p || engine::Distance(p->transform().position(), initialPlayerPosition) > kWalkDistance;
  });
  if (!playerController) co_return;
  Show(secondTutorialWindow, false);
  Show(thirdTutorialWindow, true);
  StartCoroutine(CloseTutorial(), "CloseTutorial");
}

engine::Task TutorialManager::CloseTutorial() {
  // Stored at once but not flushed: the next save of the store takes it along.
  PreferenceStore::SetInt("Tutorial", 1);
  didTutorial = true;
  co_await engine::Wait(kWindowTime);
  Show(thirdTutorialWindow, false);
}

void TutorialManager::ShowHint1(engine::GameObject* hint1Collider) {
  if (didHints) return;
  Show(hint1, true);
  StartCoroutine(CloseHint(engine::Ref<engine::GameObject>(hint1Collider)), "CloseHint");
}

void TutorialManager::ShowHint2(engine::GameObject* hint1Collider) {
  if (didHints) return;
  Show(hint2, true);
  StartCoroutine(CloseHint(engine::Ref<engine::GameObject>(hint1Collider)), "CloseHint");
  // Ends both hints: from here on ShowHint1 returns early too.
  didHints = true;
  PreferenceStore::SetInt("Hint", 1);
}

// Holds a Ref, not a raw pointer, so the object is looked up again after the wait.
engine::Task TutorialManager::CloseHint(engine::Ref<engine::GameObject> toHide) {
  co_await engine::Wait(kWindowTime);
  // Both panels close together: a second hint shown soon after the first goes with it.
  Show(toHide, false);
  Show(hint2, false);
  Show(hint1, false);
}
