#pragma once
// Renders the catalogue's clips (clip_catalog.h) and registers them with AudioClips under their
// names. The window step calls RegisterAll at start-up; a headless run may register lengths only.
#include <string_view>
#include <vector>

#include "engine/audio/synth/clip_cache.h"

namespace engine {

struct SynthOptions {
  bool samples = true;    // false: lengths only, nothing rendered
  bool diskCache = true;  // read the set from the user data folder, and write it there after rendering
  int threads = 0;        // rendering threads; 0 is one a core, at most 8
};

struct SynthResult {
  int clips = 0;
  bool fromCache = false;
  double milliseconds = 0;
};

class SynthesizedClips {
 public:
  // Raise it whenever any generator or the catalogue changes: older disk caches then go unused.
  static constexpr uint32_t kGeneratorVersion = 1;

  static SynthResult RegisterAll(const SynthOptions& options = {});

  // One clip, the same on every call and every machine: seeded from the name. Empty (logged) for a
  // name not in the catalogue.
  static std::vector<float> Render(std::string_view name);
  // The whole catalogue, in its order.
  static ClipSet RenderAll(int threads = 0);

  // Under the user data folder.
  static std::filesystem::path CacheFolder();
};

}  // namespace engine
