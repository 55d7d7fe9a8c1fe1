#pragma once
// Delivering an event to the components of an object that implement its interface H.
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

// Calls fn(H*) on every active, enabled receiver of H on target; false when there is none.
// A receiver may destroy its object or others: each is checked again before its call.
template <typename H, typename F>
bool ExecuteEvent(GameObject* target, F&& fn) {
  if (!target) return false;
  std::vector<Ref<Component>> receivers;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(dynamic_cast<H*>(c));
  return !receivers.empty();
}

template <typename H>
bool HasEventReceiver(const GameObject* go) {
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The object itself or its nearest parent that receives H, or null.
template <typename H>
GameObject* FindEventReceiver(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (HasEventReceiver<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Delivers to the nearest receiver from start upward; returns it, or null.
template <typename H, typename F>
GameObject* ExecuteEventUpward(GameObject* start, F&& fn) {
  GameObject* target = FindEventReceiver<H>(start);
  if (target) ExecuteEvent<H>(target, fn);
  return target;
}

}  // namespace engine
