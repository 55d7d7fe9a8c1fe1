// The inventory's save files of a crowded scene: 50 chests (three stacks each) and 50 pickups from
// the game's own templates, and the bag. Saving writes both files; loading reads them, retires the
// scene's chests and pickups and makes the saved ones from their templates. The goal is 5 ms or
// less for each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/files/data_folders.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "inventory/chest.h"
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

void BM_SaveFiftyChestsAndPickups(benchmark::State& state) {
  CrowdedScene s;
  for (auto _ : state) s.saves->SaveData();
}
BENCHMARK(BM_SaveFiftyChestsAndPickups)->Unit(benchmark::kMillisecond);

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
