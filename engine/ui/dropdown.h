#pragma once
// A choice among a list of texts: value is the index of the chosen option, shown in the caption.
#include <string>
#include <vector>

#include "engine/scene/event_list.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/scene/ui_assets.h"

namespace engine {

struct DropdownOption {
  MURK_RECORD(DropdownOption)
  MURK_FIELD(std::string, text);
  MURK_FIELD(SpriteRef, image);
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  MURK_COMPONENT(Dropdown, Selectable)
 public:
  using OptionData = DropdownOption;

  MURK_FIELD(Ref<Text>, captionText);
  MURK_FIELD(Ref<Image>, captionImage);
  MURK_FIELD(std::vector<DropdownOption>, options);
  MURK_FIELD(int, value) = 0;
  MURK_FIELD(bool, expanded) = false;  // the option list is open
  MURK_FIELD(EventListOf<int>, onValueChanged);

  // Clamped to the options (0 when there are none); listeners hear only a real change.
  void SetValue(int index) { Set(index, true); }
  MURK_OP(SetValue)
  void SetValueWithoutNotify(int index) { Set(index, false); }
  MURK_OP(SetValueWithoutNotify)
  // Shows the chosen option in the caption (empty when there are no options).
  void RefreshShownValue();
  MURK_OP(RefreshShownValue)
  void ClearOptions();
  MURK_OP(ClearOptions)
  void AddOption(std::string text);
  MURK_OP(AddOption)
  void AddOptions(const std::vector<std::string>& texts);
  MURK_OP(AddOptions)

  // The option list: a tap opens it, choosing an option closes it.
  void Show();
  MURK_OP(Show)
  void Hide();
  MURK_OP(Hide)
  void ChooseOption(int index);
  MURK_OP(ChooseOption)

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override { Show(); }
  void Awake() override;
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  int ClampIndex(int index) const;
  void Set(int index, bool notify);
};

}  // namespace engine
