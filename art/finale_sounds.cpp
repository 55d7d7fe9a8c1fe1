// The sounds of the end: the old computer's acknowledgement beep and its tick through the seconds,
// the rising alarm when the way out opens, and a book lifted off its stand.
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

// A square-wave blip through a small speaker: what the old terminal says instead of words.
void Blip(std::span<float> out, float start, float length, float hz, float gain) {
  Oscillator tone(Wave::Square);
  Biquad speaker(BiquadType::Bandpass, hz * 1.5f, 0.8f);
  for (size_t i = SecondsToFrames(start); i < out.size(); ++i) {
    float t = TimeOf(i) - start;
    if (t > length) break;
    float env = std::min(1.f, t / 0.004f) * std::min(1.f, (length - t) / 0.01f);
    out[i] += speaker.Process(tone.Next(hz)) * env * gain;
  }
}

void ComputerBeep(SynthRandom&, std::span<float> out) {
  Blip(out, 0, 0.09f, 880, 0.8f);
  Blip(out, 0.12f, 0.14f, 1320, 0.8f);
  ApplyReverb(out, {0.4f, 0.5f, 0.2f, 0.2f, 1.f});
}

void ComputerTick(SynthRandom&, std::span<float> out) {
  Blip(out, 0, 0.05f, 1760, 0.6f);
  ApplyReverb(out, {0.3f, 0.4f, 0.2f, 0.15f, 1.f});
}

void ComputerCountdown(SynthRandom&, std::span<float> out) {
  // Ten blips climbing and quickening toward the blast.
  float at = 0;
  for (int k = 0; k < 10; ++k) {
    Blip(out, at, 0.08f, 600.f + 90.f * static_cast<float>(k), 0.7f);
    at += 0.8f - 0.06f * static_cast<float>(k);
  }
  ApplyReverb(out, {0.6f, 0.5f, 0.3f, 0.2f, 1.f});
}

void BookTake(SynthRandom& rng, std::span<float> out) {
  // Board and paper: a soft knock, then pages sliding.
  AddThud(out, 0, {180, 110, 0.03f, 0.6f});
  AddNoiseBurst(out, 0.02f, {0.02f, 0.18f, 0.5f, BiquadType::Bandpass, 3200, 0.7f}, rng);
  AddNoiseBurst(out, 0.16f, {0.03f, 0.12f, 0.3f, BiquadType::Bandpass, 4800, 0.9f}, rng);
  ApplyReverb(out, {0.5f, 0.5f, 0.3f, 0.2f, 1.f});
}

constexpr bool kOnce = false;

const ClipRecipe kClips[] = {
    {"computer_beep", 0.5f, kOnce, 0.7f, ComputerBeep},
    {"computer_tick", 0.25f, kOnce, 0.5f, ComputerTick},
    {"computer_countdown", 6.5f, kOnce, 0.7f, ComputerCountdown},
    {"book_take", 0.6f, kOnce, 0.6f, BookTake},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
