// The text tables, the language choice and the text components, on small tables of their own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/device_language.h"
#include "engine/packages/localization_terms.h"
#include "engine/store/preference_store.h"
#include "engine/ui/dropdown.h"
#include "localization/language_controller.h"
#include "localization/language_dropdown.h"
#include "localization/localization_controller.h"
#include "localization/localization_main_menu.h"
#include "localization/localization_text.h"
#include "localization/single_text_translate.h"
#include "localization/tutorial_localization.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

using engine::DeviceLanguage;
using engine::GameObject;
using engine::Log;
using engine::PreferenceStore;
using engine::Text;

namespace {

// Runs the text lookup, the language choice and the components that show texts against small
// tables written for each test. Every table's texts carry their language's name, so an expected
// "Back French" proves both which file was read and which entry. The language controllers and the
// stores are static, so the fixture resets them around each test. Components are driven by waking
// their object, by running a world frame or by calling them directly. The locale test at the end
// stands apart and changes the process environment instead.
class LocalizationTest : public ContentFixture {
 protected:
  // The base fixture comes first because the tables are written into its content folder. Reset
  // runs before the test too, so nothing loaded by an earlier test in the same process is taken
  // for this one's table.
  void SetUp() override {
    ContentFixture::SetUp();
    Reset();
    for (const std::string& l : LocalizationController::Languages()) Table(l, l);
  }
  void TearDown() override {
    Reset();
    ContentFixture::TearDown();
  }
  // Static state outlives a test, so the table, the terms and the device setting are all put back.
  // Turning the system locale off keeps the language of the machine running the tests out of the
  // results.
  static void Reset() {
    LocalizationController::Reset();
    engine::LocalizationTerms::Reset();
    DeviceLanguage::SetSetting("");
    DeviceLanguage::UseSystemLocale(false);
  }
  // A table whose every text names its language, so a test sees which file was read.
  void Table(const std::string& language, const std::string& tag) {
    // With the tag "French", MainMenuScene/PlayGameButton reads "Play French". Count and Gems
    // carry no tag, as they serve the number and placeholder checks, and Baby holds a further
    // level for lookups with a sub-key.
    Write("Localizations/" + language + ".json",
          R"({"MainMenuScene": {"PlayGameButton": "Play )" + tag + R"(", "Back": "Back )" + tag + R"("},
              "InAppPurchase": {"Shop": "Shop )" + tag + R"(", "Battery": "Battery )" + tag + R"(", "Count": 3},
              "Tutorial": {"TutorialScreen": "Look )" + tag + R"(", "TutorialWalk": "Walk )" + tag + R"("},
              "GamePlayScene": {"Baby": {"Wife": "Wife )" + tag + R"("}, "Gems": "{0} of {1}, {0}"}})");
  }
  static Text* Widget(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }
  // Matches by substring, so a short path also counts warnings about longer paths that start with
  // it.
  static int WarningsWith(const char* text) {
    int n = 0;
    for (const engine::LogEntry& e : Log::Captured())
      if (e.level == engine::LogLevel::Warning && e.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(LocalizationTest, ReadingTheLanguageWithNothingStoredStoresEnglish) {
  // Has to come before the first read, because reading the language is itself what stores the key.
  EXPECT_FALSE(PreferenceStore::HasKey("Language"));
  EXPECT_EQ(LocalizationController::Language(), "English");
  EXPECT_EQ(PreferenceStore::GetString("Language"), "English");
  EXPECT_EQ(LocalizationController::Text("MainMenuScene", "PlayGameButton"), "Play English");
}

TEST_F(LocalizationTest, TheFirstStartFollowsTheDevicesLanguage) {
  struct Case { const char* device; const char* chosen; };
  // A device language can have a table and still not be chosen: German and Czech have setters and
  // tables here, yet a device set to them starts in English. Locales that name no known language
  // end in English as well.
  for (const Case& c : {Case{"es_ES.UTF-8", "Spanish"}, Case{"de_DE.UTF-8", "English"}, Case{"it_IT", "English"},
                        Case{"ja_JP.UTF-8", "Japanese"}, Case{"pt-BR", "Portuguese"}, Case{"zh_CN.UTF-8", "Chinese"},
                        Case{"th_TH", "Thai"}, Case{"id_ID", "Indonesian"}, Case{"cs_CZ", "English"},
                        Case{"C", "English"}, Case{"xx_YY", "English"}}) {
    // Each case has to look like a first start. With the key left in place, the previous case's
    // choice would count as stored and be kept.
    PreferenceStore::DeleteKey("Language");
    LocalizationController::Reset();
    DeviceLanguage::SetSetting(c.device);
    GameObject::Create("Languages")->AddComponent<LanguageController>();
    // The checks wait for one frame, so they hold whether the component chooses on waking or in
    // its first frame.
    engine::World::Get().Frame(1 / 60.f);
    EXPECT_EQ(PreferenceStore::GetString("Language"), c.chosen) << c.device;
    EXPECT_EQ(LocalizationController::Text("MainMenuScene", "PlayGameButton"), std::string("Play ") + c.chosen) << c.device;
    EXPECT_EQ(engine::LocalizationTerms::CurrentLanguage(), c.chosen) << "the terms follow: " << c.device;
    // Clears the world between cases, so that only one LanguageController takes part in each
    // frame.
    engine::World::Get().Reset();
  }
}

TEST_F(LocalizationTest, AStoredLanguageIsKeptAtTheNextStart) {
  PreferenceStore::SetString("Language", "German");
  // The device disagrees with the stored language on purpose: had the device won, the text below
  // could not be "Back German".
  DeviceLanguage::SetSetting("fr_FR");
  LanguageController::ChooseLanguage();
  EXPECT_EQ(PreferenceStore::GetString("Language"), "German");
  EXPECT_EQ(LocalizationController::Text("MainMenuScene", "Back"), "Back German");
}

TEST_F(LocalizationTest, AStoredLanguageOutsideTheTwelveShowsEnglishWithAReason) {
  PreferenceStore::SetString("Language", "Klingon");
  LanguageController::ChooseLanguage();
  EXPECT_EQ(LocalizationController::Text("MainMenuScene", "Back"), "Back English");
  // LoadedLanguage tells which table is in use, which can differ from the stored word, here
  // "Klingon".
  EXPECT_EQ(LocalizationController::LoadedLanguage(), "English");
  EXPECT_TRUE(Log::Contains("'Klingon' is not one of the game's languages"));
}

TEST_F(LocalizationTest, AMissingOrDamagedTableFallsBackToEnglish) {
  struct Case { const char* language; const char* file; const char* reason; };
  // Three ways for a table to fail: no file at all, JSON cut off in the middle, and JSON that
  // parses but has an array at the top instead of an object.
  for (const Case& c : {Case{"Thai", nullptr, "can't be read"}, Case{"Polish", R"({"MainMenuScene": )", "is damaged"},
                        Case{"Czech", R"(["Back"])", "not an object of sections"}}) {
    // The good table from SetUp goes first. A case with a null file leaves it missing, the others
    // write their broken one in its place.
    std::filesystem::remove(root_ / "content/Localizations" / (std::string(c.language) + ".json"));
    if (c.file) Write(std::string("Localizations/") + c.language + ".json", c.file);
    // Without this, a message logged for an earlier case could satisfy this one's check.
    Log::ClearCapture();
    LocalizationController::SetLanguage(c.language);
    EXPECT_EQ(LocalizationController::Text("MainMenuScene", "Back"), "Back English") << c.language;
    EXPECT_TRUE(Log::Contains(c.reason)) << c.language;
    EXPECT_TRUE(Log::Contains(std::string("showing English instead of ") + c.language)) << c.language;
  }
  // Thai's table was already removed by the first case, so with English gone too there is nothing
  // left to fall back on and the text is empty.
  std::filesystem::remove(root_ / "content/Localizations/English.json");
  LocalizationController::SetLanguage("Thai");
  EXPECT_EQ(LocalizationController::Text("MainMenuScene", "Back"), "");
  EXPECT_TRUE(Log::Contains("no text table can be read"));
}

TEST_F(LocalizationTest, TheSettersStoreTheirLanguageAndReloadTheTable) {
  GameObject* go = GameObject::Create("Buttons");
  LanguageController* lc = go->AddComponent<LanguageController>();
  // Pointers to member functions let one loop run all twelve setters on the same component. Each
  // pass checks the stored name and a text, so a setter that stores its language but keeps the old
  // table fails.
  struct Case { void (LanguageController::*set)(); const char* language; };
  for (const Case& c : {Case{&LanguageController::SetEnglish, "English"}, Case{&LanguageController::SetPortuguese, "Portuguese"},
                        Case{&LanguageController::SetSpanish, "Spanish"}, Case{&LanguageController::SetRussian, "Russian"},
                        Case{&LanguageController::SetJapanese, "Japanese"}, Case{&LanguageController::SetChinese, "Chinese"},
                        Case{&LanguageController::SetThai, "Thai"}, Case{&LanguageController::SetFrench, "French"},
                        Case{&LanguageController::SetIndonesian, "Indonesian"}, Case{&LanguageController::SetGerman, "German"},
                        Case{&LanguageController::SetPolish, "Polish"}, Case{&LanguageController::SetCzech, "Czech"}}) {
    (lc->*c.set)();
    EXPECT_EQ(PreferenceStore::GetString("Language"), c.language);
    EXPECT_EQ(LocalizationController::Text("InAppPurchase", "Shop"), std::string("Shop ") + c.language);
  }
}

TEST_F(LocalizationTest, MissingSectionsAndKeysGiveAnEmptyTextAndOneWarning) {
  struct Case { const char* section; const char* key; const char* sub; const char* warned; };
  // In order: an unknown section, an unknown key, a key that holds a group instead of a text, an
  // unknown sub-key, and a sub-key below a plain text. Baby must stay ahead of Baby/Husband,
  // because its path is a prefix of the longer one and would count that warning too.
  for (const Case& c : {Case{"Nowhere", "Back", nullptr, "at Nowhere"}, Case{"MainMenuScene", "Nope", nullptr, "at MainMenuScene/Nope"},
                        Case{"GamePlayScene", "Baby", nullptr, "at GamePlayScene/Baby"},
                        Case{"GamePlayScene", "Baby", "Husband", "at GamePlayScene/Baby/Husband"},
                        Case{"MainMenuScene", "Back", "Sub", "at MainMenuScene/Back/Sub"}}) {
    // Asking three times shows that a repeated miss is warned about once, which matters for texts
    // that are read again and again.
    for (int i = 0; i < 3; ++i) {
      std::string text = c.sub ? LocalizationController::Text(c.section, c.key, c.sub) : LocalizationController::Text(c.section, c.key);
      EXPECT_EQ(text, "") << c.warned;
    }
    EXPECT_EQ(WarningsWith(c.warned), 1) << c.warned;
  }
  EXPECT_EQ(LocalizationController::Text("InAppPurchase", "Count"), "3") << "a number is shown as text";
  // The table's text is "{0} of {1}, {0}", so the first argument has to be filled in at both of
  // its places.
  EXPECT_EQ(LocalizationController::Format("GamePlayScene", "Gems", {"12", "5"}), "12 of 5, 12");
}

TEST_F(LocalizationTest, TextComponentsFillTheirWidgetWhenCreated) {
  LocalizationController::SetLanguage("French");
  GameObject* two = GameObject::Create("Two");
  Text* twoText = two->AddComponent<Text>();
  two->SetActive(false);  // created inactive: the values are set before it wakes
  auto* t2 = two->AddComponent<Localization_Text_2Values>();
  t2->value01 = "MainMenuScene";
  t2->value02 = "Back";
  // No frame runs in this test, so waking the object has to be enough to fill the text.
  two->SetActive(true);
  EXPECT_EQ(twoText->text, "Back French");

  GameObject* three = GameObject::Create("Three");
  Text* threeText = three->AddComponent<Text>();
  three->SetActive(false);
  auto* t3 = three->AddComponent<Localization_Text_3Values>();
  t3->value01 = "GamePlayScene";
  t3->value02 = "Baby";
  t3->value03 = "Wife";
  three->SetActive(true);
  EXPECT_EQ(threeText->text, "Wife French");
}

TEST_F(LocalizationTest, SingleTextTranslatePicksTheLanguageThenEnglishThenLeavesTheText) {
  Text* t = Widget("Title");
  t->text = "as authored";
  auto* s = t->gameObject()->AddComponent<SingleTextTranslate>();
  s->translations = {{"English", "Hello"}, {"French", "Bonjour"}};
  // CheckAndUpdateText takes no argument and finds the stored language itself, while UpdateText
  // below is told which one to use.
  PreferenceStore::SetString("Language", "French");
  s->CheckAndUpdateText();
  EXPECT_EQ(t->text, "Bonjour");
  // French is still stored, but the argument counts: Thai has no translation, so the English one
  // is shown.
  s->UpdateText("Thai");
  EXPECT_EQ(t->text, "Hello");
  s->translations = {{"French", "Bonjour"}};
  // The widget still says "Hello" from the step before. It gets its first words back so that an
  // untouched text can be told from a rewritten one.
  t->text = "as authored";
  s->UpdateText("Thai");
  EXPECT_EQ(t->text, "as authored");
}

TEST_F(LocalizationTest, TheMenuFillsItsWidgetsAndReappliesThemAfterAChange) {
  auto* menu = GameObject::Create("Menu")->AddComponent<LocalizationMainMenu>();
  menu->playGame = Widget("Play");
  // The menu is created active, before its widgets exist, so it can fill them only after these
  // assignments. That is why the first check follows a frame.
  menu->back = {Widget("Back1"), Widget("Back2")};
  menu->shop = {Widget("Shop1")};
  menu->battery = Widget("BatteryItem");
  menu->batteryStat = Widget("BatteryStat");
  Text* single = Widget("Single");
  auto* s = single->gameObject()->AddComponent<SingleTextTranslate>();
  s->translations = {{"English", "Hi"}, {"Japanese", "こんにちは"}};
  menu->singleTextTranslates = {s};
  engine::World::Get().Frame(1 / 60.f);
  EXPECT_EQ(Live(menu->playGame).text, "Play English");
  EXPECT_EQ(Live(menu->back[1]).text, "Back English");
  EXPECT_EQ(Live(menu->batteryStat).text, "Battery English") << "the item's and the upgrade's label share a key";

  GameObject::Create("Buttons")->AddComponent<LanguageController>()->SetJapanese();
  EXPECT_EQ(Live(menu->playGame).text, "Play English") << "shown texts stay until the menu re-applies them";
  // Applies the new language to single widgets, to lists and to the SingleTextTranslate components
  // alike, so all three kinds are checked.
  menu->MenuResetLocalization();
  EXPECT_EQ(Live(menu->playGame).text, "Play Japanese");
  EXPECT_EQ(Live(menu->back[0]).text, "Back Japanese");
  EXPECT_EQ(Live(menu->shop[0]).text, "Shop Japanese");
  EXPECT_EQ(Live(menu->battery).text, "Battery Japanese");
  EXPECT_EQ(single->text, "こんにちは");
}

TEST_F(LocalizationTest, TheTutorialScreenReadsItsTextsEachTimeItShows) {
  GameObject* screen = GameObject::Create("Tutorial");
  // Hidden before the component is added, so that its widgets are in place when it first shows.
  screen->SetActive(false);
  auto* tl = screen->AddComponent<TutorialLocalization>();
  tl->moveScreen = Widget("Move");
  tl->walkText = Widget("Walk");
  screen->SetActive(true);
  EXPECT_EQ(Live(tl->moveScreen).text, "Look English");
  screen->SetActive(false);
  // The language changes while the screen is hidden; only a fresh read on the next show can give
  // the Russian text.
  LocalizationController::SetLanguage("Russian");
  screen->SetActive(true);
  EXPECT_EQ(Live(tl->walkText).text, "Walk Russian");
}

TEST_F(LocalizationTest, TheDropDownListsThePackagesLanguagesAndChangesItsLanguage) {
  GameObject* go = GameObject::Create("LanguageList");
  auto* dropdown = go->AddComponent<engine::Dropdown>();
  // A leftover option that the component has to replace: if it were kept, there would be thirteen
  // options and "English" would not come first.
  dropdown->options = {{"stale", {}}};
  auto* ld = go->AddComponent<LanguageDropdown>();
  ld->languageDropdown = dropdown;
  // Set before the first frame, so the dropdown must start on the current language and not on
  // option 0.
  engine::LocalizationTerms::SetCurrentLanguage("Polish");
  engine::World::Get().Frame(1 / 60.f);
  ASSERT_EQ(dropdown->options.size(), 12u);
  EXPECT_EQ(dropdown->options[0].text, "English");
  EXPECT_EQ(dropdown->options[static_cast<size_t>(dropdown->value)].text, "Polish");

  // Goes through the dropdown as a player's choice would, so it also proves that the component
  // listens to it. Option 6 is the seventh, Thai.
  dropdown->SetValue(6);
  EXPECT_EQ(engine::LocalizationTerms::CurrentLanguage(), "Thai");
  EXPECT_FALSE(PreferenceStore::HasKey("Language")) << "the stored language is the tables' own";
  // Valid options run from 0 to 11, so 12 is the first one past the end. It must be reported and
  // leave the language as it was.
  ld->ChangeLanguage(12);
  EXPECT_EQ(engine::LocalizationTerms::CurrentLanguage(), "Thai");
  EXPECT_TRUE(Log::Contains("LanguageDropdown: no option 12"));
}

TEST(DeviceLanguageTest, LocalesAndTheSystemsOrderOfVariables) {
  struct Case { const char* locale; const char* language; };
  // Encoding and modifier are cut off, "in" is read as Indonesian just like "id", and a plain
  // language name passes through. Korean and German come back under their own names: this step
  // only names the device's language, and whether the game starts in it is decided elsewhere.
  for (const Case& c : {Case{"ja_JP.UTF-8", "Japanese"}, Case{"pt-BR", "Portuguese"}, Case{"zh_TW.Big5", "Chinese"},
                        Case{"de_DE@euro", "German"}, Case{"in_ID", "Indonesian"}, Case{"POSIX", "English"},
                        Case{"C.UTF-8", "English"}, Case{"", "English"}, Case{"Thai", "Thai"}, Case{"ko", "Korean"},
                        Case{"tlh_KL", "Unknown"}})
    EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.language) << c.locale;

  struct Env { const char* all; const char* messages; const char* lang; const char* language; };
  std::string saved[3];
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // Keeps "not set" apart from "set but empty", so each variable can be put back exactly as it
  // was.
  bool had[3];
  for (int i = 0; i < 3; ++i)
    if ((had[i] = std::getenv(names[i]) != nullptr)) saved[i] = std::getenv(names[i]);
  DeviceLanguage::UseSystemLocale(true);
  // The first variable that isn't empty wins, in the order LC_ALL, LC_MESSAGES, LANG. With "",
  // "ru_RU" and "th_TH" the answer is Russian; with all three empty it is English.
  for (const Env& e : {Env{"fr_FR", "ru_RU", "th_TH", "French"}, Env{"", "ru_RU", "th_TH", "Russian"},
                       Env{"", "", "th_TH", "Thai"}, Env{"", "", "", "English"}}) {
    const char* values[3] = {e.all, e.messages, e.lang};
    for (int i = 0; i < 3; ++i) ::setenv(names[i], values[i], 1);
    EXPECT_EQ(DeviceLanguage::Current(), e.language);
  }
  DeviceLanguage::UseSystemLocale(false);
  // The last case left all three variables empty, which would read as English, so "Spanish" can
  // only come from the setting.
  DeviceLanguage::SetSetting("es_MX");
  EXPECT_EQ(DeviceLanguage::Current(), "Spanish") << "headless reads the setting, not the system";
  DeviceLanguage::SetSetting("");
  // The environment belongs to the whole process, and this test has no fixture to restore it for
  // the tests that follow.
  for (int i = 0; i < 3; ++i) {
    if (had[i]) ::setenv(names[i], saved[i].c_str(), 1);
    else ::unsetenv(names[i]);
  }
}

}  // namespace
