// How long start-up spends on sound: the whole set rendered, one thread and all of them, and the
// set read back from the disk cache.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/files/data_folders.h"

using namespace engine;

static void BM_RenderAllClips(benchmark::State& state) {
  size_t frames = 0;
  for (auto _ : state) {
    ClipSet clips = SynthesizedClips::RenderAll(static_cast<int>(state.range(0)));
    frames = 0;
    for (const auto& c : clips) frames += c.size();
    benchmark::DoNotOptimize(clips.data());
  }
  state.counters["audio_seconds"] = static_cast<double>(frames) / 44100.0;
  state.SetItemsProcessed(static_cast<int64_t>(frames) * state.iterations());
}
BENCHMARK(BM_RenderAllClips)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_RegisterAllFromCache(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "murk_synth_bench";
  std::filesystem::remove_all(folder);
  DataFolders::SetUserDataFolder(folder);
  SynthesizedClips::RegisterAll();  // renders and writes the cache
  bool fromCache = true;
  for (auto _ : state) fromCache = SynthesizedClips::RegisterAll().fromCache && fromCache;
  if (!fromCache) state.SkipWithError("the cache was not used");
  AudioClips::Clear();
  DataFolders::SetUserDataFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RegisterAllFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();
