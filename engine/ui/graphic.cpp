/*
 * Runs a widget's opacity fades and works out the colour it is drawn with. CrossFadeAlpha records
 * the start, target and clock and hands the widget to UISystem::TrackFade; AdvanceFade then moves
 * opacity until it reaches the target. DrawColor clamps opacity again, since the public field can
 * be written directly.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<UIRect>()) gameObject()->AddComponent<UIRect>();
  opacity = Clamp01(opacity);
}

UIRect* Graphic::uiRect() const { return GetComponent<UIRect>(); }

Color Graphic::DrawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * Clamp01(opacity)};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  if (std::isnan(alpha)) {
    Log::Warning("CrossFadeAlpha on '{}': the alpha is not a number", name());
    return;
  }
  alpha = Clamp01(alpha);
  // Written as a negation so that a NaN duration also takes the value at once and never reaches
  // the division in AdvanceFade.
  if (!(duration > 0) || !isActiveAndEnabled()) {
    opacity = alpha;
    fading_ = false;
    return;
  }
  fadeFrom_ = opacity;
  fadeTo_ = alpha;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  fadeRealTime_ = ignoreTimeScale;
  fading_ = true;
  UISystem::TrackFade(this);
}

void Graphic::AdvanceFade() {
  if (!fading_) return;
  fadeElapsed_ += fadeRealTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  float t = std::min(1.f, fadeElapsed_ / fadeDuration_);
  opacity = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  if (t >= 1) {
    opacity = fadeTo_;
    fading_ = false;
  }
}

MURK_REGISTER(Graphic)

}  // namespace engine
