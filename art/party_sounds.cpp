// The party level's own sounds: a music box that plays the same little waltz for ever, wound too
// slowly and a little out of tune (a loop, near and muffled through walls), a balloon bursting, and a
// paper party horn blown somewhere out of sight.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/clip_catalog.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

using namespace engine;
using namespace engine::synth;

namespace {

constexpr float kBeat = 0.5f;  // a slow waltz, three beats to the bar, eight bars to the loop

// Semitones above middle C, one per beat; 99 rests. The last bar hangs on a note a half step off.
constexpr int kTune[24] = {7, 4, 4, 7, 4, 4, 9, 7, 5, 4, 2, 99, 5, 2, 2, 5, 2, 2, 7, 5, 4, 2, 1, 99};
constexpr int kBass[8] = {-12, -12, -7, -12, -10, -10, -5, -11};

// A music-box tine: a bright strike over a pure tone with a faint inharmonic ring, dying quickly.
void AddTine(std::vector<float>& buf, float at, float hz, float gain, float loopSeconds) {
  size_t b = SecondsToFrames(at), e = std::min(buf.size(), SecondsToFrames(at + 2.4f));
  double phase = 0, phase2 = 0;
  for (size_t i = b; i < e; ++i) {
    float t = TimeOf(i) - at;
    // The spring runs down and up again: a slow wobble of pitch that repeats with the loop.
    float wow = 1.f + 0.012f * std::sin(kTwoPi * 2.f * TimeOf(i) / loopSeconds) + 0.004f * std::sin(kTwoPi * 5.f * TimeOf(i) / loopSeconds);
    phase += hz * wow * kDt;
    phase2 += hz * 4.2f * wow * kDt;
    float env = std::exp(-t * 2.6f) * std::min(1.f, t * 900.f);
    buf[i] += (static_cast<float>(std::sin(kTwoPi * phase)) + 0.25f * static_cast<float>(std::sin(kTwoPi * phase2)) * std::exp(-t * 9.f)) *
              env * gain;
  }
}

void RenderWaltz(std::span<float> out, bool muffled) {
  float len = Seconds(out);
  std::vector<float> run = Scratch(out, 2.6f);
  const float c4 = 261.63f;
  for (int k = 0; k < 24; ++k) {
    if (kTune[k] == 99) continue;
    AddTine(run, static_cast<float>(k) * kBeat, c4 * std::pow(2.f, static_cast<float>(kTune[k]) / 12.f), 0.5f, len);
  }
  for (int bar = 0; bar < 8; ++bar) {
    float f = c4 * std::pow(2.f, static_cast<float>(kBass[bar]) / 12.f);
    AddTine(run, static_cast<float>(bar) * 3.f * kBeat, f, 0.32f, len);
    AddTine(run, (static_cast<float>(bar) * 3.f + 1.f) * kBeat, f * 1.5f, 0.16f, len);
    AddTine(run, (static_cast<float>(bar) * 3.f + 2.f) * kBeat, f * 1.5f, 0.16f, len);
  }
  FoldLoop(run, out);
  if (muffled) {
    // Heard through a wall: only the low half, and a room around it.
    LoopThrough(out, 0.5f, [](std::span<float> s) {
      Biquad wall(BiquadType::Lowpass, 700, 0.7f), wall2(BiquadType::Lowpass, 900, 0.7f);
      for (float& x : s) x = wall2.Process(wall.Process(x));
    });
    LoopReverb(out, {1.8f, 0.84f, 0.6f, 0.45f, 1.f});
  } else {
    LoopReverb(out, {1.0f, 0.78f, 0.4f, 0.3f, 1.f});
  }
}

void PartyMusic(SynthRandom&, std::span<float> out) { RenderWaltz(out, false); }
void PartyMusicFar(SynthRandom&, std::span<float> out) { RenderWaltz(out, true); }

void BalloonPop(SynthRandom& rng, std::span<float> out) {
  // A sharp crack of rubber, the slap of its air, then the room answering.
  AddNoiseBurst(out, 0.01f, {0.0004f, 0.012f, 1.f, BiquadType::Highpass, 1800, 0.7f}, rng);
  AddNoiseBurst(out, 0.012f, {0.001f, 0.05f, 0.6f, BiquadType::Bandpass, 600, 0.8f}, rng);
  AddThud(out, 0.012f, {180, 60, 0.04f, 0.5f});
  ApplyReverb(out, {1.3f, 0.82f, 0.45f, 0.4f, 1.f});
}

void PartyHorn(SynthRandom& rng, std::span<float> out) {
  // A paper blower: a reedy buzz that sags in pitch as the breath runs out, with a flutter of paper.
  float len = Seconds(out);
  Oscillator reed(Wave::Square);
  Biquad kazoo(BiquadType::Bandpass, 1100, 2.5f);
  WhiteNoise flutter(rng.Fork());
  float f0 = rng.Range(380.f, 420.f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), u = t / (len - 0.3f);
    if (u > 1) break;
    float f = f0 * (1.f - 0.12f * u * u) * (1.f + 0.01f * std::sin(t * 38.f));
    float level = std::min(1.f, t * 25.f) * (1.f - u * u * u);
    out[i] = Drive(kazoo.Process(reed.Next(f) + flutter.Next() * 0.15f) * 2.f, 2.f) * level * 0.7f;
  }
  ApplyReverb(out, {1.4f, 0.8f, 0.5f, 0.35f, 1.f});
}

const ClipRecipe kClips[] = {
    {"party_music", 24 * kBeat, true, 0.55f, PartyMusic},
    {"party_music_far", 24 * kBeat, true, 0.4f, PartyMusicFar},
    {"balloon_pop", 1.2f, false, 0.95f, BalloonPop},
    {"party_horn", 1.4f, false, 0.7f, PartyHorn},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
