#include "inventory/save_system.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "inventory/chest.h"
#include "inventory/pick_up.h"

MURK_REGISTER(InventoryPlus::SaveSystem)

namespace InventoryPlus {

namespace {

// The file's object, or nullopt when it is absent or damaged; damage is reported and the file set
// aside (inPlace when that failed, so it must not be written over).
template <typename Record, typename ReadFn>
bool ReadFile(const std::string& path, Record& out, ReadFn read, bool& inPlace) {
  engine::StoreFile file(path);
  std::optional<nlohmann::json> json = file.ReadObject();
  std::string why;
  if (json && !read(*json, out, why)) file.NoteDamage(why);
  if (!file.Damaged()) return json.has_value();
  engine::Log::Warning("Inventory save {} is damaged ({}); it is not used", path, why.empty() ? "not a JSON object" : why);
  inPlace = !file.KeepAside();
  return false;
}

// Takes a scene object out of play at once; it goes at the end of the frame.
void Retire(engine::GameObject* go) {
  go->SetActive(false);
  engine::Destroy(go);
}

// A restored object from its template, named as it was saved; null (and logged) when the template
// does not make what it should.
template <typename T>
T* Restore(const engine::TemplateRef& from, engine::Vec3 at, engine::Quat rotation, const std::string& name, const char* what) {
  engine::GameObject* go = engine::Instantiate(from, at, rotation);
  T* made = go ? go->GetComponent<T>() : nullptr;
  if (!made) {
    engine::Log::Error("SaveSystem: the {} template {} makes no {}; {} is not restored", what, from.name, what, name);
    if (go) engine::Destroy(go);
    return nullptr;
  }
  go->name = name;
  return made;
}

}  // namespace

void SaveSystem::Awake() {
  std::string scene = engine::SceneManager::ActiveSceneName();
  if (engine::Scene* own = gameObject()->scene()) scene = own->name;
  std::string folder = engine::DataFolders::PersistentDataPath().string();
  pathInteractable = folder + "/" + scene + "_Interactable.json";
  pathInventory = folder + "/_Inventory.json";
  unloadingListener_ = engine::SceneManager::AddSceneUnloading([this](engine::Scene* s) {
    if (s == gameObject()->scene()) SaveData();
  });
  Load();
}

void SaveSystem::OnDestroy() {
  if (unloadingListener_) engine::SceneManager::RemoveListener(unloadingListener_);
  unloadingListener_ = 0;
}

Inventory* SaveSystem::Bag() const { return engine::FindObjectOfType<Inventory>(); }

void SaveSystem::Load() {
  if (ignoreSaves) return;
  LoadScene();
  LoadBag();
}

void SaveSystem::LoadScene() {
  ::InventoryPlus::SaveData data;
  if (!ReadFile(pathInteractable, data, ReadSaveData, sceneDamagedInPlace_)) return;
  saveData = data;
  for (const ChestData& c : data.chestDataList.chestData) {
    engine::Vec3 at{c.positionX, c.positionY, c.positionZ};
    engine::GameObject* old = engine::GameObject::Find(c.instanceName);
    // A chest the level already has takes its saved content and place where it stands, facing the
    // way the level set it: the same as making it again, without building its panel twice.
    if (Chest* there = old ? old->GetComponent<Chest>() : nullptr) {
      old->transform().SetPosition(at);
      there->Restore(c.items);
      continue;
    }
    if (old) Retire(old);
    if (Chest* chest = Restore<Chest>(chestTemplate, at, engine::Quat::Identity(), c.instanceName, "chest"))
      chest->chestItems = c.items;
  }
  for (PickUp* p : engine::FindObjectsOfType<PickUp>()) Retire(p->gameObject());
  for (const PickUpData& p : data.pickUpDataList.pickUpData) {
    PickUp* pickup = Restore<PickUp>(pickUpTemplate, {p.positionX, p.positionY, p.positionZ}, engine::Quat::Identity(),
                                     p.instanceName, "pickup");
    if (!pickup) continue;
    pickup->addToInventory = p.itemsAdd;
    pickup->removeFromInventory = p.itemsRemove;
  }
}

void SaveSystem::LoadBag() {
  ::InventoryPlus::InventoryData data;
  if (!ReadFile(pathInventory, data, ReadInventoryData, bagDamagedInPlace_)) return;
  inventoryData = data;
  Inventory* bag = Bag();
  if (!bag) {
    engine::Log::Warning("SaveSystem: no bag inventory in the scene to take the saved items");
    return;
  }
  // A bag that came along from the scene before is newer than any file.
  if (!bag->GetSlots().empty()) return;
  std::vector<Stack> stacks;
  for (const ItemSlot& s : data.items) stacks.push_back(s.itemType ? std::make_shared<ItemSlot>(s) : nullptr);
  bag->LoadInventory(stacks);
}

void SaveSystem::SaveData() {
  if (ignoreSaves) return;
  // Built afresh each time: a second save in one visit must not write everything twice.
  saveData = {};
  for (Chest* c : engine::FindObjectsOfType<Chest>()) {
    engine::Vec3 at = c->transform().position();
    ChestData d;
    d.instanceName = c->gameObject()->name;
    d.positionX = at.x, d.positionY = at.y, d.positionZ = at.z;
    d.items = c->Content();
    saveData.chestDataList.chestData.push_back(std::move(d));
  }
  for (PickUp* p : engine::FindObjectsOfType<PickUp>()) {
    if (p->Spent()) continue;
    engine::Vec3 at = p->transform().position();
    PickUpData d;
    d.instanceName = p->gameObject()->name;
    d.positionX = at.x, d.positionY = at.y, d.positionZ = at.z;
    d.itemsAdd = p->addToInventory;
    d.itemsRemove = p->removeFromInventory;
    saveData.pickUpDataList.pickUpData.push_back(std::move(d));
  }
  inventoryData = {};
  if (Inventory* bag = Bag())
    for (const Stack& s : bag->GetInventoryContent()) inventoryData.items.push_back(s ? *s : ItemSlot());
  Save();
}

void SaveSystem::Save() {
  if (ignoreSaves) return;
  Write(pathInteractable, WriteSaveData(saveData), sceneDamagedInPlace_);
  Write(pathInventory, WriteInventoryData(inventoryData), bagDamagedInPlace_);
}

void SaveSystem::Write(const std::string& path, const nlohmann::ordered_json& json, bool& damagedInPlace) {
  if (damagedInPlace) {
    if (!engine::StoreFile(path).KeepAside()) return;
    damagedInPlace = false;
  }
  if (!engine::AtomicWrite(path, json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n"))
    engine::Log::Error("SaveSystem: {} was not saved; the file there is unchanged", path);
}

}  // namespace InventoryPlus
