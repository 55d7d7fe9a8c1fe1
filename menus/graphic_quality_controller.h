#pragma once
// The older graphics chooser: three toggles and its own key, "QualitySettings" ("LOW", "MEDIUM",
// "HIGH"; "HIGH" when absent). It shows the stored choice when it begins but applies a level only
// when a toggle changes.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"

class GraphicQualityController : public engine::Component {
  MURK_COMPONENT(GraphicQualityController, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Toggle>, toggle_QualityLow);
  MURK_FIELD(engine::Ref<engine::Toggle>, toggle_QualityMedium);
  MURK_FIELD(engine::Ref<engine::Toggle>, toggle_QualityHigh);

  static constexpr const char* kKey = "QualitySettings";

  void Start() override;

  // Whatever the toggle's new value, each stores its text and applies its level.
  void SetQualitySettings_LOW(bool value);
  MURK_OP(SetQualitySettings_LOW)
  void SetQualitySettings_MEDIUM(bool value);
  MURK_OP(SetQualitySettings_MEDIUM)
  void SetQualitySettings_HIGH(bool value);
  MURK_OP(SetQualitySettings_HIGH)

 private:
  static void Store(const char* text, int index);
};
