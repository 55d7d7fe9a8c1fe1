// Any bytes as a scene file and as a template: loaded, woken, run a frame, unloaded.
#include <cstdint>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_folder.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::path content = fuzz::ScratchFolder() / "content";
  static bool once = [&] {
    DataFolders::SetContentFolder(content);
    DataFolders::SetUserDataFolder(fuzz::ScratchFolder() / "data");
    return true;
  }();
  (void)once;
  fuzz::WriteFile(content / "scenes" / "Fuzz.json", data, size);
  fuzz::WriteFile(content / "templates" / "fuzz.json", data, size);
  // The same two paths get new bytes on every call of the fuzzer, so a template kept from the last
  // input would hide this one; the scene manager and the world are emptied for the same reason.
  SceneFile::ClearTemplateCache();
  SceneManager::Reset();
  World::Get().Reset();
  if (SceneManager::LoadScene("Fuzz")) World::Get().Frame(1.f / 60.f);
  // Tried even when the scene was refused. The second Instantiate clones a live object instead of
  // reading the file, and both copies then run a frame.
  if (GameObject* copy = Instantiate(TemplateRef{"templates/fuzz.json"})) {
    Instantiate(copy);
    World::Get().Frame(1.f / 60.f);
  }
  World::Get().Reset();
  Log::ClearCapture();
  return 0;
}
