#pragma once
// Noise sources: white (flat), pink (-3 dB per octave, the sound of air and rooms) and brown
// (-6 dB per octave, rumble). Each draws from the clip's own generator.
#include "engine/audio/synth/synth_random.h"

namespace engine {

class WhiteNoise {
 public:
  explicit WhiteNoise(SynthRandom rng) : rng_(rng) {}
  float Next() { return rng_.Bipolar(); }

 private:
  SynthRandom rng_;
};

// Paul Kellet's filter bank on white noise.
class PinkNoise {
 public:
  explicit PinkNoise(SynthRandom rng) : white_(rng) {}
  float Next();

 private:
  WhiteNoise white_;
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

// Leaky integration of white noise: the leak keeps it from wandering off into a DC offset.
class BrownNoise {
 public:
  explicit BrownNoise(SynthRandom rng) : white_(rng) {}
  float Next();

 private:
  WhiteNoise white_;
  float y_ = 0;
};

}  // namespace engine
