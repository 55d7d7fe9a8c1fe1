/*
 * Owns the scenes and their objects, runs each frame over the components and takes destroyed ones
 * apart. Frame sets the order: queued Starts, fixed steps, Update, coroutines, LateUpdate, due
 * destroys, end-of-frame functions, then freeing. Flags set by EnableComponent and RunStarts
 * decide which components RunList calls. Destruction has two halves: the hooks run and the object
 * leaves its scene, then its memory waits in a graveyard, normally until the frame or the
 * outermost hook scope ends.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/coroutine.h"
#include "engine/time/time.h"

namespace engine {

World& World::Get() {
  static World w;
  return w;
}

World::World() { CreateScene("Untitled"); }

Scene* World::CreateScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->name = std::move(name);
  s->handle = nextSceneHandle_++;
  scenes_.push_back(std::move(s));
  Scene* scene = scenes_.back().get();
  // While another scene is active a new one doesn't take its place, so a scene can be built in the
  // background.
  if (!active_) active_ = scene;
  return scene;
}

Scene* World::PersistentScene() {
  if (!persistent_) persistent_ = CreateScene("DontDestroyOnLoad");
  return persistent_;
}

void World::Reset() {
  std::vector<Scene*> all;
  for (auto& s : scenes_) all.push_back(s.get());
  for (Scene* s : all) UnloadScene(s);
  // After the unload, so nothing a component's OnDisable wrote outlives the reset.
  for (System* s : systems_) s->OnReset();
  Scheduler().Clear();
  destroys_.clear();
  endOfFrame_.clear();
  nextFrame_.clear();
  FreeGraveyard();
  updaters_.clear();
  fixedUpdaters_.clear();
  lateUpdaters_.clear();
  starts_.clear();
  scenes_.clear();
  active_ = persistent_ = nullptr;
  building_ = 0;
  inFrame_ = false;
  focus_ = true;
  Time::Reset();
  CreateScene("Untitled");
}

void World::UnloadScene(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  for (System* s : systems_) s->OnSceneUnloading(scene);
  std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* r : roots) DestroyNow(r);
  // Whatever is left (objects made during OnDestroy) goes too.
  while (!scene->objects_.empty()) DestroyNow(scene->objects_.back()->transform().root()->gameObject());
  if (persistent_ == scene) persistent_ = nullptr;
  std::unique_ptr<Scene> dead = std::move(*it);
  scenes_.erase(it);
  // The oldest remaining scene takes over, which can be the persistent one. SwapIn picks the new
  // scene itself once its unloads are done.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  if (!inFrame_ && hookDepth_ == 0) FreeGraveyard();
}

GameObject* World::NewObject(std::string name, Scene* scene) {
  if (!scene) scene = active_ ? active_ : CreateScene("Untitled");
  auto go = std::unique_ptr<GameObject>(new GameObject());
  go->name = std::move(name);
  go->scene_ = scene;
  GameObject* raw = go.get();
  scene->objects_.push_back(std::move(go));
  scene->roots_.push_back(raw);
  return raw;
}

void World::Activate(GameObject* go) { ActivateAll({go}); }

void World::ActivateAll(const std::vector<GameObject*>& roots) {
  // Nothing wakes while building_ is above zero, so whoever builds has to activate the finished
  // roots afterwards.
  if (building_ > 0) return;
  HookScope hooks;
  // First every flag, then the hooks: what an Awake looks for is already there.
  std::vector<Ref<GameObject>> woken;
  for (GameObject* go : roots) {
    if (!go || go->destroyPending_) continue;
    Transform* p = go->transform().parent();
    go->MarkActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true, woken);
  }
  // An Awake may destroy or deactivate objects later in the list, so each is looked up and tested
  // again before its turn.
  for (const Ref<GameObject>& r : woken)
    if (GameObject* go = r.Get(); go && go->activeInHierarchy_ && !go->destroyPending_) go->WakeComponents();
}

// Disabling a component leaves it in these lists and RunList skips it. Calls therefore follow the
// order in which components were added, not enabled.
void World::OnComponentAdded(Component* c) {
  const TypeInfo& t = *c->typeInfo_;
  if (t.hasUpdate) updaters_.push_back(c);
  if (t.hasFixedUpdate) fixedUpdaters_.push_back(c);
  if (t.hasLateUpdate) lateUpdaters_.push_back(c);
}

void World::EnableComponent(Component* c) {
  if (c->onEnableCalled_ || c->destroyPending_) return;
  // Set before the hook, so an OnEnable that leads back here doesn't run twice. If OnEnable
  // disables the component, its Start is queued all the same; RunStarts drops it and the next
  // enable queues it again.
  c->onEnableCalled_ = true;
  c->OnEnable();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    starts_.push_back(c);
  }
}

void World::DisableComponent(Component* c) {
  if (!c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  c->OnDisable();
}

void World::RunStarts() {
  while (!starts_.empty()) {
    std::vector<Component*> batch;
    // A Start may enable more components. They land in the emptied starts_ and get their turn in
    // the next round, before this call returns.
    batch.swap(starts_);
    for (Component* c : batch) {
      // Cleared even for a component that is skipped, or a later EnableComponent would never queue
      // it again.
      c->startQueued_ = false;
      // A component disabled before its first frame starts when it is next enabled.
      if (c->destroyPending_ || c->started_ || !c->onEnableCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunList(std::vector<Component*>& list, void (Component::*hook)()) {
  // The length is fixed up front: if a list of 5 grows to 6 during the walk, the sixth waits for
  // the next run. Indexing stays valid when a push moves the vector's storage.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->onEnableCalled_ && !c->destroyPending_) (c->*hook)();
  }
}

void World::Frame(float unscaledDt) {
  inFrame_ = true;
  Time::BeginFrame(unscaledDt);
  for (System* s : systems_) s->BeginFrame();
  RunStarts();
  while (Time::NextFixedStep()) {
    // Repeated for each step, so components enabled during one step have started before the next
    // step's FixedUpdate.
    RunStarts();
    RunList(fixedUpdaters_, &Component::FixedUpdate);
    for (System* s : systems_) s->FixedStep(Time::fixedDeltaTime());
  }
  Time::EndFixedSteps();
  RunStarts();
  RunList(updaters_, &Component::Update);
  Scheduler().ResumeReady();
  for (System* s : systems_) s->AfterUpdate();
  RunList(lateUpdaters_, &Component::LateUpdate);
  // Comes after LateUpdate, so what the updates destroyed is gone before AfterLateUpdate. A
  // Destroy from an end-of-frame function waits for the next frame's pass.
  ProcessDestroys();
  for (System* s : systems_) s->AfterLateUpdate();
  while (!endOfFrame_.empty()) {
    auto fns = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : fns) fn();
  }
  // Moved only after the drain above, so these functions run at the end of the following frame and
  // not in this one.
  endOfFrame_ = std::move(nextFrame_);
  nextFrame_.clear();
  FreeGraveyard();
  inFrame_ = false;
}

void World::SetFocus(bool hasFocus) {
  focus_ = hasFocus;
  for (auto& s : scenes_)
    for (auto& go : s->objects_) {
      if (!go->activeInHierarchy()) continue;
      for (auto& c : go->components_)
        if (c->onEnableCalled_ && !c->destroyPending_) c->OnApplicationFocus(hasFocus);
    }
}

void World::AddSystem(System* s) {
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  // A system goes behind those of equal order: adding another 20 to 10, 20, 30 gives 10, 20, new
  // 20, 30. The pointer isn't owned, so a system must be removed before it dies.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), s,
                             [](const System* a, const System* b) { return a->Order() < b->Order(); });
  systems_.insert(at, s);
}

void World::RemoveSystem(System* s) { std::erase(systems_, s); }

void World::ForEachObject(const std::function<void(GameObject*)>& fn) const {
  for (auto& s : scenes_)
    for (auto& go : s->objects_)
      if (!go->destroyPending_) fn(go.get());
}

// ---- destruction ----------------------------------------------------------------------------

void World::Destroy(GameObject* go, float delay) {
  if (!go || go->destroyPending_) return;
  // Without a delay the mark makes ForEachObject and ActivateAll pass the object over, but its
  // components are still updated until ProcessDestroys. With a delay of 2 at time 10, it lives on
  // unmarked until the first pass at 12 or later. A negative delay counts as zero.
  if (delay <= 0) go->destroyPending_ = true;
  destroys_.push_back({Ref<GameObject>(go), {}, Time::time() + std::max(0.f, delay)});
}

void World::Destroy(Component* c, float delay) {
  if (!c || c->destroyPending_) return;
  // For a component the mark stops its updates and any waiting Start at once; OnDisable and
  // OnDestroy follow in ProcessDestroys.
  if (delay <= 0) c->destroyPending_ = true;
  destroys_.push_back({{}, Ref<Component>(c), Time::time() + std::max(0.f, delay)});
}

void World::ProcessDestroys() {
  std::vector<Pending> due, later;
  for (auto& p : destroys_) (p.at <= Time::time() + 1e-9 ? due : later).push_back(p);
  // Split off before any hook runs, so a Destroy called from a hook joins the new list and waits
  // for the next pass.
  destroys_ = std::move(later);
  for (auto& p : due) {
    if (GameObject* go = p.object.Get()) DestroyNow(go);
    if (Component* c = p.component.Get()) DestroyComponentNow(c);
  }
}

World::HookScope::~HookScope() {
  World& w = World::Get();
  if (--w.hookDepth_ == 0 && !w.inFrame_ && w.building_ == 0) w.FreeGraveyard();
}

void World::DestroyImmediate(GameObject* go) {
  if (!go) return;
  DestroyNow(go);
  // The hooks have run by now, but the memory is kept while a frame, a build or a hook further up
  // may still use the object.
  if (!inFrame_ && building_ == 0 && hookDepth_ == 0) FreeGraveyard();
}

void World::DestroyImmediate(Component* c) {
  if (!c) return;
  DestroyComponentNow(c);
  if (!inFrame_ && building_ == 0 && hookDepth_ == 0) FreeGraveyard();
}

// Runs while the hierarchy is still linked. For an active, awake parent A with child B the order
// is A.OnDisable, B.OnDisable, B.OnDestroy, A.OnDestroy.
void World::RunDestroyHooks(GameObject* go) {
  go->destroyPending_ = true;
  if (go->activeInHierarchy_) {
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      DisableComponent(c);
      Scheduler().StopAll(c);
    }
  }
  for (Transform* child : std::vector<Transform*>(go->transform_.children())) RunDestroyHooks(child->gameObject());
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    c->destroyPending_ = true;
    Scheduler().StopAll(c);
    // Components that never woke get no OnDestroy, such as those of a scene that was built but not
    // activated.
    if (c->awoken_) c->OnDestroy();
  }
}

void World::DestroyNow(GameObject* go) {
  if (!go || go->Token()->object == nullptr) return;
  RunDestroyHooks(go);
  // Told after the hooks but before the detaching, so the object can still be found under its
  // parent.
  for (System* s : systems_) s->OnObjectDestroyed(go);
  go->transform_.DetachFromParent();
  Bury(go);
}

// Takes the object and its children out of their scene; memory goes at the next safe point.
void World::Bury(GameObject* go) {
  for (Transform* child : std::vector<Transform*>(go->transform_.children())) {
    child->parent_ = nullptr;
    Bury(child->gameObject());
  }
  go->transform_.children_.clear();
  for (auto& c : go->components_) {
    c->destroyed_ = true;
    c->MarkDestroyed();
  }
  go->MarkDestroyed();
  Scene* scene = go->scene_;
  std::erase(scene->roots_, go);
  auto it = std::find_if(scene->objects_.begin(), scene->objects_.end(), [&](auto& p) { return p.get() == go; });
  if (it != scene->objects_.end()) {
    // Only ownership moves, so the address stays good for the update lists until FreeGraveyard.
    graveyard_.push_back(std::move(*it));
    scene->objects_.erase(it);
  }
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  GameObject* go = c->owner_;
  c->destroyPending_ = true;
  DisableComponent(c);
  Scheduler().StopAll(c);
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  c->MarkDestroyed();
  auto it = std::find_if(go->components_.begin(), go->components_.end(), [&](auto& p) { return p.get() == c; });
  if (it != go->components_.end()) {
    componentGraveyard_.push_back(std::move(*it));
    go->components_.erase(it);
  }
}

void World::FreeGraveyard() {
  if (graveyard_.empty() && componentGraveyard_.empty()) return;
  auto gone = [](Component* c) { return c->destroyed_; };
  // The test reads each component, so the entries have to go before the memory does.
  std::erase_if(updaters_, gone);
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(starts_, gone);
  // Freeing can run destructors that destroy more; loop until quiet.
  while (!graveyard_.empty() || !componentGraveyard_.empty()) {
    auto objects = std::move(graveyard_);
    auto comps = std::move(componentGraveyard_);
    graveyard_.clear();
    componentGraveyard_.clear();
  }
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go->transform().root()->gameObject();
  if (root != go) Log::Warning("DontDestroyOnLoad only works for root objects; moving '{}' with its root", go->name);
  MoveToScene(root, PersistentScene());
}

// Hands a whole hierarchy over without running any hook. The owning pointers are moved, so object
// addresses don't change. Neither argument may be null.
void World::MoveToScene(GameObject* root, Scene* scene) {
  Scene* from = root->scene_;
  if (from == scene) return;
  std::vector<GameObject*> tree;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    tree.push_back(g);
    for (Transform* c : g->transform_.children()) collect(c->gameObject());
  };
  collect(root);
  for (GameObject* g : tree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [&](auto& p) { return p.get() == g; });
    if (it != from->objects_.end()) {
      scene->objects_.push_back(std::move(*it));
      from->objects_.erase(it);
    }
    g->scene_ = scene;
  }
  if (std::erase(from->roots_, root) > 0) scene->roots_.push_back(root);
}

void Destroy(GameObject* go, float delay) { World::Get().Destroy(go, delay); }
void Destroy(Component* c, float delay) { World::Get().Destroy(c, delay); }
void DontDestroyOnLoad(GameObject* go) { World::Get().DontDestroyOnLoad(go); }

}  // namespace engine
