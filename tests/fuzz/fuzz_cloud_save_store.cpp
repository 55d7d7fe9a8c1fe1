// The cloud save's device copy holding whatever bytes, read on first use, saved and read again.
#include <cstdint>

#include "engine/base/log.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/store_reset.h"
#include "tests/fuzz/fuzz_folder.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoreReset(fuzz::OnlyFile("cloud.json", data, size));
  int32_t gems = CloudSaveStore::Get("Gems");
  if (gems < 0) abort();  // a currency never reads below 0
  CloudSaveStore::Set("Gold", CloudSaveStore::Get("Gold") / 2 + 1);
  if (!CloudSaveStore::Save()) return 0;
  Log::ClearCapture();
  if (!CloudSaveStore::Load() || CloudSaveStore::Get("Gems") != gems) abort();
  Log::ClearCapture();
  return 0;
}
