/*
 * Tints this object's image in LateUpdate by whether the offered button is active in the
 * hierarchy; a missing button counts as idle.
 */
#include "play/crosshair_hint.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(CrosshairHint)

void CrosshairHint::LateUpdate() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) return;
  const engine::GameObject* button = offer.Get();
  image->color = button && button->activeInHierarchy() ? usableColor : idleColor;
}
