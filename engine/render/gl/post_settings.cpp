/*
 * Reduces a post-process volume and a camera's effect materials to plain numbers for the
 * full-screen shaders. Volume effects start from neutral defaults and move away from them by the
 * volume's weight. Materials are first classified by their properties, then paired into passes by
 * PlanImageEffects, while the two material readers turn one material of a known kind into
 * settings.
 */
#include "engine/render/gl/post_settings.h"

#include <cmath>

#include "engine/render/gl/light_selection.h"
#include "engine/render/post_process_volume.h"

namespace engine {

namespace {
bool On(const auto& effect) { return effect.present && effect.active; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float FloatOr(const Material& m, const char* p, float fallback) { return m.HasProperty(p) ? m.GetFloat(p) : fallback; }
Vec4 ColorOr(const Material& m, const char* p, Vec4 fallback) {
  if (!m.HasProperty(p)) return fallback;
  Color c = m.GetColor(p);
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

PostSettings PostSettingsFrom(const PostProcessVolume* v) {
  PostSettings s;
  if (!v) return s;
  float w = v->weight;
  if (On(v->lensDistortion)) {
    const LensDistortion& l = v->lensDistortion;
    s.lensIntensity = l.intensity * w;
    s.lensMultiplier = {l.xMultiplier, l.yMultiplier};
    s.lensCenter = l.center;
    s.lensScale = 1.f + (l.scale - 1.f) * w;
  }
  if (On(v->colorAdjustments)) {
    const ColorAdjustments& c = v->colorAdjustments;
    // Each value fades toward its own neutral point, so weight 0 changes nothing: 2 stops at
    // weight 0.5 give a factor of 2, and a contrast of 20 gives 1.1.
    s.exposure = std::exp2(c.postExposure * w);
    s.colorFilter = Mix({1, 1, 1}, LinearRgb(c.colorFilter), w);
    s.contrast = 1.f + c.contrast / 100.f * w;
    s.saturation = 1.f + c.saturation / 100.f * w;
    s.hueShift = c.hueShift * kDeg2Rad * w;
  }
  // A curve cannot be half applied, so any weight above 0 switches the mode on in full.
  if (On(v->tonemapping) && w > 0) s.tonemapping = v->tonemapping.mode;
  if (On(v->vignette)) {
    s.vignetteIntensity = v->vignette.intensity * w;
    s.vignetteSmoothness = v->vignette.smoothness;
    s.vignetteColor = LinearRgb(v->vignette.color);
    s.vignetteCenter = v->vignette.center;
    s.vignetteRounded = v->vignette.rounded;
  }
  if (On(v->bloom)) {
    s.bloomIntensity = v->bloom.intensity * w;
    s.bloomThreshold = v->bloom.threshold;
    s.bloomScatter = v->bloom.scatter;
    s.bloomTint = LinearRgb(v->bloom.tint);
  }
  if (On(v->chromaticAberration)) s.chromaticAberration = v->chromaticAberration.intensity * w;
  if (On(v->filmGrain)) {
    s.grainIntensity = v->filmGrain.intensity * w;
    s.grainResponse = v->filmGrain.response;
  }
  return s;
}

ImageEffectKind ClassifyImageEffect(const Material& m) {
  // The scan-line test comes first: a material with both _Hardness and _Contrast counts as scan
  // lines, not as a grade.
  if (m.HasProperty("_LineWidth") || m.HasProperty("_Hardness")) return ImageEffectKind::Scanlines;
  if (m.HasProperty("_HueCos") || m.HasProperty("_Saturation") || m.HasProperty("_Contrast"))
    return ImageEffectKind::ColorGrade;
  return ImageEffectKind::Unknown;
}

GradeSettings GradeSettingsFrom(const Material& m) {
  GradeSettings g;
  g.color = {m.color.r, m.color.g, m.color.b, m.color.a};  // "_Color"
  g.hueCos = FloatOr(m, "_HueCos", 1);
  g.hueSin = FloatOr(m, "_HueSin", 0);
  Vec4 hv = m.GetVector("_HueVector");
  g.hueVector = {hv.x, hv.y, hv.z};
  g.contrast = FloatOr(m, "_Contrast", 1);
  g.brightness = FloatOr(m, "_Brightness", 0.5f);
  g.saturation = FloatOr(m, "_Saturation", 1);
  if (m.IsKeywordEnabled("BLUR")) g.blur = std::max(0.f, FloatOr(m, "_Blur", 0));
  // Without the keyword the factors stay at 1 and 0, which leave a pixel as it was even if the
  // material still carries other values.
  if (m.IsKeywordEnabled("SHARPEN")) {
    g.centralFactor = FloatOr(m, "_CentralFactor", 1);
    g.sideFactor = FloatOr(m, "_SideFactor", 0);
  }
  g.vignette = m.IsKeywordEnabled("VIGNETTE");
  g.vignetteColor = ColorOr(m, "_VignetteColor", {0, 0, 0, 1});
  g.vignetteAmount = FloatOr(m, "_VignetteAmount", 1);
  g.vignetteSoftness = FloatOr(m, "_VignetteSoftness", 0.999f);
  return g;
}

ScanlineSettings ScanlineSettingsFrom(const Material& m) {
  ScanlineSettings s;
  // The shader divides by twice this width, so the floor keeps the divisor at 1 pixel or more.
  s.lineWidth = std::max(0.5f, FloatOr(m, "_LineWidth", s.lineWidth));
  s.hardness = std::clamp(FloatOr(m, "_Hardness", s.hardness), 0.f, 1.f);
  s.speed = FloatOr(m, "_Speed", s.speed);
  return s;
}

std::vector<ImageEffectStep> PlanImageEffects(const std::vector<MaterialRef>& effects) {
  std::vector<ImageEffectStep> steps;
  for (const MaterialRef& m : effects) {
    if (!m) continue;
    ImageEffectKind kind = ClassifyImageEffect(*m);
    if (kind == ImageEffectKind::ColorGrade) {
      steps.push_back({m.get(), nullptr});
    } else if (kind == ImageEffectKind::Scanlines) {
      // Scan lines join the last step only if it is a grade that has none yet. Grade, lines, lines
      // gives two steps, {grade, lines} and {null, lines}; lines before a grade also take two,
      // since the grade would otherwise run first. The steps hold bare pointers, so the materials
      // must outlive them.
      if (!steps.empty() && steps.back().grade && !steps.back().scanlines) steps.back().scanlines = m.get();
      else steps.push_back({nullptr, m.get()});
    }
  }
  return steps;
}

}  // namespace engine
