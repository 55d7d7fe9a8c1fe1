#pragma once
// GLSL 330 core sources of the renderer's programs. The lit and post bodies have no #version line:
// Compose adds it with the feature defines of the variant asked for, so each draw runs only the work
// it needs (a software rasteriser pays for every instruction, taken branch or not).
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::shaders {

// The #version line, the defines, then the bodies in order.
std::string Compose(std::initializer_list<const char*> bodies, const std::vector<std::string>& defines);

// Lit features: SCROLL, NORMAL_MAP, EMISSION_MAP, GLOSSY, TWO_SIDED, and the light counts
// DIRECTIONALS, SPOTS, POINTS (each always defined).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
// A full-screen triangle from gl_VertexID; vUv runs 0..1 over the viewport.
extern const char* const kFullscreenVertex;
// Post features: LENS, CHROMATIC, BLOOM, HUE, CONTRAST, TONEMAP_ACES or TONEMAP_NEUTRAL, VIGNETTE, GRAIN,
// and the image effects' GRADE (with GRADE_VIGNETTE) and SCANLINES; composed after kEffectFunctions.
extern const char* const kPostFragment;
extern const char* const kBloomPrefilterFragment;
extern const char* const kBlurFragment;
// The per-pixel parts of the image effects, Grade() and Lines(), for GRADE (with GRADE_VIGNETTE) and
// SCANLINES; put before the post and image-effect bodies.
extern const char* const kEffectFunctions;
// Image-effect features: SHARPEN and BLUR (neighbour reads), then the grade, then the scan lines; one
// pass draws a grade and the scan lines after it together, as the lines read only their own pixel.
extern const char* const kImageEffectFragment;

}  // namespace engine::shaders
