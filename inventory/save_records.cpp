/*
 * Converts the save records to JSON and back, checking values on the way in. Writing builds
 * ordered objects, with a null itemType for an entry without an item. Reading goes through one
 * Reader per file: its methods check a member, copy it out and, at the first problem, put the
 * place and reason in why and return false or null, which stops the callers. Both Read functions
 * fill a local record and move it to out only at the end, so a refused file leaves out untouched.
 */
#include "inventory/save_records.h"

#include <cmath>

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"

MURK_DEFINE_TYPE(InventoryPlus::ChestData)
MURK_DEFINE_TYPE(InventoryPlus::PickUpData)
MURK_DEFINE_TYPE(InventoryPlus::ChestDataList)
MURK_DEFINE_TYPE(InventoryPlus::PickUpDataList)
MURK_DEFINE_TYPE(InventoryPlus::SaveData)
MURK_DEFINE_TYPE(InventoryPlus::InventoryData)

namespace InventoryPlus {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

namespace {

// Far beyond any level or stack, well inside what a float and an int hold exactly.
constexpr float kMaxPosition = 100000;
constexpr int kMaxUnits = 100000;
// Applies to each list by itself: the chests, the pickups, one slot list or the taken names.
constexpr size_t kMaxEntries = 10000;
constexpr size_t kMaxNameLength = 200;

Ordered Slot(const ItemSlot& s) {
  // Items are stored by id; null stands for no item, which Reader::Slots accepts only where
  // emptyAllowed is set.
  return {{"itemType", s.itemType ? Ordered(s.itemType->itemID) : Ordered()}, {"itemNum", s.itemNum},
          {"itemRawDurability", s.itemRawDurability}};
}

Ordered Slots(const std::vector<ItemSlot>& slots) {
  Ordered out = Ordered::array();
  for (const ItemSlot& s : slots) out.push_back(Slot(s));
  return out;
}

// Reading: each step names its place, so the first wrong thing is reported where it is.
struct Reader {
  // Empty until something fails. A null from Member can also mean an optional member that is
  // absent, so callers look here to tell the two apart.
  std::string why;

  bool Fail(const std::string& place, const std::string& what) {
    why = place + ": " + what;
    return false;
  }
  const Json* Member(const Json& o, const std::string& place, const char* name, Json::value_t kind, bool optional = false) {
    if (!o.is_object()) return Fail(place, "expected an object"), nullptr;
    auto it = o.find(name);
    if (it == o.end()) return optional ? nullptr : (Fail(place, std::string("no \"") + name + "\""), nullptr);
    // The parser stores 3 as an integer and 3.5 as a float; asking for number_float takes both,
    // while other kinds must match exactly.
    bool ok = kind == Json::value_t::number_float ? it->is_number() : it->type() == kind;
    if (!ok) return Fail(place + "." + name, "wrong kind of value"), nullptr;
    return &*it;
  }
  bool Number(const Json& o, const std::string& place, const char* name, float limit, float& out, bool optional = false) {
    const Json* v = Member(o, place, name, Json::value_t::number_float, optional);
    // An absent optional member is a success that leaves out at the caller's value; a wrong kind
    // has filled why and fails.
    if (!v) return optional && why.empty();
    double d = v->get<double>();
    // NaN compares false with everything, so the limit test alone would let it through. The limit
    // itself is still allowed.
    if (!std::isfinite(d) || std::abs(d) > limit) return Fail(place + "." + name, "out of range");
    out = static_cast<float>(d);
    return true;
  }
  bool Name(const Json& o, const std::string& place, std::string& out) {
    const Json* v = Member(o, place, "instanceName", Json::value_t::string);
    if (!v) return false;
    out = v->get<std::string>();
    if (out.empty() || out.size() > kMaxNameLength) return Fail(place + ".instanceName", "not a name");
    return true;
  }
  // emptyAllowed: a bag's empty slot is an entry without an item.
  bool Slots(const Json& o, const std::string& place, const char* name, bool emptyAllowed, std::vector<ItemSlot>& out) {
    const Json* list = Member(o, place, name, Json::value_t::array);
    if (!list) return false;
    if (list->size() > kMaxEntries) return Fail(place + "." + name, "too many entries");
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& e = (*list)[i];
      // Gives messages such as "chestData[2].items[0].itemNum: out of range".
      std::string at = place + "." + name + "[" + std::to_string(i) + "]";
      if (!e.is_object()) return Fail(at, "expected an object");
      ItemSlot slot;
      auto type = e.find("itemType");
      if (type == e.end() || type->is_null()) {
        if (!emptyAllowed) return Fail(at, "no item");
        // The empty entry is kept because its index is the bag slot: with items in entries 0 and
        // 2, the second must not slide to 1.
        out.push_back(slot);
        continue;
      }
      if (!type->is_string()) return Fail(at + ".itemType", "expected an item id");
      // One unknown id refuses the whole file; the stack is not silently dropped.
      ItemRef item = ItemCatalogue::FindById(type->get<std::string>());
      if (!item) return Fail(at + ".itemType", "no item has the id " + type->dump());
      float units = 0, durability = 0;
      if (!Number(e, at, "itemNum", static_cast<float>(kMaxUnits), units) ||
          !Number(e, at, "itemRawDurability", static_cast<float>(kMaxUnits), durability))
        return false;
      // Number only bounds the size, so zero, negatives and fractions are caught here: 1 and 5.0
      // pass, 0 and 2.5 do not.
      if (units < 1 || units != std::floor(units)) return Fail(at + ".itemNum", "out of range");
      if (durability < 0) return Fail(at + ".itemRawDurability", "out of range");
      out.emplace_back(item, static_cast<int32_t>(units), durability);
    }
    return true;
  }
  bool Position(const Json& o, const std::string& place, float& x, float& y, float& z) {
    // Without positionZ in the file, z keeps the value the caller passed in, which is 0 in a fresh
    // record.
    return Number(o, place, "positionX", kMaxPosition, x) && Number(o, place, "positionY", kMaxPosition, y) &&
           Number(o, place, "positionZ", kMaxPosition, z, true);
  }
};

}  // namespace

Ordered WriteSaveData(const SaveData& data) {
  Ordered chests = Ordered::array(), pickups = Ordered::array();
  for (const ChestData& c : data.chestDataList.chestData)
    chests.push_back({{"instanceName", c.instanceName}, {"positionX", c.positionX}, {"positionY", c.positionY},
                      {"positionZ", c.positionZ}, {"items", Slots(c.items)}});
  for (const PickUpData& p : data.pickUpDataList.pickUpData)
    pickups.push_back({{"instanceName", p.instanceName}, {"positionX", p.positionX}, {"positionY", p.positionY},
                       {"positionZ", p.positionZ}, {"itemsAdd", Slots(p.itemsAdd)}, {"itemsRemove", Slots(p.itemsRemove)}});
  // Each inner pair starts with a string, which makes the library build an object and not an
  // array.
  return {{"chestDataList", {{"chestData", chests}}},
          {"pickUpDataList", {{"pickUpData", pickups}}},
          {"takenItems", data.takenItems}};
}

Ordered WriteInventoryData(const InventoryData& data) { return {{"items", Slots(data.items)}}; }

bool ReadSaveData(const Json& json, SaveData& out, std::string& why) {
  Reader r;
  SaveData data;
  auto list = [&](const char* outer, const char* inner) -> const Json* {
    const Json* o = r.Member(json, "file", outer, Json::value_t::object);
    const Json* l = o ? r.Member(*o, outer, inner, Json::value_t::array) : nullptr;
    if (l && l->size() > kMaxEntries) return r.Fail(std::string(outer) + "." + inner, "too many entries"), nullptr;
    return l;
  };
  const Json* chests = list("chestDataList", "chestData");
  // Looked up only when the first list was fine, so that why keeps the first failure.
  const Json* pickups = chests ? list("pickUpDataList", "pickUpData") : nullptr;
  bool ok = chests && pickups;
  for (size_t i = 0; ok && i < chests->size(); ++i) {
    std::string at = "chestData[" + std::to_string(i) + "]";
    ChestData c;
    ok = r.Name((*chests)[i], at, c.instanceName) && r.Position((*chests)[i], at, c.positionX, c.positionY, c.positionZ) &&
         r.Slots((*chests)[i], at, "items", false, c.items);
    // A record that failed halfway is pushed too; the loop then stops and data is discarded as a
    // whole.
    data.chestDataList.chestData.push_back(std::move(c));
  }
  for (size_t i = 0; ok && i < pickups->size(); ++i) {
    std::string at = "pickUpData[" + std::to_string(i) + "]";
    PickUpData p;
    ok = r.Name((*pickups)[i], at, p.instanceName) && r.Position((*pickups)[i], at, p.positionX, p.positionY, p.positionZ) &&
         r.Slots((*pickups)[i], at, "itemsAdd", false, p.itemsAdd) && r.Slots((*pickups)[i], at, "itemsRemove", false, p.itemsRemove);
    data.pickUpDataList.pickUpData.push_back(std::move(p));
  }
  const Json* taken = ok ? r.Member(json, "file", "takenItems", Json::value_t::array, true) : nullptr;
  // A null taken is fine when the member is absent but not when it had the wrong kind; only why
  // shows which.
  ok = ok && r.why.empty();
  if (ok && taken && taken->size() > kMaxEntries) ok = r.Fail("file.takenItems", "too many entries");
  for (size_t i = 0; ok && taken && i < taken->size(); ++i) {
    const Json& name = (*taken)[i];
    if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > kMaxNameLength)
      ok = r.Fail("takenItems[" + std::to_string(i) + "]", "not a name");
    else
      data.takenItems.push_back(name.get<std::string>());
  }
  if (!ok) {
    why = r.why;
    return false;
  }
  out = std::move(data);
  return true;
}

bool ReadInventoryData(const Json& json, InventoryData& out, std::string& why) {
  Reader r;
  InventoryData data;
  // A missing items list is a failure; an empty one is not.
  if (!r.Slots(json, "file", "items", true, data.items)) {
    why = r.why;
    return false;
  }
  out = std::move(data);
  return true;
}

}  // namespace InventoryPlus
