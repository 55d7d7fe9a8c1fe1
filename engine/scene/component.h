#pragma once
// A behaviour attached to a GameObject. The World calls its hooks in the engine's frame order.
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;
struct Collision;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool IsStarted() const { return started_; }

  // The reflected type of this component (its fields and public operations).
  virtual const TypeInfo& Type() const = 0;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
  virtual void OnApplicationFocus(bool hasFocus) {}

  // Timed sequences owned by this component. They end when its object is deactivated or destroyed.
  Coroutine StartCoroutine(Task task, std::string name = {});
  void StopCoroutine(Coroutine handle);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // Convenience lookups on the owner.
  template <typename T> T* GetComponent() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;  // set at creation, for the frame lists
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;   // between OnEnable and OnDisable
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;
};

}  // namespace engine
