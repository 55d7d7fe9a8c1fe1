/*
 * A coroutine begun at start waits out the splash, requests the menu scene and then idles frame by
 * frame until that load is done.
 */
#include "levels/load_menu.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "levels/level_catalogue.h"

MURK_REGISTER(LoadMenu)

void LoadMenu::Start() { StartCoroutine(LoadMenuAfterSplash(), "LoadMenuAfterSplash"); }

engine::Task LoadMenu::LoadMenuAfterSplash() {
  co_await engine::Wait(kSplashTime);
  auto loading = engine::SceneManager::LoadSceneAsync(kMenuScene);
  while (!loading->isDone) co_await engine::NextFrame();
}
