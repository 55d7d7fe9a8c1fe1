// A term table holding whatever bytes, looked up in its own language and as the English fallback.
#include <cstdint>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/packages/localization_terms.h"
#include "tests/fuzz/fuzz_folder.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::path content = fuzz::ScratchFolder() / "content";
  static bool once = [&] {
    DataFolders::SetContentFolder(content);
    return true;
  }();
  (void)once;
  // Alternate between the fallback table and a translation over it.
  const char* language = size % 2 ? "English" : "Thai";
  fuzz::WriteFile(content / "terms" / (std::string(language) + ".json"), data, size);
  LocalizationTerms::Reset();
  LocalizationTerms::SetCurrentLanguage(language);
  LocalizationTerms::Translate("Tip_Door");
  LocalizationTerms::HasTerm("Loading_1");
  Log::ClearCapture();
  return 0;
}
