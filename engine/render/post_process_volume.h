#pragma once
// A post-processing volume and the effects of its profile. The renderer applies the enabled global
// volume of the highest priority (the first enabled of equal ones).
#include "engine/render/post_process_effects.h"
#include "engine/scene/game_object.h"

namespace engine {

class PostProcessVolume : public Component {
  MURK_COMPONENT(PostProcessVolume, Component)
 public:
  MURK_FIELD(bool, isGlobal) = true;
  MURK_FIELD(Clamped01, weight) = 1.f;
  MURK_FIELD(float, priority) = 0;
  MURK_FIELD(LensDistortion, lensDistortion);
  MURK_FIELD(ColorAdjustments, colorAdjustments);
  MURK_FIELD(Vignette, vignette);
  MURK_FIELD(Tonemapping, tonemapping);
  MURK_FIELD(Bloom, bloom);
  MURK_FIELD(PaniniProjection, paniniProjection);
  MURK_FIELD(ChromaticAberration, chromaticAberration);
  MURK_FIELD(FilmGrain, filmGrain);

  // The effect when the profile has it, else null: volume->TryGet<Vignette>().
  template <typename E> E* TryGet();

  static PostProcessVolume* Current();

  void OnEnable() override;
  void OnDisable() override;
};

template <typename E>
E* PostProcessVolume::TryGet() {
  E* e = nullptr;
  if constexpr (std::is_same_v<E, LensDistortion>) e = &lensDistortion;
  else if constexpr (std::is_same_v<E, ColorAdjustments>) e = &colorAdjustments;
  else if constexpr (std::is_same_v<E, Vignette>) e = &vignette;
  else if constexpr (std::is_same_v<E, Tonemapping>) e = &tonemapping;
  else if constexpr (std::is_same_v<E, Bloom>) e = &bloom;
  else if constexpr (std::is_same_v<E, PaniniProjection>) e = &paniniProjection;
  else if constexpr (std::is_same_v<E, ChromaticAberration>) e = &chromaticAberration;
  else if constexpr (std::is_same_v<E, FilmGrain>) e = &filmGrain;
  else static_assert(sizeof(E) == 0, "not a post-processing effect");
  return e->present ? e : nullptr;
}

}  // namespace engine
