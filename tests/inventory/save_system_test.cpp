// The inventory's save files: the bag and a scene's chests and pickups saved and restored across a
// reload of the scene (with height, without doubles on a second save), taken grab objects, files
// without positionZ, damaged files set aside while the other file is still used, ignoreSaves, a
// bag-only level, unchanged files left alone and a new game's clean slate.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <set>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "inventory/grab_item.h"
#include "inventory/save_system.h"
#include "tests/inventory/chest_fixture.h"

namespace murk::testing {
namespace {

namespace fs = std::filesystem;
using InventoryPlus::ItemSlot;

// Builds a level with a bag, a chest, a loose pickup, a grab object and a save system on top of
// ChestFixture. A test that needs a save file present puts it in Folder() before LoadLevel, since
// the level reads it while loading; one that checks what was saved calls SaveData and then Reload.
class SaveFixture : public ChestFixture {
 protected:
  void SetUp() override {
    ChestFixture::SetUp();
    // A chest template whose slot widgets are its own children.
    Json slots = Json::array(), refs = Json::array();
    for (int i = 0; i < 3; ++i) {
      std::string n = "C" + std::to_string(i);
      Json w = SlotJson(n);
      // Every string field except the type is taken as an object path and turned into a $path
      // below Panel, so that each chest made from the template refers to its own widgets and not
      // to those of another chest.
      for (Json& c : w["components"])
        for (auto& [k, v] : c.items())
          if (v.is_string() && k != "type") v = Json{{"$path", "Panel/" + v.get<std::string>()}};
      slots.push_back(w);
      refs.push_back({{"$path", "Panel/" + n}});
    }
    Json chest = {{"name", "Chest"},
                  {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}},
                                              {{"type", "InventoryPlus.Chest"}, {"chestUISlots", refs},
                                               {"chest", {{"$path", "Panel"}}}, {"parentUI", {{"$path", ""}}}}})},
                  {"children", Json::array({{{"name", "Panel"}, {"children", slots}}})}};
    Write("templates/chest.json", chest.dump());
  }

  // The bag (4 slots), a chest "Box" holding an apple at (5, 2, 7), a pickup "Loose" giving a stone
  // at (1, 0.5, 2), the player and the save system.
  void LoadLevel(Json saveFields = Json::object()) {
    Json save = {{"type", "InventoryPlus.SaveSystem"}, {"chestTemplate", "templates/chest.json"},
                 {"pickUpTemplate", "templates/drop.json"}};
    // Fields given by the caller are laid over these defaults, so bagOnly or ignoreSaves can be
    // switched on for one test.
    save.update(saveFields);
    Json extra = Json::array(
        {{{"template", "templates/chest.json"}, {"name", "Box"}, {"position", {5, 2, 7}}, {"rotation", {0, 90, 0}},
          {"overrides", {{"InventoryPlus.Chest.chestItems", Json::array({{{"itemType", "apple"}, {"itemNum", 2}}})}}}},
         {{"template", "templates/drop.json"}, {"name", "Loose"}, {"position", {1, 0.5, 2}},
          {"overrides", {{"InventoryPlus.PickUp.addToInventory", Json::array({{{"itemType", "stone"}, {"itemNum", 1}}})}}}},
         {{"name", "Player"}, {"tag", "Player"}, {"position", {-5, 1, -5}},
          {"components", Json::array({{{"type", "BoxCollider"}}, {{"type", "InventoryPlus.PlayerController"}, {"inventory", "Bag"}}})}},
         {{"name", "Floor"}, {"position", {0, -0.5, 0}}, {"components", Json::array({{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}})}},
         {{"name", "DeskApple"}, {"position", {2, 1, 2}},
          {"components", Json::array({{{"type", "InventoryPlus.GrabItem"},
                                       {"inventoryItems", Json::array({{{"itemType", "apple"}, {"itemNum", 1}}})}}})}},
         {{"name", "Saves"}, {"components", Json::array({save})}}});
    Load({"", "", "", ""}, 0,
         {{"instanciatePickuppableOnDrop", true}, {"pickupTemplate", "templates/drop.json"}, {"player", "Player"}}, extra);
    Frame();
  }
  // Looked up by name on each call, because after a reload the chest is another object and an old
  // pointer would be stale.
  InventoryPlus::Chest* Box() {
    engine::GameObject* go = engine::GameObject::Find("Box");
    return go ? go->GetComponent<InventoryPlus::Chest>() : nullptr;
  }
  InventoryPlus::SaveSystem& Saves() { return *engine::GameObject::Find("Saves")->GetComponent<InventoryPlus::SaveSystem>(); }
  static fs::path Folder() { return engine::DataFolders::PersistentDataPath(); }
  // The scene file carries the scene's name, so each level has its own; the bag's file has no
  // scene name and is shared between levels.
  static fs::path SceneFile() { return Folder() / "Bag Test_Interactable.json"; }
  static fs::path BagFile() { return Folder() / "_Inventory.json"; }
  static Json Read(const fs::path& p) { return Json::parse(std::ifstream(p)); }
  static std::string Text(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // One entry per slot, with an empty string for a slot that holds no stack or a stack without a
  // type. The made-up entry for an absent chest makes a comparison fail readably instead of
  // crashing.
  std::vector<std::string> ChestNames() {
    std::vector<std::string> out;
    if (!Box()) return {"no chest"};
    for (const auto& s : Box()->GetSlots()) out.push_back(s && s->itemType ? s->itemType->assetName : "");
    return out;
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // return. It does not make the folder, which is why tests call create_directories first.
  static void PutFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  static std::vector<std::string> Loose() {
    std::vector<std::string> names;
    for (auto* p : Pickups()) names.push_back(p->gameObject()->name);
    return names;
  }
  // The content of the scene as the save files would have it, after a reload.
  void Reload() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Bag Test"));
    Frame();
    Frame();
    // The old bag went with the old scene, so Bag() must be pointed at the new one.
    FindBag();
  }
};

TEST_F(SaveFixture, BagChestsAndPickupsComeBackWhereTheyWereWithTheirHeight) {
  LoadLevel();
  // The box starts with two apples in slot 0; the gap left at slot 1 shows that a chest saves its
  // stacks without their slot numbers.
  Box()->SetItemSlot(1, nullptr);
  Box()->SetItemSlot(2, Put(Def("torch"), 1, 40));  // slots [apple, empty, torch] save as [apple, torch]
  Bag().SetItemSlot(2, Put(Def("stone"), 1));
  Bag().SetItemSlot(0, Put(Def("apple"), 4));
  Bag().DropItem(Widget("G0"));
  // The player moves between the drop and the closing of the bag, so the pickup must appear where
  // the player is when the bag closes: at z 3 and, with the floor's top at -0.5 + 0.5, at height
  // 0.
  engine::GameObject::Find("Player")->transform().SetPosition({3, 1.5f, 3});
  Bag().ShowInventory(false);  // the apples now lie in the world
  Frame();
  Saves().SaveData();
  Saves().SaveData();  // a second save writes each once
  Json scene = Read(SceneFile());
  ASSERT_EQ(scene["chestDataList"]["chestData"].size(), 1u);
  EXPECT_EQ(scene["pickUpDataList"]["pickUpData"].size(), 2u);
  EXPECT_EQ(scene["chestDataList"]["chestData"][0]["items"][1]["itemType"], "test.torch") << "named by item id";

  Reload();
  ASSERT_NE(Box(), nullptr);
  engine::Vec3 at = Box()->transform().position();
  EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{5, 2, 7}));
  EXPECT_NEAR(Box()->transform().eulerAngles().y, 90, 0.01);
  ASSERT_EQ(ChestNames(), (std::vector<std::string>{"apple", "torch", ""}));
  EXPECT_FLOAT_EQ(Box()->GetSlots()[1]->itemRawDurability, 40);
  // Unlike the chest, the bag keeps its empty slots, so the stone is still at index 2.
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "stone", ""}));
  auto loose = Pickups();
  ASSERT_EQ(loose.size(), 2u) << "the pickups present at load made way for the saved ones";
  bool dropSeen = false;
  for (auto* p : loose)
    if (p->addToInventory.at(0).itemType == Def("apple")) {
      dropSeen = true;
      EXPECT_NEAR(p->transform().position().y, 0, 1e-3);
      EXPECT_NEAR(p->transform().position().z, 3, 1e-3);
    }
  EXPECT_TRUE(dropSeen);
}

TEST_F(SaveFixture, ATakenPickupIsNotSavedAndStaysGone) {
  LoadLevel();
  Pickups().at(0)->OnTriggerEnter(engine::GameObject::Find("Player")->GetComponent<engine::Collider>());
  Saves().SaveData();
  Reload();
  EXPECT_TRUE(Loose().empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"stone", "", "", ""}));
}

TEST_F(SaveFixture, AFileWithoutHeightStillLoadsAtZero) {
  fs::create_directories(Folder());
  // positionZ is left out and reads as 0, giving (4, 6, 0). The empty pickup list means that
  // nothing is left lying about, so the level's own Loose must go.
  PutFile(SceneFile(), R"({"chestDataList": {"chestData": [{"instanceName": "Box", "positionX": 4, "positionY": 6,
    "items": [{"itemType": "test.stone", "itemNum": 1, "itemRawDurability": 1}]}]},
    "pickUpDataList": {"pickUpData": []}})");
  LoadLevel();
  ASSERT_NE(Box(), nullptr);
  engine::Vec3 at = Box()->transform().position();
  EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{4, 6, 0}));
  EXPECT_EQ(ChestNames(), (std::vector<std::string>{"stone", "", ""}));
  EXPECT_TRUE(Loose().empty());
}

TEST_F(SaveFixture, ATakenGrabObjectStaysGoneAndAnOlderFileKeepsIt) {
  LoadLevel();
  engine::GameObject::Find("DeskApple")->GetComponent<InventoryPlus::GrabItem>()->PickItemUp();
  Frame();
  Saves().SaveData();
  EXPECT_EQ(Read(SceneFile())["takenItems"], Json::array({"DeskApple"}));
  Reload();
  EXPECT_EQ(engine::GameObject::Find("DeskApple"), nullptr) << "the desk's apple came back";
  EXPECT_EQ(Names(), (std::vector<std::string>{"apple", "", "", ""}));
  // The grab object is not in the scene at this save, so its name has to be carried over from the
  // loaded file.
  Saves().SaveData();  // still taken on the next visit's save
  EXPECT_EQ(Read(SceneFile())["takenItems"], Json::array({"DeskApple"}));

  // A file from before grab objects were saved names none: the apple lies on the desk.
  Json older = Read(SceneFile());
  older.erase("takenItems");
  PutFile(SceneFile(), older.dump());
  Reload();
  EXPECT_NE(engine::GameObject::Find("DeskApple"), nullptr);
}

TEST_F(SaveFixture, ABagOnlyLevelKeepsTheBagAndNoSceneFile) {
  fs::create_directories(Folder());
  // These empty lists would remove both the chest and the pickup if they were read, so finding
  // them in place shows that the file was skipped.
  PutFile(SceneFile(), R"({"chestDataList": {"chestData": []}, "pickUpDataList": {"pickUpData": []}})");
  LoadLevel({{"bagOnly", true}});
  EXPECT_EQ(ChestNames(), (std::vector<std::string>{"apple", "", ""})) << "the scene file was read";
  EXPECT_EQ(Loose(), (std::vector<std::string>{"Loose"}));
  fs::remove(SceneFile());
  Bag().SetItemSlot(1, Put(Def("torch"), 1));
  Saves().SaveData();
  EXPECT_FALSE(fs::exists(SceneFile()));
  Reload();
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "torch", "", ""}));
}

// Only a file whose content changed is written again (a write puts a new file in place, so the
// file's identity tells); one that went missing is written anew.
TEST_F(SaveFixture, AnUnchangedFileIsNotWrittenAgain) {
  // Gives the inode number, or 0 when the file is not there. A replacement made while the old file
  // still exists gets another number.
  auto identity = [](const fs::path& p) {
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  LoadLevel();
  Saves().SaveData();
  auto scene = identity(SceneFile()), bag = identity(BagFile());
  ASSERT_NE(scene, 0u);
  Saves().SaveData();
  EXPECT_EQ(identity(SceneFile()), scene);
  EXPECT_EQ(identity(BagFile()), bag);
  // Only the chest changes, so the scene file gets a new identity, with 2 stacks in it, and the
  // bag's file keeps its own.
  Box()->SetItemSlot(1, Put(Def("torch"), 1));
  Saves().SaveData();
  EXPECT_NE(identity(SceneFile()), scene);
  EXPECT_EQ(Read(SceneFile())["chestDataList"]["chestData"][0]["items"].size(), 2u);
  EXPECT_EQ(identity(BagFile()), bag);
  // Nothing in the bag changed, so comparing content alone would skip this write; the save must
  // also see that the file is gone.
  fs::remove(BagFile());
  Saves().SaveData();
  EXPECT_TRUE(fs::exists(BagFile()));
  // A level entered again with nothing changed does not write either.
  Reload();
  scene = identity(SceneFile());
  Saves().SaveData();
  EXPECT_EQ(identity(SceneFile()), scene);
}

TEST_F(SaveFixture, ANewGameForgetsTheBagAndEveryLevelsChests) {
  LoadLevel();
  Bag().SetItemSlot(0, Put(Def("stone"), 3));
  Box()->SetItemSlot(0, nullptr);
  Write("scenes/Menu.json", R"({"scene": "Menu", "objects": []})");
  // The level must be left before ForgetSaves, or leaving it afterwards would write its files
  // again.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));  // leaving saves the level
  ASSERT_TRUE(fs::exists(SceneFile()));
  // Stands for a level that is not loaded: its file has to be found by name in the folder.
  // prefs.json shares the folder but must stay.
  PutFile(Folder() / "Other Level_Interactable.json", "{}");
  PutFile(Folder() / "prefs.json", "{}");
  InventoryPlus::SaveSystem::ForgetSaves();
  EXPECT_FALSE(fs::exists(BagFile()));
  EXPECT_FALSE(fs::exists(SceneFile()));
  EXPECT_FALSE(fs::exists(Folder() / "Other Level_Interactable.json"));
  EXPECT_TRUE(fs::exists(Folder() / "prefs.json")) << "only the inventory's files go";
  Reload();
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_FALSE(Bag().wasLoaded) << "the bag gets its starting items";
  EXPECT_EQ(ChestNames(), (std::vector<std::string>{"apple", "", ""}));
}

struct DamageCase {
  const char* label;
  const char* text;
  const char* reason;
};

class SaveDamageTest : public SaveFixture, public ::testing::WithParamInterface<DamageCase> {};

// One bad entry refuses the whole scene file, which is set aside under a .damaged-1 name, and the
// level stays as authored. The bag's file is judged on its own, so its torch still arrives.
TEST_P(SaveDamageTest, ADamagedSceneFileIsSetAsideAndTheBagStillLoads) {
  const DamageCase& c = GetParam();
  fs::create_directories(Folder());
  PutFile(SceneFile(), c.text);
  PutFile(BagFile(), R"({"items": [{"itemType": "test.torch", "itemNum": 1, "itemRawDurability": 30}]})");
  LoadLevel();
  EXPECT_TRUE(engine::Log::Contains("Bag Test_Interactable.json is damaged")) << c.label;
  EXPECT_TRUE(engine::Log::Contains(c.reason)) << c.label << ": " << c.reason;
  EXPECT_TRUE(fs::exists(Folder() / "Bag Test_Interactable.json.damaged-1")) << c.label;
  EXPECT_EQ(ChestNames(), (std::vector<std::string>{"apple", "", ""})) << c.label << ": the scene as authored";
  EXPECT_EQ(Loose(), (std::vector<std::string>{"Loose"})) << c.label;
  EXPECT_EQ(Names(), (std::vector<std::string>{"torch", "", "", ""})) << c.label << ": the bag's file is still used";
  Saves().SaveData();  // the next save writes a sound file and leaves the copy alone
  EXPECT_TRUE(fs::exists(Folder() / "Bag Test_Interactable.json.damaged-1"));
  std::string why;
  InventoryPlus::SaveData back;
  EXPECT_TRUE(InventoryPlus::ReadSaveData(Read(SceneFile()), back, why)) << why;
}

// Each case breaks one thing, from syntax through the kind of value to its content, such as a
// count of -3 or a coordinate of 1e30. The reason gives the path to the bad value, with list
// positions counted from 0; text that does not parse has no such path, so only the file name is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveDamageTest,
    ::testing::Values(
        DamageCase{"not JSON", "{\"chestDataList\": [", "Bag Test_Interactable.json"},
        DamageCase{"a list where an object belongs", R"({"chestDataList": [], "pickUpDataList": {"pickUpData": []}})",
                   "file.chestDataList: wrong kind of value"},
        DamageCase{"an unknown item id",
                   R"({"chestDataList": {"chestData": [{"instanceName": "Box", "positionX": 1, "positionY": 1,
                       "items": [{"itemType": "com.nothing.id", "itemNum": 1, "itemRawDurability": 1}]}]},
                       "pickUpDataList": {"pickUpData": []}})",
                   "chestData[0].items[0].itemType: no item has the id \"com.nothing.id\""},
        DamageCase{"no units",
                   R"({"chestDataList": {"chestData": []}, "pickUpDataList": {"pickUpData": [{"instanceName": "P",
                       "positionX": 1, "positionY": 1, "itemsRemove": [],
                       "itemsAdd": [{"itemType": "test.apple", "itemNum": -3, "itemRawDurability": 1}]}]}})",
                   "pickUpData[0].itemsAdd[0].itemNum: out of range"},
        DamageCase{"a position far outside any level",
                   R"({"chestDataList": {"chestData": [{"instanceName": "Box", "positionX": 1e30, "positionY": 1, "items": []}]},
                       "pickUpDataList": {"pickUpData": []}})",
                   "chestData[0].positionX: out of range"},
        DamageCase{"a taken object without a name",
                   R"({"chestDataList": {"chestData": []}, "pickUpDataList": {"pickUpData": []}, "takenItems": [""]})",
                   "takenItems[0]: not a name"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST_F(SaveFixture, ADamagedBagFileLeavesTheBagAsTheLevelGivesIt) {
  fs::create_directories(Folder());
  PutFile(BagFile(), R"({"items": [{"itemType": "test.apple", "itemNum": 1.5, "itemRawDurability": 1}]})");
  LoadLevel();
  EXPECT_TRUE(engine::Log::Contains("items[0].itemNum: out of range"));
  EXPECT_TRUE(fs::exists(Folder() / "_Inventory.json.damaged-1"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_FALSE(Bag().wasLoaded);
}

TEST_F(SaveFixture, IgnoringSavesNeitherReadsNorWrites) {
  fs::create_directories(Folder());
  const std::string kept = R"({"items": [{"itemType": "test.torch", "itemNum": 1, "itemRawDurability": 30}]})";
  PutFile(BagFile(), kept);
  LoadLevel({{"ignoreSaves", true}});
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "", ""}));
  Saves().SaveData();
  EXPECT_FALSE(fs::exists(SceneFile()));
  EXPECT_EQ(Text(BagFile()), kept);
}

// The game killed at random moments while it saves, over and over: each file always reads as one
// whole save, the last finished or the one under way, never a mix or a cut.
TEST_F(SaveFixture, AKillWhileSavingLeavesTheOldFileOrTheNew) {
  LoadLevel();
  // Forty more pickups make the scene file larger, which gives a kill more chance to land in the
  // middle of a write.
  for (int i = 0; i < 40; ++i) engine::Instantiate(engine::TemplateRef{"templates/drop.json"}, {0, 0, 0}, engine::Quat::Identity());
  Frame();
  constexpr int kKills = 100;
  std::mt19937 random(7);
  // Kills land from the start of the first save to well past a few: the range grows while no save
  // has finished yet, as a sanitized build on a busy machine saves many times slower.
  int maxDelay = 8000;  // microseconds
  // Generations start at 0, meaning no file yet. seen is the bag's generation found after the last
  // kill, finished the number of saves reported as complete.
  int seen = 0, finished = 0;
  auto generationOf = [&](const char* what) {
    // Read as bytes, so a damaged file shows instead of being set aside.
    std::string why;
    // Each save stamps its generation on the data: as the x of every pickup and as the number of
    // stones in the bag's first slot. Two different x values in one file would mean parts of two
    // saves.
    if (std::string(what) == "scene") {
      InventoryPlus::SaveData d;
      if (!fs::exists(SceneFile())) return 0;
      EXPECT_TRUE(InventoryPlus::ReadSaveData(Json::parse(Text(SceneFile())), d, why)) << why;
      std::set<float> xs;
      for (const auto& p : d.pickUpDataList.pickUpData) xs.insert(p.positionX);
      EXPECT_EQ(xs.size(), 1u) << "a mix of two saves";
      return xs.empty() ? -1 : static_cast<int>(*xs.begin());
    }
    InventoryPlus::InventoryData d;
    if (!fs::exists(BagFile())) return 0;
    EXPECT_TRUE(InventoryPlus::ReadInventoryData(Json::parse(Text(BagFile())), d, why)) << why;
    return d.items.at(0).itemNum;
  };
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    // The child works on its own copy of the loaded level, so its changes never reach the
    // parent's; the two meet only in the files and the pipe.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // Runs until it is killed. The number is written to the pipe only after SaveData returns, so
      // a number received stands for a finished save; _exit keeps the child from running the
      // parent's test clean-up.
      for (int g = seen + 1;; ++g) {
        for (auto* p : Pickups()) p->transform().SetPosition({static_cast<float>(g), 0, 0});
        Bag().SetItemSlot(0, Put(Def("stone"), g));
        Saves().SaveData();
        if (::write(fds[1], &g, sizeof g) != sizeof g) ::_exit(3);
      }
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxDelay)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it writes no more, so the files can be read. The parent has closed
    // its own write end, which lets the read loop stop at end of file with the last number in
    // acked.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    int g = 0, acked = 0;
    while (::read(fds[0], &g, sizeof g) == sizeof g) acked = g;
    ::close(fds[0]);
    // One save past the last reported may already be on disk. With acked at 5 a file may hold 5 or
    // 6; with nothing reported and seen at 3 it may hold 3 or 4.
    const int newest = (acked > 0 ? acked : seen) + 1;
    int scene = generationOf("scene"), bag = generationOf("bag");
    for (int now : {scene, bag}) {
      EXPECT_TRUE(now == seen || (now > seen && now <= newest)) << kill << ": " << now << " after " << seen;
      if (acked > 0) {
        EXPECT_GE(now, acked) << kill << ": a finished save was lost";
      }
    }
    finished += std::max(0, acked - seen);
    // Grows by half each time, 8000 to 12000 to 18000, up to two seconds, and stops growing at the
    // first finished save.
    if (finished == 0) maxDelay = std::min(maxDelay * 3 / 2, 2'000'000);
    // The next child goes on from the bag's generation: if the scene file holds 8 and the bag 7,
    // it starts at 8 again and both stay within the allowed range. A scene file behind the bag
    // would fall below seen and fail the check.
    seen = bag;
  }
  // Without this the loop could pass by killing each child before its first save was done.
  EXPECT_GT(finished, 0) << "no save ever finished";
}

}  // namespace
}  // namespace murk::testing
