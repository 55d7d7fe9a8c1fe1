#pragma once
// Making a clip loop without a click, and finishing a clip for playback.
#include <functional>
#include <span>
#include <vector>

#include "engine/audio/synth/reverb.h"

namespace engine {

// src is a continuous render fade samples longer than out: its overrun is blended into the start
// with equal power, so the end runs on into the start as the render ran on past it. For layers
// without a steady tone (noise, air, bubbles); a tone would swell in the blend.
void CrossfadeLoop(std::span<const float> src, std::span<float> out);

// Adds whatever src holds past out's end back onto out's start (more than once if need be): the
// ringing tail of the last pass sounds over the start of the next, as it does when the clip repeats.
void FoldLoop(std::span<const float> src, std::span<float> out);

// Runs a linear process (a filter, a reverb) over a loop as if the loop repeated for ever: the loop
// runs on into tailSeconds of silence while the process rings, and that ringing is folded back on.
void LoopThrough(std::span<float> loop, float tailSeconds, const std::function<void(std::span<float>)>& process);

// A tail for a loop: the loop runs into silence long enough for the tail, then the tail is folded on.
void LoopReverb(std::span<float> loop, const ReverbParams& p);
void LoopEcho(std::span<float> loop, const EchoParams& p);

// Scales to the given peak, fades the ends of a one-shot (a clip cut mid-tail would click) and
// rounds to 16-bit steps, so that a clip read back from the disk cache is the same clip.
// Returns how many samples were not finite (a generator fault); they become silence.
size_t FinishClip(std::span<float> clip, float peak, bool loops);

}  // namespace engine
