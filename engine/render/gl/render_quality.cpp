/*
 * Maps a quality level to drawing limits, cuts post effects back to them, and guesses a starting
 * level from the driver's renderer name.
 */
#include "engine/render/gl/render_quality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

RenderQuality RenderQualityFor(int level) {
  switch (std::clamp(level, 0, 2)) {
    // Half the size each way leaves a quarter of the pixels; level 1's 0.75 leaves about 56
    // percent.
    case 0: return {0.5f, 2, false, false, false, false};
    case 1: return {0.75f, 4, true, false, true, true};
    default: return {1, 8, true, true, true, true};
  }
}

PostSettings LimitedBy(const RenderQuality& q, PostSettings s) {
  if (!q.bloom) s.bloomIntensity = 0;
  if (!q.filmEffects) {
    s.chromaticAberration = 0;
    s.grainIntensity = 0;
  }
  return s;
}

bool IsSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
  // cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "lavapipe"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

int DefaultQualityLevelFor(std::string_view renderer) { return IsSoftwareRenderer(renderer) ? 1 : 2; }

}  // namespace engine
