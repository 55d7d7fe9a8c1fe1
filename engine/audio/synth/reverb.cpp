#include "engine/audio/synth/reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/synth_constants.h"

namespace engine {

namespace {
// Mutually prime lengths, so the echoes of the combs do not pile up on the same samples.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};

size_t Scaled(int length, float size) { return std::max<size_t>(8, static_cast<size_t>(static_cast<float>(length) * std::max(size, 0.05f))); }

// One comb over the whole buffer at a time: the loop keeps its state in registers.
void AddComb(std::span<const float> in, std::span<float> acc, size_t length, float feedback, float damp) {
  std::vector<float> line(length, 0.f);
  size_t at = 0;
  float store = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    float y = line[at];
    store = y * (1 - damp) + store * damp;
    line[at] = in[i] + store * feedback;
    if (++at == length) at = 0;
    acc[i] += y;
  }
}

void Allpass(std::span<float> buf, size_t length) {
  std::vector<float> line(length, 0.f);
  size_t at = 0;
  for (float& x : buf) {
    float b = line[at];
    line[at] = x + b * 0.5f;
    if (++at == length) at = 0;
    x = b - x;
  }
}
}  // namespace

void ApplyReverb(std::span<float> buffer, const ReverbParams& p) {
  float fb = std::clamp(p.feedback, 0.f, 0.98f);
  float damp = std::clamp(p.damping, 0.f, 1.f);
  std::vector<float> wet(buffer.size(), 0.f);
  for (int len : kCombs) AddComb(buffer, wet, Scaled(len, p.size), fb, damp);
  for (int len : kAllpasses) Allpass(wet, Scaled(len, p.size));
  // The combs add up eight copies; this keeps the wet level near the dry one.
  const float gain = p.wet * 0.125f;
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = buffer[i] * p.dry + wet[i] * gain;
}

float ReverbTailSeconds(const ReverbParams& p) {
  float fb = std::clamp(p.feedback, 0.01f, 0.98f);
  float longest = static_cast<float>(Scaled(kCombs.back(), p.size)) / kSynthRate;
  return longest * 3.f / -std::log10(fb) + 0.05f;
}

void ApplyEcho(std::span<float> buffer, const EchoParams& p) {
  size_t d = std::max<size_t>(1, static_cast<size_t>(p.delay * kSynthRate));
  std::vector<float> line(d, 0.f);
  OnePole dull = OnePole::Lowpass(p.lowpassHz);
  float fb = std::clamp(p.feedback, 0.f, 0.95f);
  size_t at = 0;
  for (float& s : buffer) {
    float delayed = line[at];
    line[at] = dull.Process(s + delayed * fb);
    s += delayed * p.mix;
    if (++at == d) at = 0;
  }
}

float EchoTailSeconds(const EchoParams& p) {
  float fb = std::clamp(p.feedback, 0.01f, 0.95f);
  return p.delay * (1.f + 3.f / -std::log10(fb));
}

}  // namespace engine
