#include "interaction/interactable_object.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(InteractableObject)

namespace {
constexpr const char* kCooldownName = "InteractCooldownRoutine";
}

void InteractableObject::OnEnable() {
  // Deactivating the object ends its cooldown sequence; without this it would stay unusable.
  StopCoroutine(kCooldownName);
  canInteract = true;
}

// The Interactor tells targets apart by this number.
void InteractableObject::Start() { ID = engine::Random::Range(0, kMaxId); }

void InteractableObject::Interaction() { TryInteract(); }

void InteractableObject::TryInteract() {
  if (!canInteract) return;
  onInteract.Invoke();
  engine::Log::Message("Called tryinteract");
  StartCoroutine(InteractCooldownRoutine(), kCooldownName);
}

engine::Task InteractableObject::InteractCooldownRoutine() {
  canInteract = false;
  co_await engine::Wait(interactCooldown);
  canInteract = true;
}
