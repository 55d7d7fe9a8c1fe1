#pragma once
// GLSL 330 core sources of the renderer's programs. The lit and post bodies have no #version line:
// Compose adds it with the feature defines of the variant asked for, so each draw runs only the work
// it needs (a software rasteriser pays for every instruction, taken branch or not).
#include <string>
#include <vector>

namespace engine::shaders {

std::string Compose(const char* body, const std::vector<std::string>& defines);

// Lit features: SCROLL, NORMAL_MAP, EMISSION_MAP, GLOSSY, TWO_SIDED, and the light counts
// DIRECTIONALS, SPOTS, POINTS (each always defined).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
// A full-screen triangle from gl_VertexID; vUv runs 0..1 over the viewport.
extern const char* const kFullscreenVertex;
// Post features: LENS, CHROMATIC, BLOOM, HUE, CONTRAST, TONEMAP_ACES or TONEMAP_NEUTRAL, VIGNETTE, GRAIN.
extern const char* const kPostFragment;
extern const char* const kBloomPrefilterFragment;
extern const char* const kBlurFragment;
// Image-effect features: GRADE (with SHARPEN, BLUR, VIGNETTE), then SCANLINES; one pass draws a grade
// and the scan lines after it together, as the lines read only their own pixel.
extern const char* const kImageEffectFragment;

}  // namespace engine::shaders
