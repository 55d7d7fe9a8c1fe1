/*
 * Checks the JSON wrapper: parsing gives a value or an error that starts with source, line and
 * column, and dumping copes with text that is not valid UTF-8. Errors go into the caller's string
 * if one is passed and to the log otherwise. Nesting is limited to 64 levels.
 */
#include "engine/files/json.h"

#include "engine/base/log.h"
#include "tests/engine/files/temp_folder.h"

namespace engine {
namespace {

TEST(ParseJsonTest, GoodTextParses) {
  // A marker text: success must leave the caller's string alone, not clear it.
  std::string error = "untouched";
  auto json = ParseJson(R"({"a": [1, 2.5, "ü"], "b": null})", "good.json", &error);
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ((*json)["a"][2], "ü");
  EXPECT_EQ(error, "untouched");
}

TEST(ParseJsonTest, ErrorsNameTheSourceLineAndColumn) {
  // Lines and columns count from 1. A text that ends too early is reported just past its last
  // character, so `{` gives column 2. In the Cyrillic case x is the 10th character but the 14th
  // byte.
  struct Case { const char* text; const char* where; } cases[] = {
      {"", "a.json:1:1:"},
      {"{", "a.json:1:2:"},
      {"{\"a\": 1,\n \"b\": ]}", "a.json:2:7:"},
      {"{\n\n   \"a\" 1}", "a.json:3:8:"},
      {"{\"ключ\": x}", "a.json:1:10:"},  // columns count characters
      {"[1, 2] 3", "a.json:1:8:"},
      {"\"\xff\"", "a.json:1:2:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_EQ(ParseJson(c.text, "a.json", &error), std::nullopt);
    // rfind with position 0 matches only at the start, so this is a starts-with check.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "the library's prefix is dropped: " << error;
    EXPECT_GT(error.size(), std::string(c.where).size() + 3) << "a reason follows";
  }
}

// Copying, printing and freeing a value recurse into it: depth is refused before any of that.
TEST(ParseJsonTest, NestingDeeperThanTheLimitIsRefusedWithItsPlace) {
  auto nested = [](int depth, char open, char close) { return std::string(depth, open) + std::string(depth, close); };
  EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth, '[', ']'), "a.json").has_value());
  EXPECT_TRUE(ParseJson("[\"" + nested(500, '[', ']') + "\"]", "a.json").has_value()) << "brackets in text do not count";
  EXPECT_TRUE(ParseJson("[\"\\\"" + nested(500, '{', '}') + "\"]", "a.json").has_value()) << "nor after an escaped quote";
  struct Case { std::string text; const char* where; } cases[] = {
      {nested(kMaxJsonDepth + 1, '[', ']'), "a.json:1:65: nested deeper than 64 levels"},
      {"{\"a\":\n" + nested(100000, '[', ']') + "}", "a.json:2:64: nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ParseJson(c.text, "a.json", &error), std::nullopt);
    EXPECT_EQ(error, c.where);
  }
  // Builds 200 nested objects with a key at each level, to show that braces count as brackets do
  // and that strings between them do not reset the depth.
  std::string objects;
  for (int i = 0; i < 200; ++i) objects += "{\"a\":";
  objects += "1" + std::string(200, '}');
  EXPECT_EQ(ParseJson(objects, "a.json"), std::nullopt);
}

TEST(ParseJsonTest, WithoutAnErrorStringTheErrorIsLogged) {
  Log::ClearCapture();
  EXPECT_EQ(ParseJson("{oops}", "scenes/x.json"), std::nullopt);
  ASSERT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains("scenes/x.json:1:2:"));
}

TEST(DumpJsonTest, InvalidUtf8IsReplacedNotThrown) {
  // By default the library's dump throws on a byte such as 0xFF, which cannot occur in UTF-8.
  nlohmann::json json = {{"name", std::string("bad \xff byte")}};
  std::string text = DumpJson(json);
  auto back = ParseJson(text, "dump");
  ASSERT_TRUE(back.has_value());
  // EF BF BD is U+FFFD, the replacement character. Parsing the dump again also proves it valid,
  // since ParseJson refuses raw invalid bytes.
  EXPECT_EQ((*back)["name"], "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace engine
