/*
 * Keeps each object's activeInHierarchy_ in step with its own switch and its parents, and runs
 * component callbacks when it changes. Switching an object or giving it a new parent walks down
 * the tree through UpdateActiveInHierarchy; activating a whole tree marks it first and wakes it
 * afterwards. Callbacks may switch off, destroy or move objects in the middle of these walks, so
 * state is read again after them. While the World is building, switches and parents are only
 * recorded and no callbacks run from here.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/op_arg.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/scene/coroutine.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  World& w = World::Get();
  GameObject* go = w.NewObject(std::move(name), scene);
  w.Activate(go);
  return go;
}

// Under an inactive parent only activeSelf_ changes, because the object's place in the hierarchy
// stays inactive. An object without a parent is treated as if its parent were active.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyPending_) return;
  activeSelf_ = active;
  if (World::Get().Building()) return;
  World::HookScope hooks;
  Transform* p = transform_.parent();
  UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

// Stops when the result is the same as before, so an unaffected branch is not visited. A child
// whose own switch is off stays off when its parent comes on.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyPending_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& w = World::Get();
  // Goes by index and reads the size each round, because an Awake may add components and so move
  // the vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (now) {
      if (!c->awoken_) {
        // Set before the call, so that an Awake that switches its own object off and on again is
        // not run a second time by the nested update.
        c->awoken_ = true;
        c->Awake();
        if (!activeInHierarchy_ || destroyPending_) return;  // Awake deactivated or destroyed us
      }
      if (c->enabled_) w.EnableComponent(c);
    } else {
      w.DisableComponent(c);
      Scheduler().StopAll(c);
    }
    // A callback turned the object the other way, and the nested update has already dealt with the
    // components and children. Going on would apply the outdated state over it.
    if (activeInHierarchy_ != now) return;
  }
  // Walks a copy because callbacks may change the child list, and passes over a child that has
  // since moved to another parent.
  for (Transform* child : std::vector<Transform*>(transform_.children()))
    if (child->parent() == &transform_) child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Runs no callbacks, so the whole tree is flagged before the first Awake. An Awake can then find
// objects that come later in the tree, as Find only sees those with activeInHierarchy_ set.
void GameObject::MarkActiveInHierarchy(bool parentActive, std::vector<Ref<GameObject>>& turnedOn) {
  bool now = parentActive && activeSelf_ && !destroyPending_;
  if (!now || activeInHierarchy_) return;  // an inactive branch, or one that is already awake
  activeInHierarchy_ = true;
  turnedOn.emplace_back(this);
  for (Transform* child : transform_.children()) child->gameObject()->MarkActiveInHierarchy(true, turnedOn);
}

// Expects the flag to be set already and does not go down to the children; they have their own
// entries in the list MarkActiveInHierarchy fills.
void GameObject::WakeComponents() {
  World& w = World::Get();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // An Awake here or on an earlier object may have switched this one off or destroyed it.
    if (!activeInHierarchy_ || destroyPending_) return;
    if (c->enabled_) w.EnableComponent(c);
    if (!activeInHierarchy_ || destroyPending_) return;
  }
}

// Keeps the scene's root list to objects without a parent, then works out the active state under
// the new parent.
void GameObject::OnParentChanged() {
  Transform* p = transform_.parent();
  if (scene_) {
    if (p) {
      std::erase(scene_->roots_, this);
      if (p->gameObject()->scene_ != scene_) {
        // A child lives in its parent's scene.
        scene_->roots_.push_back(this);
        // The object is among the roots for the length of the move. The erase afterwards uses
        // whichever scene scene_ names by then, as a child must not stay in a root list.
        World::Get().MoveToScene(this, p->gameObject()->scene_);
        std::erase(scene_->roots_, this);
      }
    } else if (std::find(scene_->roots_.begin(), scene_->roots_.end(), this) == scene_->roots_.end()) {
      scene_->roots_.push_back(this);
    }
  }
  if (World::Get().Building()) return;
  World::HookScope hooks;
  UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

// The index counts places with this object already taken out: with roots A, B, C, moving A to 1
// gives B, A, C. Values beyond either end are clamped to it.
void GameObject::SetRootSiblingIndex(int index) {
  if (!scene_) return;
  auto& r = scene_->roots_;
  std::erase(r, this);
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, this);
}

void GameObject::SetLayerByName(std::string_view layerName) {
  int l = Layers::NameToLayer(layerName);
  if (l < 0) Log::Warning("Unknown layer '{}' on '{}'", layerName, name);
  else layer = l;
}

// Takes ownership and tells the World before any callback runs. On an inactive object Awake waits
// until the object is activated.
Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  Component* c = component.get();
  c->owner_ = this;
  c->typeInfo_ = &type;
  components_.push_back(std::move(component));
  World& w = World::Get();
  w.OnComponentAdded(c);
  World::HookScope hooks;
  if (activeInHierarchy_ && !w.Building()) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->destroyPending_) w.EnableComponent(c);
  }
  // Awake may have destroyed it (a single-instance copy): the caller gets nothing to touch.
  return c->destroyPending_ ? nullptr : c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("'{}' can't be added to '{}': it is not a component that can be created", type.name, name);
    return nullptr;
  }
  return Attach(type.create(), type);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::Find(typeName);
  if (!t) {
    Log::Error("Unknown component type '{}' (on '{}')", typeName, name);
    return nullptr;
  }
  return AddComponent(*t);
}

// Matches the exact name or a type derived from it, and the first match in the order of attachment
// wins. A name the registry does not know can still match exactly.
Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* t = TypeRegistry::Find(typeName);
  for (auto& c : components_)
    if (!c->destroyed_ && (c->Type().name == typeName || (t && c->Type().IsA(*t)))) return c.get();
  return nullptr;
}

// Only operations without arguments are called. The count is of operations invoked, whether or not
// they left an error text.
int GameObject::SendMessage(std::string_view operation) {
  World::HookScope hooks;
  int received = 0;
  // A receiver may add or remove components; walk a snapshot of live ones.
  std::vector<Ref<Component>> receivers;
  for (auto& c : components_) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    Component* c = r.Get();
    if (!c || c->destroyPending_) continue;
    const OpInfo* op = c->Type().FindOp(operation);
    if (!op || op->arity != 0) continue;
    std::string err;
    op->invoke(c, OpArg{}, err);
    ++received;
  }
  return received;
}

GameObject* GameObject::Find(std::string_view n) {
  GameObject* found = nullptr;
  World::Get().ForEachObject([&](GameObject* go) {
    if (!found && go->activeInHierarchy_ && go->name == n) found = go;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  GameObject* found = nullptr;
  World::Get().ForEachObject([&](GameObject* go) {
    if (!found && go->activeInHierarchy_ && go->tag == t) found = go;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  World::Get().ForEachObject([&](GameObject* go) {
    if (go->activeInHierarchy_ && go->tag == t) out.push_back(go);
  });
  return out;
}

}  // namespace engine
