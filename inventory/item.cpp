#include "inventory/item.h"

#include "engine/scene/reflection_codecs.h"
#include <cmath>
#include <map>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"

MURK_DEFINE_TYPE(InventoryPlus::Item)

namespace InventoryPlus {

namespace {
std::map<std::string, ItemRef, std::less<>>& Loaded() {
  static std::map<std::string, ItemRef, std::less<>> loaded;
  return loaded;
}

// Definitions by item id, made from every file in items/ on the first look-up after a Clear.
std::map<std::string, ItemRef, std::less<>>& ById() {
  static std::map<std::string, ItemRef, std::less<>> byId;
  return byId;
}

bool SafeName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

ItemRef ItemCatalogue::Load(std::string_view name, std::string* error) {
  auto fail = [&](std::string why) -> ItemRef {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Names come from scene and save files: keep them to plain file names inside items/.
  if (!SafeName(name)) return fail("item definition name \"" + std::string(name) + "\" is not a plain name");
  std::filesystem::path path = engine::DataFolders::ContentFolder() / "items" / (std::string(name) + ".json");
  std::string key = path.string();
  if (auto it = Loaded().find(key); it != Loaded().end()) return it->second;
  std::string why;
  auto text = engine::ReadWholeFile(path, &why);
  if (!text) return fail("no item definition \"" + std::string(name) + "\" (" + why + ")");
  auto json = engine::ParseJson(*text, path.string(), &why);
  if (!json) return fail(why);
  auto item = std::make_shared<Item>();
  if (!engine::ReadFields(engine::TypeOf<Item>(), item.get(), *json, nullptr, why))
    return fail(path.string() + ": " + why);
  item->assetName = std::string(name);
  Loaded().emplace(key, item);
  return item;
}

ItemRef ItemCatalogue::FindById(std::string_view itemId) {
  if (itemId.empty()) return nullptr;
  if (ById().empty())
    for (const std::string& file : engine::ContentFiles::List("items", ".json"))
      if (ItemRef item = Load(std::filesystem::path(file).stem().string()); item && !item->itemID.empty())
        ById().emplace(item->itemID, item);
  auto it = ById().find(itemId);
  return it == ById().end() ? nullptr : it->second;
}

void ItemCatalogue::Clear() {
  Loaded().clear();
  ById().clear();
}

engine::SpriteRef WornSprite(const Item& item, float durability) {
  // A maximum of 0 cannot wear down: such an item shows as not durable.
  if (!item.hasDamagedSprites || !item.isDurable || item.damagedSprites.empty() || item.maxDurability <= 0)
    return item.itemSprite;
  int n = static_cast<int>(item.damagedSprites.size());
  int k = static_cast<int>(std::ceil(static_cast<double>(durability) * (n + 1) / item.maxDurability));
  if (k > n) return item.itemSprite;
  // At durability 0 (or below) n - k would run past the last sprite: the most worn one is shown.
  int index = std::clamp(n - k, 0, n - 1);
  return item.damagedSprites[static_cast<size_t>(index)];
}

}  // namespace InventoryPlus

namespace engine {
bool Codec<InventoryPlus::ItemRef>::Read(const Json& j, InventoryPlus::ItemRef& v, ReadContext*, std::string& err) {
  if (j.is_null()) { v.reset(); return true; }
  if (!j.is_string()) { err = "expected the name of an item definition"; return false; }
  v = InventoryPlus::ItemCatalogue::Load(j.get<std::string>(), &err);
  return v != nullptr;
}
}  // namespace engine
