// The bag inventory at its fullest: 48 grid slots and 16 hotbar slots, every slot taken. Adding
// (to a full bag: every pass scans all slots, the rest goes to the drop list), sorting and a
// two-step swap, each timed per operation. The goal is 20 microseconds or less for each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/files/data_folders.h"
#include "engine/scene/world.h"
#include "inventory/inventory.h"
#include "inventory/item.h"

using namespace InventoryPlus;

namespace {

// Builds a World with one filled bag around two items of its own, so the timings don't depend on
// the game's content. The destructor takes it all down again, which lets each benchmark start from
// the same state.
struct FullBag {
  static constexpr int kGrid = 48, kHotbar = 16;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "murk_inventory_bench";
  Inventory* bag = nullptr;
  ItemRef apple, stone;

  FullBag() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "items");
    // The unnamed stream closes at the end of its statement, so the file is complete before the
    // catalogue loads it below.
    std::ofstream(folder / "items" / "apple.json") << R"({"itemName": "Apple", "itemID": "b.apple", "isStackable": true, "stackSize": 5})";
    std::ofstream(folder / "items" / "stone.json") << R"({"itemName": "Stone", "itemID": "b.stone"})";
    engine::DataFolders::SetContentFolder(folder);
    engine::World::Get().Reset();
    ItemCatalogue::Clear();
    apple = ItemCatalogue::Load("apple");
    stone = ItemCatalogue::Load("stone");
    bag = engine::GameObject::Create("Bag")->AddComponent<Inventory>();
    bag->hasHotbar = true;
    // The first 48 widgets go to the grid and the last 16 to the hotbar.
    for (int i = 0; i < kGrid + kHotbar; ++i) {
      auto* w = engine::GameObject::Create("S" + std::to_string(i))->AddComponent<UISlot>();
      (i < kGrid ? bag->inventoryUISlots : bag->hotbarUISlots).push_back(w);
    }
    engine::World::Get().Frame(0.02f);
    Fill();
  }
  // The World and its bag go first, then the catalogue's items; the folder is deleted once it is
  // no longer the content folder.
  ~FullBag() {
    engine::World::Get().Reset();
    ItemCatalogue::Clear();
    engine::DataFolders::SetContentFolder({});
    std::filesystem::remove_all(folder);
  }
  void Fill() {
    bag->ClearInventory();
    // Every third index gets a single stone, the others 1 to 4 apples: 5 gives 2 apples, 58 gives
    // 3. No apple stack reaches its limit of 5, though every slot is taken.
    for (int i = 0; i < kGrid + kHotbar; ++i)
      bag->SetItemSlot(i, std::make_shared<ItemSlot>(i % 3 ? apple : stone, i % 3 ? 1 + i % 4 : 1, 1.f));
  }
};

void BM_AddToFullBag(benchmark::State& state) {
  FullBag f;
  for (auto _ : state) {
    f.bag->AddInventory(f.apple, 3, 1, true);
    state.PauseTiming();
    // Refilled off the clock, so each pass meets the same stacks and an empty drop list instead of
    // what the last one left.
    f.Fill();
    f.bag->dropList.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddToFullBag)->Unit(benchmark::kMicrosecond);

void BM_SortFullBag(benchmark::State& state) {
  FullBag f;
  for (auto _ : state) {
    f.bag->Sort();
    state.PauseTiming();
    // Without this, every pass after the first would sort a bag already in order.
    f.Fill();
    f.bag->dropList.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SortFullBag)->Unit(benchmark::kMicrosecond);

// One iteration is both calls, the first on a grid slot and the second on a hotbar slot. Nothing
// is refilled in between, so each pass goes on from the bag the last one left.
void BM_SwapGridWithHotbar(benchmark::State& state) {
  FullBag f;
  UISlot* a = f.bag->inventoryUISlots[5].Get();
  UISlot* b = f.bag->hotbarUISlots[10].Get();
  for (auto _ : state) {
    f.bag->SwapItem(a);
    f.bag->SwapItem(b);
  }
}
BENCHMARK(BM_SwapGridWithHotbar)->Unit(benchmark::kMicrosecond);

}  // namespace
