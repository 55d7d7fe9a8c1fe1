#pragma once
// The scare lens: a slow sanity wobble of the lens that bends harder the lower the sanity, a tint
// that stutters down to emergency red and back, and a short punch of the lens.
#include "engine/render/post_process_volume.h"
#include "engine/scene/game_object.h"

class LensTest : public engine::Component {
  MURK_COMPONENT(LensTest, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::PostProcessVolume>, volume);
  MURK_FIELD(float, playerSanity) = 50;  // 0..100, 100 is calm
  MURK_FIELD(float, minIntensity) = 0;
  MURK_FIELD(float, maxIntensity) = -100;
  MURK_FIELD(float, minXMultiplier) = 0;
  MURK_FIELD(float, maxXMultiplier) = 1;
  MURK_FIELD(float, minYMultiplier) = 0;
  MURK_FIELD(float, maxYMultiplier) = 1;
  MURK_FIELD(engine::Vec2, minCenter) = engine::Vec2{0.4f, 0.4f};
  MURK_FIELD(engine::Vec2, maxCenter) = engine::Vec2{0.6f, 0.6f};
  MURK_FIELD(float, minScale) = 0.8f;
  MURK_FIELD(float, maxScale) = 1;
  MURK_FIELD(float, minSpeed) = 1;
  MURK_FIELD(float, maxSpeed) = 3;
  MURK_FIELD(int, flickers) = 5;
  MURK_FIELD(float, duration) = 1;
  MURK_FIELD(bool, SanityAuto) = true;

  // The volume's effects, found when the component starts (null when its profile lacks one).
  engine::LensDistortion* lensDistortion = nullptr;
  engine::ColorAdjustments* colorAdjustments = nullptr;

  static constexpr engine::Color kWhite{1, 1, 1, 1};
  static constexpr engine::Color kLightGrey{170 / 255.f, 170 / 255.f, 170 / 255.f, 1};
  static constexpr engine::Color kDarkGrey{50 / 255.f, 50 / 255.f, 50 / 255.f, 1};
  static constexpr engine::Color kRed{1, 0, 0, 1};
  static constexpr float kScareLength = 0.5f;

  void FlickerLights();
  MURK_OP(FlickerLights)
  void NormalScreen();
  MURK_OP(NormalScreen)
  void ScareScreen();
  MURK_OP(ScareScreen)

  // The tint of a flicker (or, reversed, a back-to-normal) sequence after `elapsed` seconds.
  engine::Color TintAt(float elapsed, bool reversed) const;
  // The punch's lens intensity after `elapsed` seconds.
  static float PunchAt(float elapsed);

  void Start() override;
  void Update() override;

 private:
  engine::Task TintSequence(bool reversed);
  engine::Task ScareSequence();
  void Wobble(float time);
};
