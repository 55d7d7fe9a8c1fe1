// The game's real text tables and term tables: complete in every language, truly translated, and
// the source of every text that the content and the code show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/packages/localization_terms.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"
#include "engine/ui/text.h"
#include "localization/localization_controller.h"
#include "localization/localization_main_menu.h"
#include "localization/tutorial_localization.h"
#include "tests/engine/files/temp_folder.h"
#include "tests/source_content.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Checks the shipped content against its tables in three ways. Leaves flattens each JSON table to
// paths, so languages can be compared with English entry by entry. The same English paths are then
// looked up for what scene and template files name and for what the C++ sources name, found by
// regular expressions. Last, RealTablesTest fills real components and loads a real level to see
// what ends up on the widgets. Most scans end with a minimum count, so a search that finds nothing
// can't pass.
fs::path Content() { return murk::testing::SourceContent(); }

// A missing file reads as an empty string, which the parser rejects with an exception, so the test
// fails instead of going on with an empty table.
json Load(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

// Every text of a table by its "Section/Key[/SubKey]".
void Leaves(const json& j, const std::string& at, std::map<std::string, std::string>& out) {
  for (auto& [k, v] : j.items()) {
    // "GamePlayScene", then "Baby", then "Wife" build "GamePlayScene/Baby/Wife". Values that
    // aren't strings are kept as their JSON text, so the number 3 becomes "3".
    std::string path = at.empty() ? k : at + "/" + k;
    if (v.is_object()) Leaves(v, path, out);
    else out[path] = v.is_string() ? v.get<std::string>() : v.dump();
  }
}

// Returns a set, so a translation may reorder or repeat its marks but not drop or add one: "{0} of
// {1}, {0}" gives {0} and {1}. Only single-digit marks are recognised.
std::set<std::string> Placeholders(const std::string& s) {
  std::set<std::string> out;
  std::regex mark(R"(\{\d\})");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), mark); it != std::sregex_iterator(); ++it) out.insert(it->str());
  return out;
}

// Both folders: the game's tables and the package's terms, each against its English file.
void CheckCompleteAndTranslated(const char* folder) {
  std::map<std::string, std::string> english;
  Leaves(Load(Content() / folder / "English.json"), "", english);
  ASSERT_FALSE(english.empty());
  for (const std::string& language : LocalizationController::Languages()) {
    // Adds the folder and language to each failure below, as the messages themselves name only the
    // path.
    SCOPED_TRACE(std::string(folder) + "/" + language);
    fs::path file = Content() / folder / (language + ".json");
    ASSERT_TRUE(fs::exists(file));
    std::map<std::string, std::string> table;
    Leaves(Load(file), "", table);
    int same = 0;
    for (auto& [path, text] : english) {
      auto it = table.find(path);
      if (it == table.end()) {
        ADD_FAILURE() << "no " << path;
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << path;
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << path;
      // Counts texts identical to English for the limit below. English is in the list of languages
      // too and matches itself completely, so it is left out of that limit.
      if (it->second == text) ++same;
    }
    // The loop above finds what a table lacks; this one finds entries that English doesn't have,
    // such as a key left behind after a rename.
    for (auto& [path, text] : table) EXPECT_TRUE(english.contains(path)) << "only here: " << path;
    // Names and loanwords may stay ("Radar", "MENU"); a copied table does not pass.
    if (language != "English") {
      // Fewer than one text in eight may equal English: of 80 texts, 9 pass (72 < 80) and 10 fail
      // (80 is not below 80).
      EXPECT_LT(same * 8, static_cast<int>(english.size())) << same << " texts as in English";
    }
  }
}

TEST(TextTablesTest, EveryTableHasEveryTextOfEnglishTranslated) { CheckCompleteAndTranslated("Localizations"); }
TEST(TextTablesTest, EveryTermTableHasEveryTermOfEnglishTranslated) { CheckCompleteAndTranslated("terms"); }

// Two letters in a row make a word, so "x2" or "+5" is no text to translate while "OK" is. Bytes
// from 0x80 up count as letters, so a single Japanese character, several bytes in UTF-8, is
// already a word.
bool HasWord(const std::string& s) {
  int run = 0;
  for (unsigned char c : s) {
    run = std::isalpha(c) || c >= 0x80 ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

// Components that supply an object's text themselves. Words authored next to one of them are
// accepted, as they are not the only source of what is shown.
bool IsLocalizer(const std::string& type) {
  return type == "Localization_Text_2Values" || type == "Localization_Text_3Values" || type == "SingleTextTranslate" ||
         type == "ControlsText";
}

// Walks the objects of a scene or template file; fn(object, its components).
void ForEachObject(const json& objects, const std::function<void(const json&)>& fn) {
  // Anything that isn't an array is passed over, so callers needn't check the shape. A parent is
  // visited before its children.
  if (!objects.is_array()) return;
  for (const json& o : objects) {
    fn(o);
    if (o.contains("children")) ForEachObject(o["children"], fn);
  }
}

TEST(TextTablesTest, EveryTextTheContentShowsComesFromATable) {
  std::map<std::string, std::string> english;
  Leaves(Load(Content() / "Localizations/English.json"), "", english);
  int localized = 0;
  for (const auto& f : fs::recursive_directory_iterator(Content())) {
    std::string rel = fs::relative(f.path(), Content()).string();
    // rfind with position 0 matches only at the start of the string, so this skips the table
    // folders and not every path that mentions them.
    if (f.path().extension() != ".json" || rel.rfind("Localizations", 0) == 0 || rel.rfind("terms", 0) == 0) continue;
    std::string stem = f.path().stem().string();
    if (stem.rfind("Fixture", 0) == 0 || stem == "Demo") continue;  // test scenes
    json file = Load(f.path());
    // A scene lists its objects under "objects"; any other file is taken as one object and wrapped
    // in an array, so both go through the same walk.
    json roots = file.contains("objects") ? file["objects"] : json::array({file});
    ForEachObject(roots, [&](const json& o) {
      // Texts handed to the game controller to show: terms ({"term": ...}), never literal words.
      auto shown = [](const std::string& field) { return field == "tipToShow" || field == "m_cutsceneText"; };
      if (o.contains("overrides")) {
        for (auto& [k, v] : o["overrides"].items()) {
          // Tests the last part of a dotted key, so "Panel.tipToShow" is judged as "tipToShow".
          // For a key without a dot, rfind gives npos, and adding 1 wraps to 0, which keeps the
          // whole key.
          EXPECT_FALSE(shown(k.substr(k.rfind('.') + 1)) && v.is_string() && HasWord(v.get<std::string>()))
              << rel << ": " << k << " is in no table";
        }
      }
      if (!o.contains("components")) return;
      bool hasWords = false, hasLocalizer = false;
      for (const json& c : o["components"]) {
        std::string type = c.value("type", "");
        if (type == "Text" && HasWord(c.value("text", ""))) hasWords = true;
        if (type == "Localization_Text_2Values" || type == "Localization_Text_3Values") {
          std::string path = c.value("value01", "") + "/" + c.value("value02", "");
          if (type == "Localization_Text_3Values") path += "/" + c.value("value03", "");
          EXPECT_TRUE(english.contains(path)) << rel << ": " << o.value("name", "?") << " names " << path;
          ++localized;
        }
        if (type == "ControlsText") {
          // Both wordings exist, and the desktop one names each bound key it is given, no more.
          std::string section = c.value("section", "Tutorial");
          EXPECT_TRUE(english.contains(section + "/" + c.value("touchKey", ""))) << rel << ": " << o.value("name", "?");
          std::string desktop = section + "/" + c.value("desktopKey", "");
          // An ASSERT inside the lambda ends only this object's checks. It also guards the lookup
          // below: operator[] on a missing path would add an empty entry, and later checks for
          // that path would then pass.
          ASSERT_TRUE(english.contains(desktop)) << rel << ": " << o.value("name", "?") << " names " << desktop;
          std::set<std::string> marks;
          // Two actions give the marks {0} and {1}, and the desktop text must hold exactly these.
          for (size_t i = 0; i < c.value("actions", json::array()).size(); ++i) marks.insert("{" + std::to_string(i) + "}");
          EXPECT_EQ(Placeholders(english[desktop]), marks) << rel << ": " << desktop;
          ++localized;
        }
        hasLocalizer |= IsLocalizer(type);
      }
      // Judged after the loop, because the component that supplies the text may be listed after
      // the Text it fills.
      EXPECT_TRUE(!hasWords || hasLocalizer) << rel << ": the text of " << o.value("name", "?") << " is in no table";
      for (const json& c : o["components"])
        for (auto& [k, v] : c.items())
          EXPECT_FALSE(shown(k) && v.is_string() && HasWord(v.get<std::string>())) << rel << ": " << k << " is in no table";
    });
  }
  EXPECT_GT(localized, 20);
}

// The entries the code names, found in its sources, against the English table.
TEST(TextTablesTest, EveryEntryTheCodeNamesIsInTheTables) {
  std::map<std::string, std::string> english;
  Leaves(Load(Content() / "Localizations/English.json"), "", english);
  // Sees only calls whose arguments are string literals with this exact spacing. A key held in a
  // variable, or a call broken between its arguments, is not found and so not checked.
  std::regex call(R"re(LocalizationController::(?:Text|Format)\("(\w+)", "(\w+)"(?:, "(\w+)")?)re");
  std::regex path(R"re(Source::GameText, "([\w/]+)")re");
  int found = 0;
  // The folder above the content is searched, where the C++ sources are.
  for (const auto& f : fs::recursive_directory_iterator(Content().parent_path())) {
    std::string rel = fs::relative(f.path(), Content().parent_path()).string();
    if (f.path().extension() != ".cpp" || rel.rfind("tests", 0) == 0 || rel.rfind("build", 0) == 0) continue;
    std::ifstream in(f.path());
    std::string src((std::istreambuf_iterator<char>(in)), {});
    for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator(); ++it, ++found) {
      // The third group is there only for calls with a sub-key; without it the path has two parts.
      std::string p = (*it)[1].str() + "/" + (*it)[2].str() + ((*it)[3].matched ? "/" + (*it)[3].str() : "");
      EXPECT_TRUE(english.contains(p)) << rel << " names " << p;
    }
    for (auto it = std::sregex_iterator(src.begin(), src.end(), path); it != std::sregex_iterator(); ++it, ++found)
      EXPECT_TRUE(english.contains((*it)[1].str())) << rel << " names " << (*it)[1].str();
  }
  EXPECT_GT(found, 5);
}

// The menu and tutorial components with every widget, in every language: nothing empty, no warning.
class RealTablesTest : public ::testing::Test {
 protected:
  // The store gets the temporary folder before anything reads the language, since reading it can
  // write to the store. The log is cleared last, so that warnings counted in a test come from the
  // test itself.
  void SetUp() override {
    engine::StoreReset(temp.Path());
    engine::World::Get().Reset();
    LocalizationController::Reset();
    engine::Log::ClearCapture();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    LocalizationController::Reset();
    engine::LocalizationTerms::Reset();
    // The temporary folder goes with the fixture, so no later test may be left pointing at it.
    engine::DataFolders::SetUserDataFolder({});
  }
  engine::test::TempFolder temp;
};

TEST_F(RealTablesTest, TheMenuAndTutorialTextsExistInEveryLanguage) {
  auto* menu = engine::GameObject::Create("Menu")->AddComponent<LocalizationMainMenu>();
  std::vector<engine::Text*> widgets;
  auto widget = [&] {
    engine::Text* t = engine::GameObject::Create("W")->AddComponent<engine::Text>();
    widgets.push_back(t);
    return t;
  };
  // Covers the single widgets by hand: a field added to the menu needs adding here, or its text
  // goes unchecked.
  for (auto* f : {&menu->playGame, &menu->options, &menu->PlayText, &menu->languages, &menu->graphicsQuality,
                  &menu->continueButton, &menu->almond, &menu->battery, &menu->radar, &menu->almondText,
                  &menu->batteryText, &menu->radarText, &menu->speed, &menu->batteryStat, &menu->stamina,
                  &menu->stealth, &menu->bag, &menu->radarStat, &menu->batteryStatText, &menu->radarStatText,
                  &menu->stealthText, &menu->staminaText, &menu->bagText, &menu->speedText, &menu->itemTitle,
                  &menu->itemBody, &menu->statTitle, &menu->statBody, &menu->exclusive, &menu->watch})
    *f = widget();
  menu->back = {widget()};
  menu->shop = {widget()};
  engine::GameObject* screen = engine::GameObject::Create("Tutorial");
  screen->SetActive(false);
  auto* tutorial = screen->AddComponent<TutorialLocalization>();
  tutorial->moveScreen = widget();
  tutorial->walkText = widget();
  for (const std::string& language : LocalizationController::Languages()) {
    LocalizationController::SetLanguage(language);
    // Without this, a table that fell back to English would still fill every widget and pass the
    // check for empty texts.
    ASSERT_EQ(LocalizationController::LoadedLanguage(), language);
    menu->MenuResetLocalization();
    // The tutorial reads its texts when it shows, so it is shown after the language is set and
    // hidden again at the end of the pass.
    screen->SetActive(true);
    for (engine::Text* t : widgets) EXPECT_FALSE(t->text.empty()) << language << ": " << widgets.size();
    EXPECT_FALSE(LocalizationController::Text("Tutorial", "Reset").empty()) << language;
    EXPECT_FALSE(LocalizationController::Text("GamePlayScene", "Baby", "Wife").empty()) << language;
    screen->SetActive(false);
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

// The first level as it loads in Japanese: every text that has letters is a text of the Japanese
// tables or terms, with every panel shown (an English text left in the content or the code shows up here).
TEST_F(RealTablesTest, Level1ShowsOnlyTextsOfTheTablesInJapanese) {
  // Set before the level loads, so texts filled while it loads are Japanese already.
  LocalizationController::SetLanguage("Japanese");
  std::set<std::string> known;
  for (const char* folder : {"Localizations", "terms"}) {
    std::map<std::string, std::string> t;
    Leaves(Load(Content() / folder / "Japanese.json"), "", t);
    for (auto& [k, v] : t) known.insert(v);
  }
  ASSERT_TRUE(engine::SceneManager::LoadScene("Level 1"));
  for (int i = 0; i < 3; ++i) engine::World::Get().Frame(1.f / 60);
  // Panels fill their texts when they first show: show them all.
  std::vector<engine::GameObject*> hidden;
  // Collects first and activates afterwards, so no object wakes while the world's objects are
  // being walked.
  engine::World::Get().ForEachObject([&](engine::GameObject* go) {
    if (!go->activeSelf()) hidden.push_back(go);
  });
  for (engine::GameObject* go : hidden) go->SetActive(true);
  int checked = 0;
  engine::World::Get().ForEachObject([&](engine::GameObject* go) {
    for (engine::Text* t : go->GetComponents<engine::Text>()) {
      std::string text = t->VisibleText();
      bool latin = false;
      int run = 0;
      // Unlike HasWord, this looks for two Latin letters in a row, so purely Japanese texts are
      // skipped and possible English leftovers are kept. A single key letter such as "E" stays
      // below the limit, "Shift" does not.
      for (unsigned char c : text) latin |= (run = std::isalpha(c) ? run + 1 : 0) >= 2;
      if (!latin) continue;
      ++checked;
      EXPECT_TRUE(known.contains(text)) << go->name << ": \"" << text << "\"";
    }
  });
  EXPECT_GT(checked, 0) << "the bag's key line keeps its Latin key names";
}

}  // namespace
