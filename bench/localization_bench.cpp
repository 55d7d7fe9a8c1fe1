// Loading a language's text table and switching language while the game runs (the setters read
// and parse the file, and move the package's terms along). Goal: at most 5 ms a switch.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/files/data_folders.h"
#include "engine/packages/localization_terms.h"
#include "engine/store/store_reset.h"
#include "localization/localization_controller.h"

namespace {

void FreshStore() {
  static std::filesystem::path folder = std::filesystem::temp_directory_path() / "murk_localization_bench";
  std::filesystem::remove_all(folder);
  engine::StoreReset(folder);
}

// The first lookup of a run: the stored language's table read and parsed.
void BM_LoadTable(benchmark::State& state) {
  FreshStore();
  const std::string& language = LocalizationController::Languages()[static_cast<size_t>(state.range(0))];
  LocalizationController::SetLanguage(language);
  for (auto _ : state) {
    LocalizationController::Reset();
    benchmark::DoNotOptimize(LocalizationController::Text("MainMenuScene", "PlayGameButton"));
  }
  state.SetLabel(language);
}
BENCHMARK(BM_LoadTable)->Arg(0)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

// A language button pressed: the table of the next language and a lookup in it, with the
// package's terms (whose tables load once per language and stay).
void BM_SwitchLanguage(benchmark::State& state) {
  FreshStore();
  const auto& languages = LocalizationController::Languages();
  size_t i = 0;
  for (auto _ : state) {
    LocalizationController::SetLanguage(languages[i++ % languages.size()]);
    benchmark::DoNotOptimize(LocalizationController::Text("GamePlayScene", "Paused"));
    benchmark::DoNotOptimize(engine::LocalizationTerms::Translate("Level1Start"));
  }
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMicrosecond);

}  // namespace
