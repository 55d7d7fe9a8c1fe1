/*
 * Ties a component to its owner object, the World and the coroutine scheduler. The accessors read
 * straight through owner_, so they need a component that GameObject::Attach has already given an
 * owner. Coroutines start with the component as their owner, which lets StopAll end them together.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake, or while the object is inactive, only the flag is kept; a later activation reads
  // it.
  if (!awoken_ || !owner_->activeInHierarchy() || destroyPending_) return;
  if (on) World::Get().EnableComponent(this);
  else World::Get().DisableComponent(this);
}

Coroutine Component::StartCoroutine(Task task, std::string name) {
  return Scheduler().Start(this, std::move(task), std::move(name));
}

void Component::StopCoroutine(Coroutine handle) { Scheduler().Stop(handle.id); }
void Component::StopCoroutine(std::string_view name) { Scheduler().StopByName(this, name); }
void Component::StopAllCoroutines() { Scheduler().StopAll(this); }

}  // namespace engine
