// Doors and lockers. A creak is stick-slip friction: a train of taps at a wandering rate ringing the
// wood. Metal is a few inharmonic partials that ring long; latches are tiny bright taps.
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/generators.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

namespace engine::synth {

namespace {
// Taps excite four resonators, and the resonators make the sound. The Hann window over dur makes
// the taps swell and die away, so the very first one, at u = 0, is silent.
void AddCreak(std::span<float> out, float at, float dur, float rateLo, float rateHi, float gain, SynthRandom& rng) {
  float tone = rng.Range(0.85f, 1.2f);  // every door its own wood
  Resonator wood[] = {{380 * tone, 0.02f}, {720 * tone, 0.015f}, {1250 * tone, 0.012f}, {2100 * tone, 0.008f}};
  const float gains[] = {1.f, 0.8f, 0.6f, 0.4f};
  // With rates 40 and 70 the taps speed up from 40 to 70 a second, ease to 55 and end at 48.
  Breakpoints rate{{0, rateLo}, {dur * 0.3f, rateHi}, {dur * 0.7f, (rateLo + rateHi) / 2}, {dur, rateLo * 1.2f}};
  // The extra 0.1 s lets the wood ring out after the last tap: it is five time constants of the
  // longest partial, 0.02 s. Clamping both ends to the clip makes a creak that starts past the end
  // add nothing.
  size_t b = std::min(out.size(), SecondsToFrames(at)), e = std::min(out.size(), b + SecondsToFrames(dur + 0.1f));
  float next = 0;
  for (size_t i = b; i < e; ++i) {
    float u = TimeOf(i - b);
    float x = 0;
    if (u >= next && u < dur) {
      x = rng.Range(0.5f, 1.f) * Hann01(u / dur);
      // At 40 taps a second the gap is 25 ms, and the jitter spreads it over roughly 22 to 29 ms
      // so the creak doesn't settle into a steady tone.
      next = u + 1.f / (rate.At(u) * rng.Range(0.85f, 1.15f));
    }
    // The resonators run on every sample, also when x is 0, because the ring between taps comes
    // from their memory.
    float y = 0;
    for (int k = 0; k < 4; ++k) y += wood[k].Process(x) * gains[k];
    out[i] += y * gain;
  }
}

void AddLatch(std::span<float> out, float at, float gain, SynthRandom& rng) {
  AddModalHit(out, at, {{2100, 0.02f, 1.f}, {3400, 0.015f, 0.6f}, {5200, 0.01f, 0.4f}}, gain, rng, 0.0008f);
}

// All three layers scale with gain, so a softer slam keeps the same balance of thump, noise and
// wood.
void AddSlam(std::span<float> out, float at, float gain, SynthRandom& rng) {
  AddThud(out, at, {75, 45, 0.12f, 1.2f * gain});
  AddNoiseBurst(out, at, {0.001f, 0.08f, 0.8f * gain, BiquadType::Lowpass, 300, 0.7f}, rng);
  AddModalHit(out, at, {{900, 0.06f, 1.f}, {1700, 0.05f, 0.6f}}, 0.3f * gain, rng);
}

// A sheet-metal locker door: partials far from any harmonic series.
void AddMetalHit(std::span<float> out, float at, float gain, float ring, SynthRandom& rng, float tap = 0.0015f) {
  // ring scales only the second figure of each partial, not its level: 0.3 turns the lowest
  // partial's 0.35 into 0.105.
  AddModalHit(out, at,
              {{310, 0.35f * ring, 1.f}, {780, 0.3f * ring, 0.8f}, {1240, 0.25f * ring, 0.7f}, {1790, 0.2f * ring, 0.5f},
               {2480, 0.15f * ring, 0.4f}, {3350, 0.1f * ring, 0.3f}},
              gain, rng, tap);
}
}  // namespace

// The layers are added to what out already holds, so it should come in silent. Reverb goes last so
// that it covers every layer.
void DoorOpen(SynthRandom& rng, std::span<float> out) {
  AddLatch(out, 0.03f, 0.6f, rng);
  AddLatch(out, 0.03f + rng.Range(0.035f, 0.05f), 0.45f, rng);
  AddCreak(out, 0.15f, rng.Range(0.9f, 1.1f), 18, rng.Range(45.f, 60.f), 0.6f, rng);
  // The air the door pushes.
  PinkNoise pink(rng.Fork());
  Biquad soft(BiquadType::Lowpass, 500, 0.7f);
  // The window opens at 0.2 s, peaks at 0.8 s and closes at 1.4 s, while the filter runs from the
  // first sample and has settled by then.
  for (size_t i = 0; i < out.size(); ++i) out[i] += soft.Process(pink.Next()) * Hann01((TimeOf(i) - 0.2f) / 1.2f) * 0.3f;
  ApplyReverb(out, {1.f, 0.75f, 0.4f, 0.2f, 1.f});
}

void DoorClose(SynthRandom& rng, std::span<float> out) {
  AddCreak(out, 0.f, 0.25f, 40, 70, 0.5f, rng);
  // The earliest slam, at 0.28 s, comes after the creak's last tap at 0.25 s, so only the wood's
  // ring overlaps it.
  float slam = rng.Range(0.28f, 0.32f);
  AddSlam(out, slam, 1.f, rng);
  AddLatch(out, slam + 0.03f, 0.5f, rng);
  ApplyReverb(out, {1.1f, 0.8f, 0.4f, 0.28f, 1.f});
}

void DoorUnlock(SynthRandom& rng, std::span<float> out) {
  // The key going in: a thin scrape.
  Biquad scrape(BiquadType::Bandpass, 3500, 3.f);
  SynthRandom noise = rng.Fork();
  float grain = 1;
  for (size_t i = 0; i < out.size(); ++i) {
    // Holding one random level for 60 samples at a time roughens the scrape; a new level for every
    // sample would just be more noise.
    if (i % 60 == 0) grain = noise.Range(0.3f, 1.f);
    out[i] += scrape.Process(noise.Bipolar()) * grain * Hann01((TimeOf(i) - 0.02f) / 0.2f) * 0.5f;
  }
  AddModalHit(out, 0.3f, {{2600, 0.03f, 1.f}, {4100, 0.02f, 0.6f}, {6300, 0.012f, 0.4f}}, 0.6f, rng, 0.0008f);
  // The bolt drawing back.
  float bolt = rng.Range(0.43f, 0.48f);
  AddThud(out, bolt, {180, 120, 0.05f, 0.8f});
  AddModalHit(out, bolt, {{1100, 0.08f, 1.f}, {2700, 0.03f, 0.4f}}, 0.5f, rng);
  // The bolt's end stop follows its start by a fixed 0.15 s, so the two move together when bolt
  // varies.
  AddModalHit(out, bolt + 0.15f, {{2400, 0.025f, 1.f}, {3900, 0.015f, 0.5f}}, 0.35f, rng, 0.0008f);
  ApplyReverb(out, {0.7f, 0.7f, 0.4f, 0.15f, 1.f});
}

void LockerOpen(SynthRandom& rng, std::span<float> out) {
  AddMetalHit(out, 0.02f, 0.5f, 0.7f, rng);
  AddModalHit(out, 0.02f, {{2900, 0.02f, 1.f}, {4700, 0.015f, 0.5f}}, 0.4f, rng, 0.0008f);
  // The hinge squeaks: a pitched whine in stick-slip bursts.
  float start = 0.12f, dur = rng.Range(0.4f, 0.55f), f0 = rng.Range(1700.f, 1900.f), f1 = f0 * rng.Range(1.15f, 1.3f);
  Oscillator squeak;
  Oscillator second;
  for (size_t i = SecondsToFrames(start); i < out.size(); ++i) {
    float u = TimeOf(i) - start;
    if (u > dur) break;
    // The pitch glides from f0 to f1 over dur with a 1% vibrato at 12 Hz.
    float hz = (f0 + (f1 - f0) * u / dur) * (1.f + 0.01f * std::sin(kTwoPi * 12 * u));
    // The absolute value doubles the rate, giving 36 bursts a second, and the 0.4 floor keeps the
    // whine from cutting out between them.
    float stick = 0.4f + 0.6f * std::abs(std::sin(kTwoPi * 18 * u));
    out[i] += (squeak.Next(hz) + 0.3f * second.Next(hz * 2)) * stick * Hann01(u / dur) * 0.25f;
  }
  // Two faint rattles of the door, the first at 0.65 to 0.68 s and the second at 0.72 to 0.75 s,
  // so they never swap order.
  for (float at : {0.65f, 0.72f}) AddMetalHit(out, at + rng.Range(0.f, 0.03f), 0.12f, 0.4f, rng);
  ApplyReverb(out, {0.8f, 0.75f, 0.3f, 0.18f, 1.f});
}

void LockerClose(SynthRandom& rng, std::span<float> out) {
  // The tap is twice AddMetalHit's default of 0.0015, and ring is at its full 1, against 0.7 when
  // the locker opens.
  AddMetalHit(out, 0.02f, 0.8f, 1.f, rng, 0.003f);
  AddThud(out, 0.02f, {90, 55, 0.09f, 1.f});
  AddModalHit(out, 0.06f, {{2900, 0.02f, 1.f}, {4700, 0.015f, 0.5f}}, 0.5f, rng, 0.0008f);
  // Three weak, short hits at random times let the sheet metal rattle after the main blow; they
  // may coincide, which only adds them up.
  for (int k = 0; k < 3; ++k) AddMetalHit(out, rng.Range(0.1f, 0.25f), rng.Range(0.1f, 0.2f), 0.3f, rng);
  ApplyReverb(out, {0.8f, 0.75f, 0.3f, 0.2f, 1.f});
}

}  // namespace engine::synth
