/*
 * Runs an endless coroutine that waits before it saves, so the first save comes 240 seconds after
 * Start and not at once.
 */
#include "progression/auto_save.h"
#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"

MURK_REGISTER(AutoSave)

void AutoSave::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void AutoSave::Start() { StartCoroutine(SaveForever(), "SaveForever"); }

engine::Task AutoSave::SaveForever() {
  for (;;) {
    co_await engine::Wait(kInterval);
    engine::CloudSaveStore::Save();
    engine::Log::Message("Auto saved");
  }
}
