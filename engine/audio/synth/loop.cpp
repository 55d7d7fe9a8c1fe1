/*
 * Makes the end of a clip run into its start, by blending in a render's overrun or by folding a
 * ringing tail back on, and then scales a clip for playback. LoopReverb and LoopEcho only pick a
 * tail length and an effect; LoopThrough does the padding, processing and folding.
 */
#include "engine/audio/synth/loop.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/pcm.h"
#include "engine/audio/synth/synth_constants.h"

namespace engine {

void CrossfadeLoop(std::span<const float> src, std::span<float> out) {
  size_t n = out.size();
  size_t fade = src.size() > n ? std::min(src.size() - n, n) : 0;
  std::copy_n(src.begin(), n, out.begin());
  for (size_t i = 0; i < fade; ++i) {
    float a = 1.5707963f * static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 this is src[n], the sample that follows src[n - 1], so the seam is continuous. src
    // must hold at least n samples.
    out[i] = src[i] * std::sin(a) + src[n + i] * std::cos(a);
  }
}

void FoldLoop(std::span<const float> src, std::span<float> out) {
  size_t n = out.size();
  if (n == 0) return;
  std::copy_n(src.begin(), std::min(n, src.size()), out.begin());
  // With n = 100, sample 230 lands on 30.
  for (size_t i = n; i < src.size(); ++i) out[i % n] += src[i];
}

void LoopThrough(std::span<float> loop, float tailSeconds, const std::function<void(std::span<float>)>& process) {
  std::vector<float> run(loop.begin(), loop.end());
  run.resize(loop.size() + SecondsToFrames(tailSeconds), 0.f);
  process(run);
  FoldLoop(run, loop);
}

void LoopReverb(std::span<float> loop, const ReverbParams& p) {
  LoopThrough(loop, ReverbTailSeconds(p), [&](std::span<float> b) { ApplyReverb(b, p); });
}

void LoopEcho(std::span<float> loop, const EchoParams& p) {
  LoopThrough(loop, EchoTailSeconds(p), [&](std::span<float> b) { ApplyEcho(b, p); });
}

size_t FinishClip(std::span<float> clip, float peak, bool loops) {
  float top = 0;
  size_t bad = 0;
  // Non-finite samples go first: one infinity in top would make the gain zero.
  for (float& s : clip) {
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
    top = std::max(top, std::abs(s));
  }
  float gain = top > 1e-9f ? peak / top : 0.f;
  size_t n = clip.size();
  // A quarter of the clip at most for each fade keeps the two from overlapping in a very short
  // clip.
  size_t fadeIn = loops ? 0 : std::min(n / 4, SecondsToFrames(0.0005f));
  size_t fadeOut = loops ? 0 : std::min(n / 4, SecondsToFrames(0.015f));
  for (size_t i = 0; i < n; ++i) {
    float g = gain;
    if (i < fadeIn) g *= static_cast<float>(i) / static_cast<float>(fadeIn);
    if (n - i <= fadeOut) g *= static_cast<float>(n - 1 - i) / static_cast<float>(fadeOut);
    clip[i] = FromPcm16(ToPcm16(clip[i] * g));
  }
  return bad;
}

}  // namespace engine
