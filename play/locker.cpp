/*
 * Hides the player and brings him back, running one of two coroutines on each press of the
 * interact button, as isHiding says. The trigger handlers look after that button: entering hooks
 * it to ToggleHide and leaving unhooks it. Both coroutines move the same hide camera through
 * MoveCamera and keep moving_ set from their first line to their last. What the way in switches
 * off, the way out switches on again, so the two have to be changed together.
 */
#include "play/locker.h"

#include <algorithm>

#include "core/layers.h"
#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(locker)

void locker::Awake() { FindPlayer(); }

// Fills what the scene left empty; again at the first entry for a player who came from another level.
void locker::FindPlayer() {
  using engine::GameObject;
  // Only empty fields are filled, so what the scene assigns wins. The lookups after the player
  // hang on him and are left for a later call when there is none.
  if (!player) player = GameObject::FindWithTag(Tags::Player);
  if (!mainCamera) mainCamera = GameObject::FindWithTag(Tags::MainCamera);
  if (!closetAnimator) closetAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  GameObject* p = player.Get();
  if (!p) return;
  if (!interactButton)
    if (auto* pc = p->GetComponent<PlayerController>()) interactButton = pc->interactBT;
  if (!playerController) playerController = p->GetComponent<engine::CharacterController>();
  if (playerMeshes.empty())
    for (auto* m : p->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) playerMeshes.emplace_back(m);
}

void locker::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player) || isHiding) return;
  FindPlayer();
  engine::Button* b = interactButton.Require("locker.interactButton");
  if (!b) return;
  b->gameObject()->SetActive(true);
  // The button is the player's own unless the scene names another. Clearing it first keeps a
  // repeated entry from stacking a second ToggleHide on one press.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([self = engine::Ref<locker>(this)] {
    if (locker* l = self.Get()) l->ToggleHide();
  });
}

void locker::OnTriggerExit(engine::Collider* other) {
  // While hidden the player has no Player tag and isHiding is set, so an exit cannot take away the
  // button he needs to get out.
  if (!other || !other->CompareTag(Tags::Player) || isHiding) return;
  engine::Button* b = interactButton.Get();
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->gameObject()->SetActive(false);
}

void locker::ToggleHide() {
  // One sequence at a time: a press while the camera is still moving is ignored, so the way in and
  // the way out never fight over the camera and the player's body.
  if (moving_) return;
  bool wasHiding = isHiding;
  isHiding = !isHiding;
  if (wasHiding) StartCoroutine(ExitCloset(), "ExitCloset");
  else StartCoroutine(HideInCloset(), "HideInCloset");
}

void locker::SetOpen(int open) {
  if (engine::Animator* a = closetAnimator.Get()) a->SetInteger("Open", open);
}

engine::Task locker::MoveCamera(engine::GameObject* targetObject, float seconds) {
  engine::GameObject* camObject = hideCamera.Get();
  // References are taken before the first suspension: either object may be destroyed between
  // frames, and the loop checks both before touching a transform.
  engine::Ref<engine::GameObject> target(targetObject), cam(camObject);
  if (!target || !camObject) co_return;
  engine::Transform& t = camObject->transform();
  engine::Vec3 fromPos = t.position();
  engine::Quat fromRot = t.rotation();
  double start = engine::Time::time();
  for (;;) {
    engine::GameObject* targetNow = target.Get();
    if (!targetNow || !cam) co_return;
    // The target's pose is read again on each frame, so a moving target is still met. With seconds
    // 2 and 0.5 s gone, f is 0.25, a quarter of the way from the starting pose.
    engine::Transform& to = targetNow->transform();
    // A zero or negative time jumps; otherwise the blend runs from the pose at the start of the move.
    float f = seconds > 0 ? static_cast<float>((engine::Time::time() - start) / seconds) : 1.f;
    if (f >= 1.f) {
      t.SetPosition(to.position());
      t.SetRotation(to.rotation());
      co_return;
    }
    f = std::max(0.f, f);
    t.SetPosition(engine::Lerp(fromPos, to.position(), f));
    t.SetRotation(engine::Quat::Slerp(fromRot, to.rotation(), f));
    co_await engine::NextFrame();
  }
}

engine::Task locker::HideInCloset() {
  moving_ = true;
  // Must come before the tag is cleared, as the player is looked up by that tag.
  FindPlayer();
  if (engine::GameObject* p = player.Require("locker.player")) {
    p->tag = Tags::Untagged;
    p->SetLayerByName(GameLayers::DefaultName);
  }
  for (auto& m : playerMeshes)
    if (auto* r = m.Get()) r->SetEnabled(false);
  if (auto* body = playerController.Get()) body->SetEnabled(false);
  engine::GameObject* main = mainCamera.Get();
  engine::GameObject* cam = hideCamera.Require("locker.hideCamera");
  if (cam && main) {
    // The view leaves from where the player's eyes are.
    cam->transform().SetPosition(main->transform().position());
    cam->transform().SetRotation(main->transform().rotation());
  }
  if (main) main->SetActive(false);
  if (cam) cam->SetActive(true);
  // With enterSpeed 1 the way in lasts about 2.2 s: 1 to the front, 0.2 for the door, 1 to the
  // inside. A missing camera or target ends its move at once and the rest still runs.
  co_await MoveCamera(hidePosition.Require("locker.hidePosition"), enterSpeed);
  SetOpen(1);
  co_await engine::Wait(0.2);
  co_await MoveCamera(insideClosetPosition.Require("locker.insideClosetPosition"), enterSpeed);
  SetOpen(0);
  moving_ = false;
}

engine::Task locker::ExitCloset() {
  moving_ = true;
  SetOpen(1);
  co_await engine::Wait(0.2);
  // The main camera is still inactive here and only its transform serves as the goal, so the
  // switch back to it below shows the same view.
  co_await MoveCamera(mainCamera.Require("locker.mainCamera"), leaveSpeed);
  if (engine::GameObject* cam = hideCamera.Get()) cam->SetActive(false);
  if (engine::GameObject* main = mainCamera.Get()) main->SetActive(true);
  for (auto& m : playerMeshes)
    if (auto* r = m.Get()) r->SetEnabled(true);
  if (auto* body = playerController.Get()) body->SetEnabled(enabled());
  if (engine::GameObject* p = player.Get()) {
    p->tag = Tags::Player;
    p->SetLayerByName(GameLayers::PlayerName);
  }
  SetOpen(0);
  moving_ = false;
}
