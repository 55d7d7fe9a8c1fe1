#pragma once
// The two image effects cameras carry: the colour grade and the moving scan lines. Each works out
// its material's properties for the frame and draws the frame through it.
#include <string>

#include "engine/render/image_effect.h"

class ColorGrading : public engine::ImageEffect {
  MURK_COMPONENT(ColorGrading, engine::ImageEffect)
 public:
  MURK_FIELD(engine::Color, Color) = engine::Color::White();
  MURK_FIELD(int32_t, Hue) = 0;  // degrees
  MURK_FIELD(float, Contrast) = 0;
  MURK_FIELD(float, Brightness) = 0;
  MURK_FIELD(float, Saturation) = 0;
  MURK_FIELD(float, Exposure) = 0;  // stops
  MURK_FIELD(float, Gamma) = 0;
  MURK_FIELD(float, Sharpness) = 0;
  MURK_FIELD(float, Blur) = 0;
  MURK_FIELD(engine::TextureRef, BlurMask);
  MURK_FIELD(engine::Color, VignetteColor) = engine::Color::Black();
  MURK_FIELD(float, VignetteAmount) = 0;
  MURK_FIELD(float, VignetteSoftness) = 0.0001f;
  MURK_FIELD(engine::MaterialRef, material);
  MURK_FIELD(float, cos) = 0;

  // Writes this frame's grade into the material.
  void UpdateMaterial();

  void Start() override;
  void OnRenderImage(engine::ImageEffectPass& pass) override;
};

class ScanlinesEffect : public engine::ImageEffect {
  MURK_COMPONENT(ScanlinesEffect, engine::ImageEffect)
 public:
  MURK_FIELD(std::string, shader);
  MURK_FIELD(float, lineWidth) = 2;
  MURK_FIELD(float, hardness) = 0.9f;
  MURK_FIELD(float, displacementSpeed) = 0.1f;

  // Made from the shader on first use and dropped when the effect is switched off.
  engine::MaterialRef Material();
  const engine::MaterialRef& currentMaterial() const { return _material; }

  void OnRenderImage(engine::ImageEffectPass& pass) override;
  void OnDisable() override;

 private:
  engine::MaterialRef _material;
};
