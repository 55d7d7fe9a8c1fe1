#pragma once
// The details panel of the selected slot: icon, title, attribute line, description, count or
// durability and rarity tag, in the player's language when the item asks for it.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/inventory.h"

namespace InventoryPlus {

class UIDetails : public engine::Component {
  MURK_COMPONENT_NAMED(UIDetails, engine::Component, "InventoryPlus.UIDetails")
 public:
  MURK_FIELD(engine::Ref<engine::Text>, itemTitle);
  MURK_FIELD(engine::Ref<engine::Text>, itemAttribute);
  MURK_FIELD(engine::Ref<engine::Text>, itemDescription);
  MURK_FIELD(engine::Ref<engine::Text>, itemNum);
  MURK_FIELD(engine::Ref<engine::Image>, itemImage);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, rarityTags);
  MURK_FIELD(engine::Ref<Inventory>, inventory);
  MURK_FIELD(engine::Ref<engine::Component>, inputReader);
  MURK_FIELD(engine::Ref<engine::Animator>, anim);

  void UpdateDetails(UISlot* widget, bool triggerAnimation);
  // The same for a slot's object, as the input layer and scripts name it.
  void UpdateDetailsOf(engine::GameObject* slot) { UpdateDetails(slot ? slot->GetComponent<UISlot>() : nullptr, false); }
  MURK_OP(UpdateDetailsOf)
  void SetImage(const Stack& stack);
  void SetContent(const Stack& stack);
  void SetRarity(const Stack& stack);
};

// The localization terms (title, attribute, description) of a known item id; false for others.
struct ItemTerms {
  const char* title;
  const char* attribute;
  const char* description;
};
bool TermsOfItem(const std::string& itemId, ItemTerms& out);

}  // namespace InventoryPlus
