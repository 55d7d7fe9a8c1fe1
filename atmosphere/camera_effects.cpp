/*
 * Turns the effects' settings into shader properties and draws the camera's image through the
 * resulting material. Both effects write their values just before the blit, so changed settings
 * show in the next image; only the blur mask is set once, at Start, as a shader global.
 */
#include "atmosphere/camera_effects.h"

#include "engine/scene/reflection_codecs.h"

#include <cmath>

MURK_REGISTER(ColorGrading)
MURK_REGISTER(ScanlinesEffect)

void ColorGrading::Start() {
  engine::ShaderGlobals::SetTexture("_MaskTex", BlurMask.empty() ? engine::Textures::White() : BlurMask);
}

void ColorGrading::UpdateMaterial() {
  engine::Material* m = material.get();
  if (!m) return;
  float f = std::exp2(Exposure) - Gamma;
  m->SetColor("_Color", {Color.r * f, Color.g * f, Color.b * f, Color.a * f});
  float h = static_cast<float>(Hue) * 0.0174533f;
  cos = std::cos(h);
  m->SetFloat("_HueCos", cos);
  m->SetFloat("_HueSin", std::sin(h));
  // 0.57735 is 1/√3, each component of the unit grey axis that hue turns around. Hue 0 gives cos 1
  // and a zero vector.
  float v = (1 - cos) * 0.57735f;
  m->SetVector("_HueVector", {v, v, v, 0});
  m->SetFloat("_Contrast", Contrast + 1);
  m->SetFloat("_Brightness", Brightness * 0.5f + 0.5f);
  m->SetFloat("_Saturation", Saturation + 1);
  if (Blur > 0) {
    m->EnableKeyword("BLUR");
    m->SetFloat("_Blur", Blur);
  } else {
    m->DisableKeyword("BLUR");
  }
  if (Sharpness > 0) {
    m->EnableKeyword("SHARPEN");
    // 3.2 is four times 0.8, so the centre less four sides stays 1: sharpness 0.5 gives 2.6 and
    // 0.4.
    m->SetFloat("_CentralFactor", Sharpness * 3.2f + 1);
    m->SetFloat("_SideFactor", Sharpness * 0.8f);
  } else {
    m->DisableKeyword("SHARPEN");
  }
  if (VignetteAmount > 0) {
    m->EnableKeyword("VIGNETTE");
    m->SetColor("_VignetteColor", VignetteColor);
    m->SetFloat("_VignetteAmount", 1 - VignetteAmount);
    m->SetFloat("_VignetteSoftness", 1 - VignetteSoftness - VignetteAmount);
  } else {
    m->DisableKeyword("VIGNETTE");
    m->SetFloat("_VignetteAmount", 1);
    m->SetFloat("_VignetteSoftness", 0.999f);
  }
}

void ColorGrading::OnRenderImage(engine::ImageEffectPass& pass) {
  UpdateMaterial();
  pass.Blit(material);
}

engine::MaterialRef ScanlinesEffect::Material() {
  // A new shader name takes effect only after OnDisable has dropped the old material.
  if (!_material && !shader.empty()) _material = engine::Material::Create("Scanlines (effect)", shader);
  return _material;
}

void ScanlinesEffect::OnRenderImage(engine::ImageEffectPass& pass) {
  if (shader.empty()) return;
  engine::MaterialRef m = Material();
  m->SetFloat("_LineWidth", lineWidth);
  m->SetFloat("_Hardness", hardness);
  m->SetFloat("_Speed", displacementSpeed);
  pass.Blit(m);
}

void ScanlinesEffect::OnDisable() { _material.reset(); }
