#include "engine/audio/synth/synthesized_clips.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/synth_constants.h"
#include "engine/audio/synth/synth_random.h"
#include "engine/base/log.h"
#include "engine/files/data_folders.h"

namespace engine {

namespace {
std::vector<float> RenderRecipe(const ClipRecipe& r) {
  std::vector<float> out(SecondsToFrames(r.seconds), 0.f);
  SynthRandom rng(r.name);
  r.generate(rng, out);
  if (size_t bad = FinishClip(out, r.peak, r.loops))
    Log::Error("Sound '{}': {} samples were not numbers and were silenced", r.name, bad);
  return out;
}

float LengthOf(size_t frames) { return static_cast<float>(frames) / kSynthRate; }
}  // namespace

std::vector<float> SynthesizedClips::Render(std::string_view name) {
  const ClipRecipe* r = FindClipRecipe(name);
  if (!r) {
    Log::Error("Sound '{}' is not one the game synthesises", name);
    return {};
  }
  return RenderRecipe(*r);
}

ClipSet SynthesizedClips::RenderAll(int threads) {
  std::span<const ClipRecipe> catalog = ClipCatalog();
  ClipSet clips(catalog.size());
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  threads = std::min<int>(threads, static_cast<int>(catalog.size()));
  // Each clip has its own generator and its own slot: the threads share only the next index.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < catalog.size();) clips[i] = RenderRecipe(catalog[i]);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return clips;
}

std::filesystem::path SynthesizedClips::CacheFolder() { return DataFolders::UserDataFolder() / "cache"; }

SynthResult SynthesizedClips::RegisterAll(const SynthOptions& options) {
  auto start = std::chrono::steady_clock::now();
  std::span<const ClipRecipe> catalog = ClipCatalog();
  SynthResult result;
  if (!options.samples) {
    for (const ClipRecipe& r : catalog)
      result.clips += AudioClips::Register(std::string(r.name), LengthOf(SecondsToFrames(r.seconds)));
    return result;
  }
  std::optional<ClipSet> clips;
  if (options.diskCache) clips = ReadClipCache(CacheFolder(), kGeneratorVersion, catalog);
  result.fromCache = clips.has_value();
  if (!clips) {
    clips = RenderAll(options.threads);
    if (options.diskCache && !WriteClipCache(CacheFolder(), kGeneratorVersion, catalog, *clips))
      Log::Warning("Sound cache not written; the clips will be rendered again next start");
  }
  for (size_t i = 0; i < catalog.size(); ++i) {
    float length = LengthOf((*clips)[i].size());
    result.clips += AudioClips::Register(std::string(catalog[i].name), length, std::move((*clips)[i]), kSynthRate);
  }
  result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Message("Sound: {} clips {} in {} ms", result.clips, result.fromCache ? "read from the cache" : "synthesised",
               static_cast<int>(result.milliseconds));
  return result;
}

}  // namespace engine
