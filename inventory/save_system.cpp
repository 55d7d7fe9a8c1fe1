#include "inventory/save_system.h"

#include "engine/scene/reflection_codecs.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "inventory/chest.h"
#include "inventory/grab_item.h"
#include "inventory/pick_up.h"

MURK_REGISTER(InventoryPlus::SaveSystem)

namespace InventoryPlus {

namespace {

// The file's object, or nullopt when it is absent or damaged; damage is reported and the file set
// aside (inPlace when that failed, so it must not be written over).
// text: the file's bytes when it was read whole and sound.
template <typename Record, typename ReadFn>
bool ReadFile(const std::string& path, Record& out, ReadFn read, bool& inPlace, std::string& text) {
  engine::StoreFile file(path);
  std::string bytes;
  std::optional<nlohmann::json> json = file.ReadObject(&bytes);
  std::string why;
  if (json && !read(*json, out, why)) file.NoteDamage(why);
  if (!file.Damaged()) {
    if (json) text = std::move(bytes);
    return json.has_value();
  }
  engine::Log::Warning("Inventory save {} is damaged ({}); it is not used", path, why.empty() ? "not a JSON object" : why);
  inPlace = !file.KeepAside();
  return false;
}

std::string Text(const nlohmann::ordered_json& json) {
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

constexpr const char* kBagFile = "_Inventory.json";
constexpr const char* kSceneFileEnd = "_Interactable.json";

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
  pathInteractable = folder + "/" + scene + kSceneFileEnd;
  pathInventory = folder + "/" + kBagFile;
  scene_.path = pathInteractable;
  bag_.path = pathInventory;
  unloadingListener_ = engine::SceneManager::AddSceneUnloading([this](engine::Scene* s) {
    if (s == gameObject()->scene()) SaveData();
  });
  if (!bagOnly)
    for (GrabItem* g : engine::FindObjectsOfType<GrabItem>(true))
      if (g->gameObject()->scene() == gameObject()->scene()) grabbables_.push_back(g->gameObject()->name);
  Load();
}

void SaveSystem::NoteTaken(const std::string& objectName) {
  if (std::find(grabbables_.begin(), grabbables_.end(), objectName) == grabbables_.end()) return;
  if (std::find(taken_.begin(), taken_.end(), objectName) == taken_.end()) taken_.push_back(objectName);
}

void SaveSystem::ForgetSaves() {
  std::filesystem::path folder = engine::DataFolders::PersistentDataPath();
  std::error_code ec;
  int removed = 0;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    bool sceneFile = name.size() > std::char_traits<char>::length(kSceneFileEnd) &&
                     name.ends_with(kSceneFileEnd);
    if (name != kBagFile && !sceneFile) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) ++removed;
    else engine::Log::Error("New game: {} could not be removed: {}", it->path().string(), removeError.message());
  }
  engine::Log::Message("New game: {} inventory save files removed from {}", removed, folder.string());
}

void SaveSystem::OnDestroy() {
  if (unloadingListener_) engine::SceneManager::RemoveListener(unloadingListener_);
  unloadingListener_ = 0;
}

Inventory* SaveSystem::Bag() const { return engine::FindObjectOfType<Inventory>(); }

void SaveSystem::Load() {
  if (ignoreSaves) return;
  if (!bagOnly) LoadScene();
  LoadBag();
}

void SaveSystem::LoadScene() {
  ::InventoryPlus::SaveData data;
  if (!ReadFile(pathInteractable, data, ReadSaveData, scene_.damagedInPlace, scene_.text)) return;
  saveData = data;
  taken_ = data.takenItems;
  for (GrabItem* g : engine::FindObjectsOfType<GrabItem>(true))
    if (std::find(taken_.begin(), taken_.end(), g->gameObject()->name) != taken_.end()) Retire(g->gameObject());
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
  if (!ReadFile(pathInventory, data, ReadInventoryData, bag_.damagedInPlace, bag_.text)) return;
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
  saveData.takenItems = taken_;
  for (Chest* c : bagOnly ? std::vector<Chest*>() : engine::FindObjectsOfType<Chest>()) {
    engine::Vec3 at = c->transform().position();
    ChestData d;
    d.instanceName = c->gameObject()->name;
    d.positionX = at.x, d.positionY = at.y, d.positionZ = at.z;
    d.items = c->Content();
    saveData.chestDataList.chestData.push_back(std::move(d));
  }
  for (PickUp* p : bagOnly ? std::vector<PickUp*>() : engine::FindObjectsOfType<PickUp>()) {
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
  // A visit that changed nothing writes nothing; what changed is written in one go. Each file is
  // synced before it replaces the old one, so it is always whole; the folder is left to the
  // system's write-back (a power cut right after a level change may bring back the save before).
  std::vector<engine::FileWrite> writes;
  std::vector<Known*> queued;
  if (!bagOnly) Queue(scene_, WriteSaveData(saveData), writes, queued);
  Queue(bag_, WriteInventoryData(inventoryData), writes, queued);
  if (writes.empty()) return;
  engine::AtomicWriteAll(writes, false);
  for (size_t i = 0; i < writes.size(); ++i) {
    if (writes[i].written) queued[i]->text = std::move(writes[i].bytes);
    else engine::Log::Error("SaveSystem: {} was not saved; the file there is unchanged", writes[i].path.string());
  }
}

void SaveSystem::Queue(Known& file, const nlohmann::ordered_json& json, std::vector<engine::FileWrite>& writes,
                       std::vector<Known*>& queued) {
  if (file.damagedInPlace) {
    if (!engine::StoreFile(file.path).KeepAside()) return;
    file.damagedInPlace = false;
  }
  std::string text = Text(json);
  std::error_code ec;
  if (text == file.text && std::filesystem::exists(file.path, ec)) return;
  file.text.clear();  // unknown until written
  writes.push_back({file.path, std::move(text)});
  queued.push_back(&file);
}

}  // namespace InventoryPlus
