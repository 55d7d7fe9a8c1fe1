#pragma once
// A sprite widget: bars that fill, icons, full-screen panels and fades.
#include "engine/ui/graphic.h"
#include "engine/scene/ui_assets.h"

namespace engine {

class Image : public Graphic {
  MURK_COMPONENT(Image, Graphic)
 public:
  MURK_NESTED_ENUM(ImageType, Simple, Sliced, Tiled, Filled)
  MURK_NESTED_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

  MURK_FIELD(SpriteRef, sprite);
  MURK_FIELD(SpriteRef, overrideSprite);  // shown instead of sprite while set (button states)
  MURK_FIELD(ImageType, imageType) = ImageType::Simple;  // "type" names the component in scene files
  MURK_FIELD(FillMethod, fillMethod) = FillMethod::Radial360;
  // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial fills
  // 0 bottom, 1 left (or right for Radial90's corners), 2 top, 3 right.
  MURK_FIELD(int, fillOrigin) = 0;
  MURK_FIELD(bool, fillClockwise) = true;
  MURK_FIELD(float, fillAmount) = 1;  // 0..1, shown part when type is Filled
  MURK_FIELD(bool, preserveAspect) = false;

  // Clamps to 0..1: a battery charged past its maximum shows a full bar.
  void SetFillAmount(float amount);
  MURK_OP(SetFillAmount)
  float FillAmount() const { return Clamp01(fillAmount); }
  const SpriteRef& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

  void Awake() override;
};

// A full-size backdrop; the same as an Image, under the name scene files use for it.
class Panel : public Image {
  MURK_COMPONENT(Panel, Image)
};

}  // namespace engine
