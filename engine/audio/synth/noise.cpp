/*
 * Shapes white noise into pink and brown, one sample per call, with state carried between calls.
 */
#include "engine/audio/synth/noise.h"

namespace engine {

float PinkNoise::Next() {
  float w = white_.Next();
  b0_ = 0.99886f * b0_ + w * 0.0555179f;
  b1_ = 0.99332f * b1_ + w * 0.0750759f;
  b2_ = 0.96900f * b2_ + w * 0.1538520f;
  b3_ = 0.86650f * b3_ + w * 0.3104856f;
  b4_ = 0.55000f * b4_ + w * 0.5329522f;
  b5_ = -0.7616f * b5_ - w * 0.0168980f;
  float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
  // Set after the sum, so b6_ contributes the previous white sample.
  b6_ = w * 0.115926f;
  return out * 0.11f;
}

float BrownNoise::Next() {
  y_ = 0.995f * y_ + 0.05f * white_.Next();
  return y_ * 2.5f;
}

}  // namespace engine
