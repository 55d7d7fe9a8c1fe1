#pragma once
// Loading scenes by name, at once or in the background, with notifications.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_file.h"

namespace engine {

class Scene;

// A background load: progress goes from 0 to 0.9 while loading, then the scene swaps in and isDone.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool failed = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  // Scene files are content/scenes/<name>.json. Inside a frame the swap happens at the end of it.
  // Returns false (and logs why) when the scene has no file or the file has mistakes; the current
  // scene then stays.
  static bool LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene* GetActiveScene();
  static std::string ActiveSceneName();
  static bool SceneExists(std::string_view name);
  // Reads and checks a scene without loading it (used by tests and `--check`).
  static std::vector<LoadError> Check(std::string_view name);
  static const std::vector<LoadError>& LastErrors();

  static int AddSceneLoaded(std::function<void(Scene*)> fn);
  static int AddSceneUnloaded(std::function<void(const std::string&)> fn);
  // Told while a scene's objects are all still there, just before they go: another scene
  // replaces it, or the game quits (AppQuitting). What must outlive the scene is saved here.
  static int AddSceneUnloading(std::function<void(Scene*)> fn);
  // The game is about to quit: every loaded scene but the persistent one hears it is unloading.
  static void AppQuitting();
  static void RemoveListener(int id);
  static void Reset();  // forget listeners and pending loads (tests)
};

}  // namespace engine
