/*
 * Adds short struck and gliding sounds into a caller's buffer. Each event turns its start time
 * into a clipped frame range through EventSpan, then sums a sine, filtered noise or a resonator
 * bank onto what is there, so events can overlap.
 */
#include "engine/audio/synth/sound_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/synth_constants.h"

namespace engine {

namespace {
// From `at` for the given number of frames, clipped to the buffer; begin == end when nothing is left.
struct Span {
  size_t begin, end;
};
Span EventSpan(std::span<float> out, float at, size_t frames) {
  size_t b = std::min(out.size(), SecondsToFrames(std::max(at, 0.f)));
  return {b, std::min(out.size(), b + frames)};
}
constexpr float kDt = 1.f / kSynthRate;
}  // namespace

void AddThud(std::span<float> out, float at, const Thud& t) {
  StrikeEnvelope env(0.002f, t.decay);
  Span s = EventSpan(out, at, env.AudibleFrames());
  // The pitch falls the same way the level does, a little faster.
  float glide = 1, glideFall = std::exp(-kDt / (t.decay * 0.6f));
  // The phase is accumulated rather than computed from time, so a changing pitch causes no jumps.
  // With f0 = 120, f1 = 60 and decay = 0.05, glide is about 0.37 after 0.03 s and the pitch about
  // 82 Hz.
  double phase = 0;
  for (size_t i = s.begin; i < s.end; ++i) {
    out[i] += SineCycles(phase) * env.Next() * t.gain;
    phase += (t.f1 + (t.f0 - t.f1) * glide) * kDt;
    glide *= glideFall;
  }
}

void AddNoiseBurst(std::span<float> out, float at, const NoiseBurst& b, SynthRandom& rng) {
  StrikeEnvelope env(b.attack, b.decay);
  Span s = EventSpan(out, at, env.AudibleFrames());
  Biquad f(b.type, b.hz, b.q);
  // Each frame written draws once from rng, so an event clipped by the buffer's end changes the
  // draws that later events sharing rng receive.
  for (size_t i = s.begin; i < s.end; ++i) out[i] += f.Process(rng.Bipolar()) * env.Next() * b.gain;
}

void AddModalHit(std::span<float> out, float at, std::initializer_list<Mode> modes, float gain, SynthRandom& rng,
                 float tapSeconds) {
  float longest = 0;
  std::vector<Resonator> bank;
  std::vector<float> gains;
  for (const Mode& m : modes) {
    bank.emplace_back(m.hz, m.tau);
    gains.push_back(m.gain);
    longest = std::max(longest, m.tau);
  }
  // A level falling by 1/e per tau is down to about 0.0009 after seven.
  Span s = EventSpan(out, at, SecondsToFrames(longest * 7 + tapSeconds));
  // At least one frame, so the fade below never divides by zero and the bank still gets a strike.
  size_t tap = std::max<size_t>(1, SecondsToFrames(tapSeconds));
  for (size_t i = s.begin; i < s.end; ++i) {
    size_t k = i - s.begin;
    // A tap of decaying noise rather than one impulse: every strike rings a little differently.
    float x = k < tap ? rng.Bipolar() * (1.f - static_cast<float>(k) / static_cast<float>(tap)) : 0.f;
    float y = 0;
    for (size_t m = 0; m < bank.size(); ++m) y += bank[m].Process(x) * gains[m];
    out[i] += y * gain;
  }
}

void AddChirp(std::span<float> out, float at, const Chirp& c) {
  StrikeEnvelope env(c.attack, c.decay);
  Span s = EventSpan(out, at, env.AudibleFrames());
  size_t glideFrames = SecondsToFrames(c.glide);
  double phase = 0;
  for (size_t i = s.begin; i < s.end; ++i) {
    size_t k = i - s.begin;
    // Linear in time: 800 to 1600 Hz over 882 frames passes 1200 Hz at k = 441. A zero glide
    // starts at f1.
    float g = k < glideFrames ? static_cast<float>(k) / static_cast<float>(glideFrames) : 1.f;
    out[i] += SineCycles(phase) * env.Next() * c.gain;
    phase += (c.f0 + (c.f1 - c.f0) * g) * kDt;
  }
}

// Dividing by tanh(amount) keeps 1 at 1 while lifting what lies below: x = 0.5 with amount 2 gives
// about 0.79. amount must not be zero.
float Drive(float x, float amount) { return std::tanh(x * amount) / std::tanh(amount); }

}  // namespace engine
