/*
 * Declares the settings of each post-processing effect as a reflected record, with most strengths
 * held in range-limited types instead of bare floats. A new record is present and active, but its
 * strength starts at zero or its mode at None, so the two switches alone ask for no visible
 * change.
 */
#pragma once
// The effects a post-processing volume carries. Each setting keeps itself within its range on every
// write; "present" says whether the volume's profile has the effect at all, "active" switches it.
#include <limits>

#include "engine/scene/clamped.h"

#include "engine/scene/reflection.h"

namespace engine {

// In practice only the lower end bites: -2 is stored as 0, while the upper end is the largest
// finite float.
MURK_CLAMPED(NonNegative, 0.f, std::numeric_limits<float>::max());
MURK_CLAMPED(Signed100, -100.f, 100.f);
MURK_CLAMPED(Signed1, -1.f, 1.f);
// The floor of 0.01 keeps the scale above zero, so 0 is stored as 0.01.
MURK_CLAMPED(DistortionScale, 0.01f, 5.f);
// Limits and does not wrap: 190 becomes 180, not -170.
MURK_CLAMPED(HueRange, -180.f, 180.f);
MURK_CLAMPED(Smoothness, 0.01f, 1.f);

MURK_ENUM(TonemappingMode, None, Neutral, ACES)

struct LensDistortion {
  MURK_RECORD(LensDistortion)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  MURK_FIELD(Signed1, intensity) = 0.f;  // negative bulges outward
  MURK_FIELD(Clamped01, xMultiplier) = 1.f;
  MURK_FIELD(Clamped01, yMultiplier) = 1.f;
  // A plain Vec2, so unlike the multipliers it is not held to 0..1.
  MURK_FIELD(Vec2, center) = Vec2{0.5f, 0.5f};
  MURK_FIELD(DistortionScale, scale) = 1.f;
};

struct ColorAdjustments {
  MURK_RECORD(ColorAdjustments)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  MURK_FIELD(Color, colorFilter);
  // A plain float with no limits. Each stop is a factor of two: 2 means four times as bright, -1
  // half.
  MURK_FIELD(float, postExposure) = 0;  // stops
  MURK_FIELD(Signed100, contrast) = 0.f;
  MURK_FIELD(Signed100, saturation) = 0.f;
  MURK_FIELD(HueRange, hueShift) = 0.f;
};

struct Vignette {
  MURK_RECORD(Vignette)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  MURK_FIELD(Clamped01, intensity) = 0.f;
  MURK_FIELD(Smoothness, smoothness) = 0.2f;
  MURK_FIELD(Color, color) = Color::Black();
  MURK_FIELD(Vec2, center) = Vec2{0.5f, 0.5f};
  MURK_FIELD(bool, rounded) = false;
};

struct Tonemapping {
  MURK_RECORD(Tonemapping)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  MURK_FIELD(TonemappingMode, mode) = TonemappingMode::None;
};

struct Bloom {
  MURK_RECORD(Bloom)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  // Intensity and threshold may pass 1, scatter may not: a threshold of 1.5 is kept, a scatter of
  // 1.5 becomes 1.
  MURK_FIELD(NonNegative, intensity) = 0.f;
  MURK_FIELD(NonNegative, threshold) = 0.9f;
  MURK_FIELD(Clamped01, scatter) = 0.7f;
  MURK_FIELD(Color, tint);
};

struct PaniniProjection {
  MURK_RECORD(PaniniProjection)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  MURK_FIELD(Clamped01, distance) = 0.f;
  MURK_FIELD(Clamped01, cropToFit) = 1.f;
};

struct ChromaticAberration {
  MURK_RECORD(ChromaticAberration)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  MURK_FIELD(Clamped01, intensity) = 0.f;
};

struct FilmGrain {
  MURK_RECORD(FilmGrain)
  MURK_FIELD(bool, present) = true;
  MURK_FIELD(bool, active) = true;
  MURK_FIELD(Clamped01, intensity) = 0.f;
  MURK_FIELD(Clamped01, response) = 0.8f;
};

}  // namespace engine
