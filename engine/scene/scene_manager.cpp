/*
 * Turns a scene name into a running scene and takes the old ones down. BuildScene reads, parses
 * and builds beside the current scenes; SwapIn then unloads those and activates the new roots, so
 * a file with mistakes leaves the running scene as it was. LoadScene does both in one go, put off
 * to the end of the frame when called inside one, while LoadSceneAsync spreads them over frames
 * through AsyncStep. Listeners, pending loads and recorded errors share one static struct.
 */
#include "engine/scene/scene_manager.h"

#include <map>

#include "engine/base/log.h"
#include "engine/files/confined_files.h"
#include "engine/files/json.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// One counter feeds the three listener maps, so an id sits in one map at most and RemoveListener
// can try them all. pending holds a strong reference to each running background load, which keeps
// it going when the caller drops the returned pointer.
struct Listeners {
  int nextId = 1;
  std::map<int, std::function<void(Scene*)>> loaded;
  std::map<int, std::function<void(const std::string&)>> unloaded;
  std::map<int, std::function<void(Scene*)>> unloading;
  std::vector<LoadError> lastErrors;
  std::vector<std::shared_ptr<AsyncOperation>> pending;
};
Listeners& L() {
  static Listeners l;
  return l;
}

std::string ScenePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// Reads and builds a scene without touching the current ones; null with errors on mistakes.
Scene* BuildScene(std::string_view name, std::vector<LoadError>& errors, std::vector<GameObject*>& roots) {
  std::string path = ScenePath(name);
  // Refused before the lookup below: "a/b" for its slash, "v1..2" for its two dots, wherever they
  // stand in the name.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
    errors.push_back({path, "name", "not a scene name"});
    return nullptr;
  }
  if (!ContentFiles::Exists(path)) {
    errors.push_back({path, "file", "there is no scene named '" + std::string(name) + "'"});
    return nullptr;
  }
  auto text = ContentFiles::ReadText(path);
  std::string err;
  auto doc = text ? ParseJson(*text, path, &err) : std::nullopt;
  if (!doc) {
    errors.push_back({path, "json", text ? err : "unreadable"});
    return nullptr;
  }
  // A wrong name doesn't return at once, so mistakes in the rest of the document are reported in
  // the same run. A file without a "scene" key passes.
  if (doc->is_object() && doc->contains("scene") && (*doc)["scene"] != std::string(name))
    errors.push_back({path, "scene", "the file names scene " + (*doc)["scene"].dump() + ", not '" + std::string(name) + "'"});
  World& w = World::Get();
  Scene* scene = w.CreateScene(std::string(name));
  scene->path = path;
  BuildResult r = SceneFile::Build(*doc, path, scene);
  for (auto& e : r.errors) errors.push_back(e);
  // This counts the name mismatch too, so even a flawless build is taken down for it. The caller
  // must pass an empty list, or old entries would fail a good scene.
  if (!errors.empty()) {
    w.UnloadScene(scene);
    return nullptr;
  }
  scene->geometry = r.geometry;
  roots = r.roots;
  return scene;
}

// Unloads every scene but the new one and the persistent one, then wakes the new one up.
void SwapIn(Scene* scene, const std::vector<GameObject*>& roots) {
  World& w = World::Get();
  Scene* persistent = w.PersistentScene();
  std::vector<Scene*> old;
  for (auto& s : w.Scenes())
    if (s.get() != scene && s.get() != persistent) old.push_back(s.get());
  // Listeners hear about all the old scenes before the first one is unloaded. Each round walks a
  // copy of the map, since a listener may add or remove listeners.
  for (Scene* s : old)
    for (auto& [id, fn] : std::map(L().unloading)) fn(s);
  for (Scene* s : old) {
    std::string n = s->name;
    w.UnloadScene(s);
    for (auto& [id, fn] : std::map(L().unloaded)) fn(n);
  }
  w.SetActiveScene(scene);
  Time::MarkLevelLoaded();
  for (System* s : w.Systems()) s->OnSceneLoaded(scene);
  std::vector<GameObject*> alive;
  for (GameObject* r : roots)
    if (r->Token()->object) alive.push_back(r);
  w.ActivateAll(alive);
  Log::Message("Scene '{}' loaded", scene->name);
  for (auto& [id, fn] : std::map(L().loaded)) fn(scene);
}

// lastErrors is replaced on success too, by an empty list.
bool LoadNow(const std::string& name) {
  std::vector<LoadError> errors;
  std::vector<GameObject*> roots;
  Scene* scene = BuildScene(name, errors, roots);
  L().lastErrors = errors;
  if (!scene) {
    Log::Error("Scene '{}' was not loaded:", name);
    for (auto& e : errors) Log::Error("  {}", e.ToString());
    return false;
  }
  SwapIn(scene, roots);
  return true;
}

// State shared by the copies of AsyncStep, which is copied each time it is scheduled. op is weak
// so that the job doesn't itself keep an abandoned load alive.
struct AsyncJob {
  std::string name;
  std::weak_ptr<AsyncOperation> op;
  int step = 0;
  Scene* scene = nullptr;
  std::vector<GameObject*> roots;
};

// One step of a background load a frame; each step schedules the next.
struct AsyncStep {
  std::shared_ptr<AsyncJob> job;
  void operator()() const {
    auto op = job->op.lock();
    if (!op) {  // nobody waits for it any more
      if (job->scene) World::Get().UnloadScene(job->scene);
      return;
    }
    switch (job->step) {
      case 0:
        op->progress = 0.3f;
        job->step = 1;
        break;
      case 1: {
        std::vector<LoadError> errors;
        job->scene = BuildScene(job->name, errors, job->roots);
        L().lastErrors = errors;
        if (!job->scene) {
          Log::Error("Scene '{}' was not loaded:", job->name);
          for (auto& e : errors) Log::Error("  {}", e.ToString());
          // isDone is set along with failed, so code that polls isDone alone doesn't wait forever.
          op->failed = op->isDone = true;
          std::erase(L().pending, op);
          return;
        }
        op->progress = 0.9f;
        job->step = 2;
        break;
      }
      default:
        // While activation is held back, the step just schedules itself again and progress stays
        // at 0.9.
        if (op->allowSceneActivation) {
          SwapIn(job->scene, job->roots);
          op->progress = 1;
          // Set after the swap, so the loaded listeners still see it false.
          op->isDone = true;
          std::erase(L().pending, op);
          return;
        }
    }
    World::Get().AtEndOfNextFrame(*this);
  }
};

}  // namespace

bool SceneManager::SceneExists(std::string_view name) { return ContentFiles::Exists(ScenePath(name)); }

bool SceneManager::LoadScene(std::string_view name) {
  std::string n(name);
  if (!SceneExists(n)) {
    L().lastErrors = {{ScenePath(n), "file", "there is no scene named '" + n + "'"}};
    Log::Error("Scene '{}' couldn't be loaded: there is no scene of that name", n);
    return false;
  }
  World& w = World::Get();
  // Inside a frame, true means only that the load is queued; mistakes in the file show up later in
  // LastErrors and the log. The lambda keeps its own copy of the name because the view may not
  // outlive this call.
  if (w.InFrame()) {
    w.AtEndOfFrame([n] { LoadNow(n); });
    return true;
  }
  return LoadNow(n);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  std::string n(name);
  if (!SceneExists(n)) {
    Log::Error("Scene '{}' couldn't be loaded: there is no scene of that name", n);
    op->failed = op->isDone = true;
    return op;
  }
  L().pending.push_back(op);
  // Frame 1 reads the file, frame 2 builds it, then it swaps in once activation is allowed.
  AsyncStep step{std::make_shared<AsyncJob>(AsyncJob{n, op, 0, nullptr, {}})};
  World& w = World::Get();
  // Outside a frame the first step runs right here, so the operation is returned with progress
  // already at 0.3.
  if (w.InFrame()) w.AtEndOfFrame(step);
  else step();
  return op;
}

Scene* SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }

std::string SceneManager::ActiveSceneName() {
  Scene* s = World::Get().ActiveScene();
  return s ? s->name : std::string();
}

// Builds a temporary scene and unloads it again without activating its roots or telling the
// listeners. LastErrors keeps what it had.
std::vector<LoadError> SceneManager::Check(std::string_view name) {
  std::vector<LoadError> errors;
  std::vector<GameObject*> roots;
  if (Scene* s = BuildScene(name, errors, roots)) World::Get().UnloadScene(s);
  return errors;
}

const std::vector<LoadError>& SceneManager::LastErrors() { return L().lastErrors; }

int SceneManager::AddSceneLoaded(std::function<void(Scene*)> fn) {
  int id = L().nextId++;
  L().loaded[id] = std::move(fn);
  return id;
}

int SceneManager::AddSceneUnloaded(std::function<void(const std::string&)> fn) {
  int id = L().nextId++;
  L().unloaded[id] = std::move(fn);
  return id;
}

int SceneManager::AddSceneUnloading(std::function<void(Scene*)> fn) {
  int id = L().nextId++;
  L().unloading[id] = std::move(fn);
  return id;
}

void SceneManager::AppQuitting() {
  World& w = World::Get();
  // Made before the walk: asking for it the first time adds a scene to the list being walked.
  Scene* persistent = w.PersistentScene();
  std::vector<Scene*> going;
  for (auto& s : w.Scenes())
    if (s.get() != persistent) going.push_back(s.get());
  for (Scene* s : going)
    for (auto& [id, fn] : std::map(L().unloading)) fn(s);
}

void SceneManager::RemoveListener(int id) {
  L().loaded.erase(id);
  L().unloaded.erase(id);
  L().unloading.erase(id);
}

// nextId carries on, so an id handed out before a reset can't remove a listener added after it.
void SceneManager::Reset() {
  L().loaded.clear();
  L().unloaded.clear();
  L().unloading.clear();
  L().pending.clear();
  L().lastErrors.clear();
}

}  // namespace engine
