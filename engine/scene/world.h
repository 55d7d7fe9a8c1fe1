#pragma once
// The running game: its scenes, the frame loop in the engine's order, and deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

// Where each engine system runs within every phase of a frame. The World keeps its systems in this
// order however late each is created, so a frame always runs them the same way: input is read and
// then the window's on-screen controls see it; agents move and a loaded scene's walkable mesh is
// baked before physics builds the level's colliders; the interface's fades run before animation
// (which may follow the moved agents); sound and drawing come last.
enum class SystemOrder { Input, DeviceControls, Navigation, Physics, UI, Animation, Audio, Render };

// Engine facilities (physics, input, audio, drawing) hook into the frame through a System.
class System {
 public:
  virtual ~System() = default;
  virtual SystemOrder Order() const = 0;
  virtual void BeginFrame() {}                // read input
  virtual void FixedStep(float dt) {}         // after the components' FixedUpdate
  virtual void AfterUpdate() {}               // after Update and the timed sequences
  virtual void AfterLateUpdate() {}           // after LateUpdate: animation, audio, drawing
  virtual void OnObjectDestroyed(GameObject* go) {}
  virtual void OnSceneLoaded(Scene* scene) {}
  virtual void OnSceneUnloading(Scene* scene) {}
  virtual void OnReset() {}
};

class World {
 public:
  static World& Get();

  // Drops every scene and object and starts over (time, random seed kept by the caller).
  void Reset();

  Scene* ActiveScene() const { return active_; }
  Scene* PersistentScene();  // objects that survive scene loads
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
  Scene* CreateScene(std::string name);
  void SetActiveScene(Scene* scene) { active_ = scene; }
  // Removes a scene and destroys its objects at once (their OnDisable and OnDestroy run).
  void UnloadScene(Scene* scene);

  // Objects are created inactive-in-hierarchy; Activate runs Awake and OnEnable for an active tree.
  GameObject* NewObject(std::string name, Scene* scene);
  void Activate(GameObject* root);
  // Activates several trees as one: every object of them is active (and so found by tag, name or
  // type) before the first Awake runs, so a component woken early finds objects listed after it.
  void ActivateAll(const std::vector<GameObject*>& roots);
  // While a file or template is being built, new objects wait for one Activate at the end.
  void BeginBuild() { ++building_; }
  void EndBuild() { --building_; }
  bool Building() const { return building_ > 0; }

  void Destroy(GameObject* go, float delaySeconds = 0);
  void Destroy(Component* c, float delaySeconds = 0);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  void DontDestroyOnLoad(GameObject* go);
  void MoveToScene(GameObject* root, Scene* scene);

  // One whole frame of unscaledDt seconds.
  void Frame(float unscaledDt);
  void SetFocus(bool hasFocus);
  bool HasFocus() const { return focus_; }

  void AddSystem(System* s);
  void RemoveSystem(System* s);
  const std::vector<System*>& Systems() const { return systems_; }

  // Runs at the end of the frame, after destruction (scene loads use it).
  void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
  // At the end of the next frame (or of this one when called between frames).
  void AtEndOfNextFrame(std::function<void()> fn) { (inFrame_ ? nextFrame_ : endOfFrame_).push_back(std::move(fn)); }
  bool InFrame() const { return inFrame_; }

  // Every live component of a type among loaded scenes, in load order.
  template <typename T> std::vector<T*> FindAll(bool includeInactive = false) const;
  template <typename T> T* FindFirst(bool includeInactive = false) const;
  void ForEachObject(const std::function<void(GameObject*)>& fn) const;

  // Frame-list bookkeeping for components (called by GameObject and Component).
  void OnComponentAdded(Component* c);

  // While hooks run outside a frame, destroyed objects stay in memory until the outermost
  // hook returns, so the caller of Awake never touches freed memory.
  struct HookScope {
    HookScope() { ++World::Get().hookDepth_; }
    ~HookScope();
  };

 private:
  World();
  void RunStarts();
  void RunList(std::vector<Component*>& list, void (Component::*hook)());
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void RunDestroyHooks(GameObject* go);
  void Bury(GameObject* go);
  void FreeGraveyard();
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  friend class GameObject;
  friend class Component;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<System*> systems_;
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_, starts_;
  struct Pending { Ref<GameObject> object; Ref<Component> component; double at; };
  std::vector<Pending> destroys_;
  std::vector<std::function<void()>> endOfFrame_, nextFrame_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;      // destroyed, freed at a safe point
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  int building_ = 0;
  int hookDepth_ = 0;
  bool inFrame_ = false;
  bool focus_ = true;
};

template <typename T>
std::vector<T*> World::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& s : scenes_)
    for (auto& go : s->Objects()) {
      if (go->destroyPending_ || (!includeInactive && !go->activeInHierarchy())) continue;
      for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
  return out;
}

template <typename T>
T* World::FindFirst(bool includeInactive) const {
  for (auto& s : scenes_)
    for (auto& go : s->Objects()) {
      if (go->destroyPending_ || (!includeInactive && !go->activeInHierarchy())) continue;
      for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    }
  return nullptr;
}

// The lookups the game uses, as free functions.
template <typename T> T* FindObjectOfType(bool includeInactive = false) { return World::Get().FindFirst<T>(includeInactive); }
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return World::Get().FindAll<T>(includeInactive); }
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DontDestroyOnLoad(GameObject* go);

// For the single-instance components: true when another live T exists, in which case this
// component's object is destroyed at once and the caller must return.
template <typename T>
bool DestroyIfDuplicate(T* self, Ref<T>& instance) {
  if (instance && instance.Get() != self) {
    World::Get().DestroyImmediate(self->gameObject());
    return true;
  }
  instance = self;
  return false;
}

}  // namespace engine
