#include "engine/store/store_reset.h"

#include "engine/files/data_folders.h"
#include "engine/files/file_io.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"

namespace engine {

void StoreReset(const std::filesystem::path& userDataFolder) {
  DataFolders::SetUserDataFolder(userDataFolder);
  // Saves cut short by a crash leave their temporary files; the stores' files are whole.
  RemoveStaleTemporaries(DataFolders::UserDataFolder());
  PreferenceStore::Reload();
  CloudSaveStore::ResetToDefaults();
}

}  // namespace engine
