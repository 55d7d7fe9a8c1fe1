/*
 * Fills the details panel from the stack behind a slot widget. UpdateDetails asks the bag for that
 * stack and hands it to the image, content and rarity steps, each of which also accepts a null
 * stack and then blanks or hides its part. Localized items get their texts through TermsOfItem,
 * which maps an item id to translation terms.
 */
#include "inventory/ui_details.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/packages/localization_terms.h"

MURK_REGISTER(InventoryPlus::UIDetails)

namespace InventoryPlus {

bool TermsOfItem(const std::string& itemId, ItemTerms& out) {
  static const std::pair<const char*, ItemTerms> kTable[] = {
      {"com.almond.id", {"TitleAlmond", "AttributeAlmond", "AlmondItemDescription"}},
      {"com.battery.id", {"TitleBattery", "AttributeBattery", "BatteryItemDescription"}},
      {"com.radar.id", {"TitleRadar", "AttributeRadar", "RadarItemDescription"}},
      {"com.antenna.id", {"TitleSpinningAntenna", "AttributeSpinningAntenna", "SpinningItemDescription"}},
      {"com.mothjelly.id", {"TitleMothJelly", "AttributeMothJelly", "MothJellyItemDescription"}},
      {"com.banana.id", {"TitleBanana", "AttributeBanana", "BananaItemDescription"}},
  };
  // On a miss out is left as it was, so the caller must go by the returned bool.
  for (const auto& [id, terms] : kTable)
    if (itemId == id) {
      out = terms;
      return true;
    }
  return false;
}

void UIDetails::UpdateDetails(UISlot* widget, bool triggerAnimation) {
  // A null widget leaves the panel as it is, whereas a widget without a stack clears it.
  if (!widget) return;
  Inventory* bag = inventory.Get();
  Stack stack = bag ? bag->GetInventorySlot(widget) : nullptr;  // a chest's widget gives none
  if (triggerAnimation)
    if (engine::Animator* a = anim.Get()) a->SetTrigger("changeItem");
  SetImage(stack);
  SetContent(stack);
  SetRarity(stack);
}

void UIDetails::SetImage(const Stack& stack) {
  engine::Image* img = itemImage.Get();
  if (!img) return;
  bool shown = stack && stack->itemType;
  img->gameObject()->SetActive(shown);
  if (shown) img->sprite = WornSprite(*stack->itemType, stack->itemRawDurability);
}

void UIDetails::SetContent(const Stack& stack) {
  auto set = [](const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.Get()) t->text = text;
  };
  if (!stack || !stack->itemType) {
    for (const auto* ref : {&itemTitle, &itemAttribute, &itemDescription, &itemNum}) set(*ref, "");
    return;
  }
  // The plain title and attribute go in first, so a localized item whose id has no terms still
  // shows its own; translations then overwrite them, falling back text by text.
  const Item& item = *stack->itemType;
  set(itemTitle, item.itemName);
  set(itemAttribute, item.itemAttribute);
  ItemTerms terms;
  if (item.useLocalizedTexts) {
    // Ids outside the table keep the description shown before.
    if (TermsOfItem(item.itemID, terms)) {
      auto tr = [](const char* term, const std::string& fallback) {
        return engine::LocalizationTerms::Translate(term).value_or(fallback);
      };
      set(itemDescription, tr(terms.description, item.itemDescription));
      set(itemTitle, tr(terms.title, item.itemName));
      set(itemAttribute, tr(terms.attribute, item.itemAttribute));
    }
  } else {
    set(itemDescription, item.itemDescription);
  }
  // A durable item shows something like 37.5/100, other items their count; a maximum of 0 is
  // treated as not durable.
  bool durable = item.isDurable && item.maxDurability > 0;
  set(itemNum, durable ? DurabilityText(stack->itemRawDurability, item.maxDurability) : std::to_string(stack->itemNum));
}

void UIDetails::SetRarity(const Stack& stack) {
  // Without an item the rarity is -1, which equals no index, so all tags go off; rarity 2 lights
  // only the third.
  int rarity = stack && stack->itemType ? stack->itemType->itemRarity : -1;
  for (size_t i = 0; i < rarityTags.size(); ++i)
    if (engine::GameObject* go = rarityTags[i].Get()) go->SetActive(static_cast<int>(i) == rarity);
}

}  // namespace InventoryPlus
