/*
 * Clamps fill amounts set by code or present at Awake; a NaN leaves the field as it was.
 */
#include "engine/ui/image.h"

#include "engine/scene/reflection_codecs.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount = Clamp01(amount);
}

void Image::Awake() {
  Graphic::Awake();
  SetFillAmount(fillAmount);
}

MURK_REGISTER(Image)
MURK_REGISTER(Panel)

}  // namespace engine
