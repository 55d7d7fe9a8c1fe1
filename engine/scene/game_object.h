#pragma once
// An object of a scene: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
struct TypeInfo;

class GameObject : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Layer by name (one of 32, see Layers).
  void SetLayerByName(std::string_view layerName);

  // Creates an object in the active scene (or the given one), active, at the origin.
  static GameObject* Create(std::string name, Scene* scene = nullptr);

  template <typename T> T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::string_view typeName);  // null and logged when unknown

  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;
  template <typename T> std::vector<T*> GetComponentsInParent() const;
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the public operation of that name on every component that has it; nothing when none has.
  // Returns how many components received it.
  int SendMessage(std::string_view operation);

  // Finding among the loaded scenes (active objects only, as the game expects).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  GameObject();
  void OnParentChanged();
  void SetRootSiblingIndex(int index);
  void UpdateActiveInHierarchy(bool parentActive);
  // The two halves of activating a whole tree at once (World::ActivateAll): the flags of every
  // object that turns active, collected parents first, then each one's Awake and OnEnable.
  void MarkActiveInHierarchy(bool parentActive, std::vector<Ref<GameObject>>& turnedOn);
  void WakeComponents();
  Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);

  Transform transform_{this};
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the World activates it
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : transform_.children())
    for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInParent() const {
  std::vector<T*> out;
  for (const Transform* t = &transform_; t; t = t->parent())
    for (T* c : t->gameObject()->GetComponents<T>()) out.push_back(c);
  return out;
}

// The component T of the object a reference holds; null when the reference is empty or it has none.
template <typename T>
T* ComponentOf(const Ref<GameObject>& ref) {
  GameObject* go = ref.Get();
  return go ? go->GetComponent<T>() : nullptr;
}

template <typename T>
T* GameObject::AddComponent() {
  Component* c = AddComponent(TypeOf<T>());
  return c ? static_cast<T*>(c) : nullptr;
}
}  // namespace engine
