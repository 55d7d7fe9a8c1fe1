#pragma once
// Sound events that the clip generators share: each adds itself into a buffer from a start time on,
// and stops writing once it has died away.
#include <initializer_list>
#include <span>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/synth_random.h"

namespace engine {

// A body blow: a sine whose pitch falls from f0 towards f1, dying with time constant decay.
struct Thud {
  float f0 = 120, f1 = 60, decay = 0.05f, gain = 1;
};
void AddThud(std::span<float> out, float at, const Thud& t);

// Filtered noise under a struck envelope.
struct NoiseBurst {
  float attack = 0.001f, decay = 0.02f, gain = 1;
  BiquadType type = BiquadType::Bandpass;
  float hz = 2000, q = 1;
};
void AddNoiseBurst(std::span<float> out, float at, const NoiseBurst& b, SynthRandom& rng);

// A struck hard object: a short noise tap rings a few partials (metal, tile, plastic).
struct Mode {
  float hz, tau, gain;
};
void AddModalHit(std::span<float> out, float at, std::initializer_list<Mode> modes, float gain, SynthRandom& rng,
                 float tapSeconds = 0.0015f);

// A sine that glides from f0 to f1 over its life: a bubble or a drop (rising), a blip.
struct Chirp {
  float f0 = 800, f1 = 1600, glide = 0.02f, attack = 0.001f, decay = 0.02f, gain = 1;
};
void AddChirp(std::span<float> out, float at, const Chirp& c);

// A soft saturation that thickens a voice or a buzz without hard clipping.
float Drive(float x, float amount);

}  // namespace engine
