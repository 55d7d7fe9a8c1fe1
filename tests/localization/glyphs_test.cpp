// Every character of every table is drawn by a font that has its glyph: no missing-glyph boxes in
// any of the twelve languages (Japanese, Chinese and Thai included).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/draw/font_set.h"
#include "engine/ui/draw/text_scripts.h"
#include "localization/localization_controller.h"
#include "tests/source_content.h"

namespace {

// Collects the distinct characters of each language's game table and term table and asks the one
// shared FontSet whether the face it picks for each has a glyph. Texts gathers the string values
// depth first, and the test decodes them into one set per language, so a character is looked up
// once per language.
void Texts(const nlohmann::json& j, std::vector<std::string>& out) {
  for (auto& [k, v] : j.items()) {
    if (v.is_object()) Texts(v, out);
    else if (v.is_string()) out.push_back(v.get<std::string>());
  }
}

TEST(TableGlyphsTest, EveryCharacterOfEveryTableHasAGlyphInTheFontThatDrawsIt) {
  engine::FontSet fonts;
  ASSERT_TRUE(fonts.ok()) << fonts.problem();
  int characters = 0;
  for (const std::string& language : LocalizationController::Languages()) {
    // Set on every pass, because the FontSet is shared and the choice made for Chinese would
    // otherwise carry over to the next language.
    fonts.SetChineseHan(language == "Chinese");
    std::set<char32_t> seen;
    for (const char* folder : {"Localizations", "terms"}) {
      std::ifstream in(std::filesystem::path(murk::testing::SourceContent()) / folder / (language + ".json"));
      std::stringstream ss;
      ss << in.rdbuf();
      std::vector<std::string> texts;
      Texts(nlohmann::json::parse(ss.str()), texts);
      for (const std::string& t : texts)
        for (char32_t c : engine::DecodeUtf8(t)) seen.insert(c);
    }
    for (char32_t c : seen) {
      if (c == U' ' || c == U'\n') continue;
      ++characters;
      int face = fonts.FaceFor(c, -1, "", false);
      // Stops the test here, since a negative face must not reach Provides or FilePath.
      ASSERT_GE(face, 0) << language;
      EXPECT_TRUE(fonts.Provides(face, c)) << language << ": U+" << std::hex << static_cast<uint32_t>(c)
                                           << " is missing from " << fonts.FilePath(face);
    }
  }
  EXPECT_GT(characters, 1000);
}

}  // namespace
