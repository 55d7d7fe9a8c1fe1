#pragma once
// What the final full-screen passes do, worked out on the processor from the volume in force and the
// camera's image-effect materials, so the shaders only read uniforms.
#include <vector>

#include "engine/render/material.h"
#include "engine/render/post_process_effects.h"

namespace engine {

class PostProcessVolume;

struct PostSettings {
  // Lens distortion; intensity in -1..1 (negative bulges outward).
  float lensIntensity = 0;
  Vec2 lensMultiplier{1, 1}, lensCenter{0.5f, 0.5f};
  float lensScale = 1;
  // Colour adjustments, in linear light before tone mapping.
  float exposure = 1;          // a factor, from stops
  Vec3 colorFilter{1, 1, 1};   // linear
  float contrast = 1, saturation = 1;
  float hueShift = 0;          // radians
  TonemappingMode tonemapping = TonemappingMode::None;
  float vignetteIntensity = 0, vignetteSmoothness = 0.2f;
  Vec3 vignetteColor{0, 0, 0};
  Vec2 vignetteCenter{0.5f, 0.5f};
  bool vignetteRounded = false;
  float bloomIntensity = 0, bloomThreshold = 0.9f, bloomScatter = 0.7f;
  Vec3 bloomTint{1, 1, 1};
  float chromaticAberration = 0;
  float grainIntensity = 0, grainResponse = 0.8f;
};

// Each effect counts only when present and active, scaled by the volume's weight. Null: nothing applied.
PostSettings PostSettingsFrom(const PostProcessVolume* volume);

enum class ImageEffectKind { Unknown, ColorGrade, Scanlines };
// Image-effect materials are told apart by the properties their components set.
ImageEffectKind ClassifyImageEffect(const Material& m);

// The colour grade, from the properties its component computes.
struct GradeSettings {
  Vec4 color{1, 1, 1, 1};
  float hueCos = 1, hueSin = 0;
  Vec3 hueVector{0, 0, 0};
  float contrast = 1, brightness = 0.5f, saturation = 1;
  float blur = 0;  // 0: off
  float centralFactor = 1, sideFactor = 0;  // sharpening; side 0: off
  bool vignette = false;
  Vec4 vignetteColor{0, 0, 0, 1};
  float vignetteAmount = 1, vignetteSoftness = 0.999f;
};
GradeSettings GradeSettingsFrom(const Material& m);

struct ScanlineSettings {
  float lineWidth = 2, hardness = 0.9f, speed = 0.1f;
};
ScanlineSettings ScanlineSettingsFrom(const Material& m);

// One full-screen pass of a camera's image effects: a grade, the scan lines, or a grade with the scan
// lines right after it (they read only their own pixel, so they need no pass of their own).
struct ImageEffectStep {
  const Material* grade = nullptr;
  const Material* scanlines = nullptr;
};
// The passes that draw the effects in order; unknown materials are left out.
std::vector<ImageEffectStep> PlanImageEffects(const std::vector<MaterialRef>& effects);

}  // namespace engine
