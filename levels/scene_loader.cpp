/*
 * The scene name is settled and checked on waking, before the start hands it to a coroutine that
 * loads it and fills the bar meanwhile.
 */
#include "levels/scene_loader.h"

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/preference_store.h"
#include "levels/level_catalogue.h"

MURK_REGISTER(SceneLoader)

void SceneLoader::Awake() {
  // Replaces whatever sceneName held before, in both cases.
  sceneName = isStartScene ? mainMenuSceneName : engine::PreferenceStore::GetString("GameLevel");
  if (!DestinationExists(sceneName)) {
    // An empty or damaged name would keep this screen up for good.
    engine::Log::Warning("SceneLoader: '{}' is no scene of the game; loading '{}' instead", sceneName, mainMenuSceneName);
    sceneName = mainMenuSceneName;
  }
}

void SceneLoader::Start() { StartCoroutine(LoadAsynchronously(), "LoadAsynchronously"); }

engine::Task SceneLoader::LoadAsynchronously() {
  auto loading = engine::SceneManager::LoadSceneAsync(sceneName);
  while (!loading->isDone) {
    // Progress 0.45 shows half a bar, and 0.9 or more a full one. The bar is optional; loading
    // goes on without it.
    if (engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(std::min(loading->progress / 0.9f, 1.f));
    co_await engine::NextFrame();
  }
}
