// Level 0's sounds: a vent's sudden hiss and rattle, and the elevator's chime.
#include <cmath>

#include "engine/audio/synth/clip_catalog.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

using namespace engine;
using namespace engine::synth;

namespace {

// Synthesises two one-shot clips and hands their recipes to DefineClips during static
// initialisation. Each generator writes its dry sound into the span first and runs the reverb
// last, so the tail covers the whole mix.
void VentBurst(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  WhiteNoise hiss(rng.Fork());
  Biquad band(BiquadType::Bandpass, rng.Range(900.f, 1300.f), 0.7f);
  Breakpoints env{{0, 0}, {0.03f, 1}, {len * 0.4f, 0.7f}, {len, 0}};
  for (size_t i = 0; i < out.size(); ++i) out[i] = band.Process(hiss.Next()) * env.At(TimeOf(i)) * 1.4f;
  // The number of hits is drawn once, in the initialiser; a draw in the condition would repeat on
  // every pass.
  for (int c = 10 + rng.Below(6); c > 0; --c)
    AddModalHit(out, rng.Range(0.02f, len * 0.6f), {{520, 0.03f, 1}, {1310, 0.02f, 0.6f}}, 0.35f, rng);
  ApplyReverb(out, {0.6f, 0.7f, 0.5f, 0.25f, 1.f});
}

void ElevatorChime(SynthRandom& rng, std::span<float> out) {
  Oscillator a, b;
  float len = Seconds(out);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    // The notes overlap: over 1.6 seconds the first stops at 0.8, decayed to about 0.04, while the
    // second enters at 0.56.
    float first = t < len * 0.5f ? std::exp(-t * 4) : 0.f;
    float second = t >= len * 0.35f ? std::exp(-(t - len * 0.35f) * 3) : 0.f;
    out[i] = a.Next(880) * first * 0.5f + b.Next(698) * second * 0.5f;
  }
  ApplyReverb(out, {0.8f, 0.6f, 0.4f, 0.3f, 1.f});
}

constexpr bool kOnce = false;

// A new length here moves the points set as fractions of it, but not the chime's decay rates.
const ClipRecipe kClips[] = {
    {"vent_burst", 2.2f, kOnce, 0.8f, VentBurst},
    {"elevator_chime", 1.6f, kOnce, 0.5f, ElevatorChime},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
