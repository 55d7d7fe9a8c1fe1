/*
 * Records the object's place in Awake and, with returnHome set, restores it on enabling before
 * onActivated runs, so the wired calls find the object already home.
 */
#include "finale/activation_events.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(ActivationEvents)

void ActivationEvents::Awake() {
  home_ = transform().position();
  homeRotation_ = transform().rotation();
}

void ActivationEvents::OnEnable() {
  if (returnHome) {
    // The agent keeps a position of its own, so it is moved along with the transform.
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->Warp(home_);
    transform().SetPosition(home_);
    transform().SetRotation(homeRotation_);
  }
  onActivated.Invoke();
}

void ActivationEvents::OnDisable() { onDeactivated.Invoke(); }
