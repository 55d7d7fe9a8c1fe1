/*
 * Turns catalogue recipes into sample buffers and registers them as audio clips. RegisterAll takes
 * the set from the disk cache if it can, otherwise renders it with RenderAll and stores it for the
 * next start. Single and bulk rendering both go through RenderRecipe, which seeds a fresh
 * generator from the clip's name, so thread count and order do not affect the samples. Buffers are
 * matched to recipes by catalogue index throughout.
 */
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
// Returns how many samples were not numbers; the caller logs, from its own thread.
size_t RenderRecipe(const ClipRecipe& r, std::vector<float>& out) {
  // Zero-filled, so a generator can add its parts straight into out.
  out.assign(SecondsToFrames(r.seconds), 0.f);
  SynthRandom rng(r.name);
  r.generate(rng, out);
  return FinishClip(out, r.peak, r.loops);
}

void ReportBad(const ClipRecipe& r, size_t bad) {
  if (bad) Log::Error("Sound '{}': {} samples were not numbers and were silenced", r.name, bad);
}

float LengthOf(size_t frames) { return static_cast<float>(frames) / kSynthRate; }
}  // namespace

std::vector<float> SynthesizedClips::Render(std::string_view name) {
  const ClipRecipe* r = FindClipRecipe(name);
  if (!r) {
    Log::Error("Sound '{}' is not one the game synthesises", name);
    return {};
  }
  std::vector<float> out;
  ReportBad(*r, RenderRecipe(*r, out));
  return out;
}

ClipSet SynthesizedClips::RenderAll(int threads) {
  std::span<const ClipRecipe> catalog = ClipCatalog();
  ClipSet clips(catalog.size());
  std::vector<size_t> bad(catalog.size(), 0);
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that one thread.
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  // An empty catalogue makes this 0: no thread starts and work() returns at once.
  threads = std::min<int>(threads, static_cast<int>(catalog.size()));
  // Longest first, so no thread is left with a long clip at the end. Each clip has its own generator
  // and its own slot: the threads share only the next index.
  std::vector<size_t> order(catalog.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return catalog[a].seconds > catalog[b].seconds; });
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands each position to exactly one thread. Results go to the catalogue index
    // order[k], not to k, so sorting does not disturb the order of the returned set.
    for (size_t k; (k = next.fetch_add(1)) < order.size();) bad[order[k]] = RenderRecipe(catalog[order[k]], clips[order[k]]);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread takes a share of the work itself.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // All threads must finish before bad and clips are read, and logging then stays on the calling
  // thread.
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < catalog.size(); ++i) ReportBad(catalog[i], bad[i]);
  return clips;
}

std::filesystem::path SynthesizedClips::CacheFolder() { return DataFolders::UserDataFolder() / "cache"; }

SynthResult SynthesizedClips::RegisterAll(const SynthOptions& options) {
  auto start = std::chrono::steady_clock::now();
  std::span<const ClipRecipe> catalog = ClipCatalog();
  SynthResult result;
  if (!options.samples) {
    // Lengths go through the same rounding to frames as a render, so both modes register equal
    // durations. This path returns with milliseconds at 0 and logs no summary.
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
    // Taken before the call below, which moves the buffer away.
    float length = LengthOf((*clips)[i].size());
    result.clips += AudioClips::Register(std::string(catalog[i].name), length, std::move((*clips)[i]), kSynthRate);
  }
  result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Message("Sound: {} clips {} in {} ms", result.clips, result.fromCache ? "read from the cache" : "synthesised",
               static_cast<int>(result.milliseconds));
  return result;
}

}  // namespace engine
