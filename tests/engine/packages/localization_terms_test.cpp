/*
 * Checks the translation tables and the lookup that reads them. The first test walks the game's
 * own JSON files and compares each language with English. The others run on two small tables
 * written by the fixture, where French lacks one term, and follow a lookup from the current
 * language back to English and then to no result. The current language is static state shared
 * between tests, so the fixture resets it before and after each one.
 */
#include "engine/packages/localization_terms.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "tests/engine/scene/content_fixture.h"

namespace engine {
namespace {

// The game's own term tables: every language has every English term, each a real text.
TEST(LocalizationTermTables, EveryLanguageHasEveryTerm) {
  auto english = ContentFiles::ReadJson("terms/English.json");
  ASSERT_TRUE(english && english->is_object());
  // A lower bound on the count, since an empty English table would leave the term comparisons
  // below with little to check.
  EXPECT_GE(english->size(), 20u);
  ASSERT_EQ(LocalizationTerms::Languages().size(), 12u);
  for (const std::string& language : LocalizationTerms::Languages()) {
    auto table = ContentFiles::ReadJson("terms/" + language + ".json");
    ASSERT_TRUE(table && table->is_object()) << language;
    std::set<std::string> missing, extra;
    for (auto& [term, _] : english->items())
      if (!table->contains(term)) missing.insert(term);
    for (auto& [term, text] : table->items()) {
      if (!english->contains(term)) extra.insert(term);
      // Stops here on a non-string, because get<std::string>() below would throw.
      ASSERT_TRUE(text.is_string()) << language << " " << term;
      EXPECT_FALSE(text.get<std::string>().empty()) << language << " " << term;
      // A language other than English that repeats the English text is an untranslated copy.
      if (language != "English" && english->contains(term)) {
        EXPECT_NE(text.get<std::string>(), (*english)[term].get<std::string>()) << language << " " << term;
      }
    }
    // The message is built only on failure, so missing.begin() is dereferenced only when the set
    // holds a term.
    EXPECT_TRUE(missing.empty()) << language << " lacks " << missing.size() << " terms, e.g. " << *missing.begin();
    EXPECT_TRUE(extra.empty()) << language << " has terms English lacks";
  }
  // The tip volumes and the loading screen rely on these by name.
  for (const char* term : {"Hole", "Rope", "Level0Entry", "FlashLight", "Level1Entry", "Level2", "Level2Chase",
                           "Level2PostChase", "Level2Back", "LastLevel", "Message1", "Message10"})
    EXPECT_TRUE(english->contains(term)) << term;
}

class LocalizationTermsTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // Puts the language back to the default, English, whatever an earlier test chose.
    LocalizationTerms::Reset();
    Write("terms/English.json", R"({"Door": "The door is locked.", "Only": "English only"})");
    Write("terms/French.json", R"({"Door": "La porte est verrouillée."})");
  }
  void TearDown() override {
    LocalizationTerms::Reset();
    ContentFixture::TearDown();
  }
};

TEST_F(LocalizationTermsTest, TranslatesIntoTheCurrentLanguageWithEnglishBehind) {
  EXPECT_EQ(LocalizationTerms::CurrentLanguage(), "English");
  EXPECT_EQ(LocalizationTerms::Translate("Door"), "The door is locked.");
  ASSERT_TRUE(LocalizationTerms::SetCurrentLanguage("French"));
  EXPECT_EQ(LocalizationTerms::Translate("Door"), "La porte est verrouillée.");
  EXPECT_EQ(LocalizationTerms::Translate("Only"), "English only");
  EXPECT_TRUE(Log::Contains("term 'Only' has no French text"));
  // A term that English lacks too gives no value rather than an empty text, and logs a different
  // message.
  EXPECT_EQ(LocalizationTerms::Translate("Nothing"), std::nullopt);
  EXPECT_TRUE(Log::Contains("no term 'Nothing'"));
  // A language with no table at all still shows English.
  ASSERT_TRUE(LocalizationTerms::SetCurrentLanguage("Czech"));
  EXPECT_EQ(LocalizationTerms::Translate("Door"), "The door is locked.");
  EXPECT_TRUE(LocalizationTerms::HasTerm("Only"));
  EXPECT_FALSE(LocalizationTerms::HasTerm("Nothing"));
}

TEST_F(LocalizationTermsTest, OnlyTheTwelveLanguagesAreTaken) {
  // Accepted even for languages that have no table here: the list of names decides, not the files.
  for (const std::string& language : LocalizationTerms::Languages()) EXPECT_TRUE(LocalizationTerms::SetCurrentLanguage(language));
  ASSERT_TRUE(LocalizationTerms::SetCurrentLanguage("French"));
  // The name becomes part of a file path: nothing else may pass.
  for (const char* bad : {"", "french", "Klingon", "../French", "terms/French", "French.json", "/etc/passwd", "English "}) {
    EXPECT_FALSE(LocalizationTerms::SetCurrentLanguage(bad)) << bad;
    // A refused name must leave the previous choice in place. The match is exact, so a lower-case
    // first letter or a trailing space is refused.
    EXPECT_EQ(LocalizationTerms::CurrentLanguage(), "French") << bad;
  }
  EXPECT_EQ(LocalizationTerms::Translate("Door"), "La porte est verrouillée.");
}

}  // namespace
}  // namespace engine
