// The preference store reading whatever bytes are in its file, then saving and reading again.
#include <cstdint>

#include "engine/base/log.h"
#include "engine/store/preference_store.h"
#include "engine/store/store_reset.h"
#include "tests/fuzz/fuzz_folder.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoreReset(fuzz::OnlyFile("prefs.json", data, size));
  PreferenceStore::GetInt("Volume", 1);
  PreferenceStore::GetFloat("Sensitivity", 1);
  PreferenceStore::GetString("Language");
  PreferenceStore::SetInt("SessionCount", PreferenceStore::GetInt("SessionCount") + 1);
  if (!PreferenceStore::Save()) return 0;
  // What was saved must read back clean.
  Log::ClearCapture();
  PreferenceStore::Reload();
  if (Log::Count(LogLevel::Warning) != 0 || Log::Count(LogLevel::Error) != 0) abort();
  Log::ClearCapture();
  return 0;
}
