#include "interaction/interaction_raycaster.h"

#include "core/interaction_message.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(InteractionRaycaster)

namespace {
constexpr const char* kLoopName = "RaycastRoutine";
constexpr const char* kCooldownName = "InteractionCooldown";
}  // namespace

void InteractionRaycaster::OnEnable() {
  // A cooldown cut short while switched off (its object deactivated) would otherwise leave every
  // later press ignored; a fresh enable starts ready.
  StopCoroutine(kCooldownName);
  isReadyToInteract = true;
  // Sequences outlive a component switch-off, so the old loop is stopped here too: a re-enable
  // must leave exactly one loop running.
  StopCoroutine(loop_);
  loop_ = StartCoroutine(RaycastRoutine(), kLoopName);
}

void InteractionRaycaster::OnDisable() {
  StopCoroutine(loop_);
  loop_ = {};
  offering_ = false;
}

size_t InteractionRaycaster::RunningLoops() const { return loop_.IsRunning() ? 1 : 0; }

engine::Task InteractionRaycaster::RaycastRoutine() {
  for (;;) {
    co_await engine::Wait(kRayInterval);
    Look();
  }
}

void InteractionRaycaster::Look() {
  engine::Vec3 forward = transform().forward();
  engine::Vec3 direction = forward.Length() < 0.00001f ? engine::Vec3{} : forward / forward.Length();
  engine::RaycastHit hit;
  bool found = engine::Physics::Raycast(transform().position(), direction, &hit, interactDistance,
                                        interactionLayer.value);
  engine::Button* button = interactionButton.Get();
  if (!button) return;
  if (found) {
    offering_ = true;
    button->gameObject()->SetActive(true);
    button->onClick.RemoveAllListeners();
    engine::Ref<engine::GameObject> target(hit.gameObject());
    engine::Ref<InteractionRaycaster> self(this);
    button->onClick.AddListener([self, target] {
      if (InteractionRaycaster* r = self.Get()) r->InteractWithObject(target.Get());
    });
  } else if (offering_) {
    // Only an offer of its own is withdrawn: the same button is taken over by volumes (a locker,
    // a stair) while the ray meets nothing, and their offer must stand.
    offering_ = false;
    button->gameObject()->SetActive(false);
  }
}

void InteractionRaycaster::InteractWithObject(engine::GameObject* interactableObject) {
  if (!isReadyToInteract) return;
  InteractEvent(interactableObject);
  StartCoroutine(InteractionCooldown(), kCooldownName);
}

void InteractionRaycaster::InteractEvent(engine::GameObject* interactObject) { SendInteraction(interactObject); }

engine::Task InteractionRaycaster::InteractionCooldown() {
  isReadyToInteract = false;
  co_await engine::Wait(kCooldown);
  isReadyToInteract = true;
}
