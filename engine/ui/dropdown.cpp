/*
 * Keeps the chosen index of a drop-down within its options and copies that option into the
 * caption's text and image. Both setters go through Set, while opening and closing only flip the
 * expanded flag.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/reflection_codecs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void Dropdown::Awake() { value = ClampIndex(value); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // Closed here so that the list is not still open when the control is enabled again.
  expanded = false;
}

int Dropdown::ClampIndex(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int index, bool notify) {
  index = ClampIndex(index);
  if (index == value) return;
  // The value and caption change before listeners run, so they see the new state.
  value = index;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue() {
  value = ClampIndex(value);  // the options may have changed under it
  const DropdownOption* shown = options.empty() ? nullptr : &options[static_cast<size_t>(value)];
  if (Text* t = captionText.Get()) t->text = shown ? shown->text : "";
  if (Image* i = captionImage.Get()) {
    i->sprite = shown ? shown->image : SpriteRef{};
    // An option without a picture switches the image off, since an enabled image with no sprite
    // would draw as a plain rectangle.
    i->SetEnabled(shown && !shown->image.empty());
  }
}

void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

void Dropdown::AddOption(std::string text) {
  options.push_back(DropdownOption{std::move(text), {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back(DropdownOption{t, {}});
  RefreshShownValue();
}

void Dropdown::Show() {
  if (IsInteractable() && isActiveAndEnabled()) expanded = true;
}

void Dropdown::Hide() { expanded = false; }

void Dropdown::ChooseOption(int index) {
  // Choosing the current option again notifies nobody but still closes the list.
  SetValue(index);
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (expanded) Hide();
  else Show();
}

MURK_REGISTER(Dropdown)

}  // namespace engine

MURK_DEFINE_TYPE(engine::DropdownOption)
