#pragma once
// Room tails: a small parallel-comb reverb and a feedback echo, mono, in place.
#include <span>

namespace engine {

struct ReverbParams {
  float size = 1;        // scales the delay lengths: 0.5 a small room, 2 a hall
  float feedback = 0.8f; // how long the tail rings, below 1
  float damping = 0.3f;  // how fast the highs die in the tail, 0..1
  float wet = 0.3f;
  float dry = 1;
};

void ApplyReverb(std::span<float> buffer, const ReverbParams& p);
// Roughly when the tail has fallen by 60 dB: how much silence to leave after the last sound.
float ReverbTailSeconds(const ReverbParams& p);

struct EchoParams {
  float delay = 0.3f;    // seconds
  float feedback = 0.4f;
  float mix = 0.3f;
  float lowpassHz = 3000;  // each repeat a little duller, as off a far wall
};

void ApplyEcho(std::span<float> buffer, const EchoParams& p);
float EchoTailSeconds(const EchoParams& p);

}  // namespace engine
