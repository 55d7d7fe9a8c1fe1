#pragma once
// The graphics chooser: three buttons (Low, Medium, High), the chosen one framed by its outline.
// A choice sets the renderer's quality level and frame rate at once and is stored under
// "GraphicsQuality"; the post-processing follows at the next scene load (QualityController).
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"

class QualityMenu : public engine::Component {
  MURK_COMPONENT(QualityMenu, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Button>, lowQualityButton);
  MURK_FIELD(engine::Ref<engine::Button>, mediumQualityButton);
  MURK_FIELD(engine::Ref<engine::Button>, highQualityButton);
  MURK_FIELD(engine::Ref<engine::Outline>, lowButtonOutline);
  MURK_FIELD(engine::Ref<engine::Outline>, mediumButtonOutline);
  MURK_FIELD(engine::Ref<engine::Outline>, highButtonOutline);
  MURK_FIELD(int64_t, totalMemory) = 0;  // MB, read when created
  MURK_FIELD(engine::Ref<engine::Text>, debug);

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  void SetQualityLow();
  MURK_OP(SetQualityLow)
  void SetQualityMedium();
  MURK_OP(SetQualityMedium)
  void SetQualityHigh();
  MURK_OP(SetQualityHigh)
  // "Low", "Medium" or "High"; any other text sets quality level 0 and is stored as it is.
  void SetQuality(std::string quality);
  MURK_OP(SetQuality)
  // The stored choice, or on a first start the one the device's memory allows.
  void SetDefaultOutline();
  MURK_OP(SetDefaultOutline)
  // Frames only that button.
  void EnableOutline(engine::Outline* outline);

 private:
  // Keys and pads start on the chosen button when no other control has the focus.
  void SelectChosen();
  bool started_ = false;
};
