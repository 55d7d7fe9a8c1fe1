// The inventory's save files of a crowded scene: 50 chests (three stacks each) and 50 pickups from
// the game's own templates, and the bag. Saving writes both files; loading reads them, retires the
// scene's chests and pickups and makes the saved ones from their templates. The goal is 5 ms or
// less for each. Saving is measured with nothing changed (0), one chest changed (1) and a chest and
// the bag changed (2).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/files/data_folders.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "inventory/chest.h"
#include "inventory/inventory.h"
#include "inventory/pick_up.h"
#include "inventory/save_system.h"

using namespace InventoryPlus;

namespace {

struct CrowdedScene {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "murk_inventory_saves_bench";
  SaveSystem* saves = nullptr;

  CrowdedScene() {
    std::filesystem::remove_all(data);
    engine::DataFolders::SetUserDataFolder(data);
    engine::World::Get().Reset();
    ItemCatalogue::Clear();
    ItemRef water = ItemCatalogue::Load("almond_water"), battery = ItemCatalogue::Load("battery"),
            charm = ItemCatalogue::Load("luck_charm");
    engine::Instantiate(engine::TemplateRef{"templates/ui/bag_ui.json"});
    for (int i = 0; i < 50; ++i) {
      engine::GameObject* c = engine::Instantiate(engine::TemplateRef{"templates/items/chest.json"},
                                                  {static_cast<float>(i), 0, 3}, engine::Quat::Identity());
      c->name = "Chest" + std::to_string(i);
      c->GetComponent<Chest>()->chestItems = {ItemSlot(water, 2, 1), ItemSlot(battery, 3, 1), ItemSlot(charm, 1, 60)};
      engine::GameObject* p = engine::Instantiate(engine::TemplateRef{"templates/items/dropped_items.json"},
                                                  {static_cast<float>(i), 0, 6}, engine::Quat::Identity());
      p->name = "PickUp" + std::to_string(i);
      p->GetComponent<PickUp>()->addToInventory = {ItemSlot(water, 1, 1), ItemSlot(battery, 2, 1)};
    }
    saves = engine::GameObject::Create("Saves")->AddComponent<SaveSystem>();
    saves->chestTemplate.name = "templates/items/chest.json";
    saves->pickUpTemplate.name = "templates/items/dropped_items.json";
    engine::World::Get().Frame(0.02f);
  }
  ~CrowdedScene() {
    engine::World::Get().Reset();
    ItemCatalogue::Clear();
    engine::DataFolders::SetUserDataFolder({});
    std::filesystem::remove_all(data);
  }
};

// What is written depends on what changed since the last save: nothing (leaving a level as it was
// found), the scene's chests (one chest touched), or the chests and the bag.
enum class Change { None, OneChest, ChestAndBag };

void BM_SaveFiftyChestsAndPickups(benchmark::State& state) {
  CrowdedScene s;
  const auto change = static_cast<Change>(state.range(0));
  Chest* first = engine::GameObject::Find("Chest0")->GetComponent<Chest>();
  Inventory* bag = engine::FindObjectOfType<Inventory>();
  ItemRef water = ItemCatalogue::Load("almond_water");
  s.saves->SaveData();
  int units = 1;
  for (auto _ : state) {
    units = units % 5 + 1;
    if (change != Change::None) first->SetItemSlot(0, std::make_shared<ItemSlot>(water, units, 1.f));
    if (change == Change::ChestAndBag) bag->SetItemSlot(0, std::make_shared<ItemSlot>(water, units, 1.f));
    s.saves->SaveData();
  }
}
BENCHMARK(BM_SaveFiftyChestsAndPickups)->ArgName("change")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadFiftyChestsAndPickups(benchmark::State& state) {
  CrowdedScene s;
  s.saves->SaveData();
  for (auto _ : state) {
    s.saves->Load();
    state.PauseTiming();
    engine::World::Get().Frame(0.02f);  // the retired ones go, the new ones start
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFiftyChestsAndPickups)->Unit(benchmark::kMillisecond);

}  // namespace
