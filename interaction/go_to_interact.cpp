#include "interaction/go_to_interact.h"

#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(GoToInteract)

void GoToInteract::Awake() { levelGo = GetComponent<GoToLevel>(); }

void GoToInteract::Interaction() {
  if (GoToLevel* door = levelGo.Require("GoToInteract.levelGo")) door->EnterDoor();
  // Without its collider the interaction ray no longer finds the door, so it is entered once.
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
}
