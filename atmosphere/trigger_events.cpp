#include "atmosphere/trigger_events.h"

#include "core/tags.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(TriggerEvents)

void TriggerEvents::OnTriggerEnter(engine::Collider* other) {
  if (activated || !other || !other->CompareTag(Tags::Player)) return;
  // Marked first, so an event that moves the player back through the volume can't raise it again.
  activated = true;
  interactEvent.Invoke();
}

void TriggerEvents::LoadState() {
  if (activated) OnSaveEvent.Invoke();
}
