#pragma once
// Item definitions of the bag inventory: one read-only file per kind under content/items/, loaded
// once by name and shared. Stacks point at the definition, so two stacks hold the same kind exactly
// when they point at the same one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/reflection.h"
#include "engine/scene/ui_assets.h"

namespace InventoryPlus {

class Item {
  MURK_RECORD(Item)
 public:
  MURK_FIELD(engine::SpriteRef, itemSprite);
  MURK_FIELD(std::string, itemName);
  MURK_FIELD(std::string, itemID);
  MURK_FIELD(std::string, itemCategory);
  MURK_FIELD(bool, isStackable) = false;
  MURK_FIELD(int32_t, stackSize) = 1;
  MURK_FIELD(bool, isDurable) = false;
  MURK_FIELD(int32_t, maxDurability) = 1;
  MURK_FIELD(int32_t, usageCost) = 0;
  MURK_FIELD(bool, hasDamagedSprites) = false;
  MURK_FIELD(std::vector<engine::SpriteRef>, damagedSprites);
  MURK_FIELD(std::string, itemAttribute);
  MURK_FIELD(bool, useLocalizedTexts) = false;
  MURK_FIELD(std::string, itemDescription);
  MURK_FIELD(int32_t, itemRarity) = 0;
  MURK_FIELD(engine::AudioClipRef, useAudio);
  MURK_FIELD(engine::AudioClipRef, dropAudio);
  MURK_FIELD(engine::AudioClipRef, equipAudio);

  std::string assetName;  // the file it came from, which scene data and save files name
};

using ItemRef = std::shared_ptr<const Item>;

// Definitions by file name (without ".json") under the content folder's items/.
class ItemCatalogue {
 public:
  // The shared definition, or null with the reason in error (missing file, bad field).
  static ItemRef Load(std::string_view name, std::string* error = nullptr);
  // The definition whose itemID this is (what save files name), or null.
  static ItemRef FindById(std::string_view itemId);
  static void Clear();
};

// The icon to show for a stack: the normal sprite, or a worn-down one for a durable item.
engine::SpriteRef WornSprite(const Item& item, float durability);

}  // namespace InventoryPlus

namespace engine {
template <> struct Codec<InventoryPlus::ItemRef> {
  static std::string Kind() { return "item definition"; }
  static bool Read(const Json& j, InventoryPlus::ItemRef& v, ReadContext*, std::string& err);
  static Json Write(const InventoryPlus::ItemRef& v, WriteContext*) { return v ? Json(v->assetName) : Json(); }
};
}  // namespace engine
