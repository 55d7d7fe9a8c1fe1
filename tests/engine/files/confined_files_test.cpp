/*
 * Checks that reads, writes, deletes and listings by relative path stay inside two root folders,
 * even where `..`, absolute paths or symbolic links lead out. SetUp points DataFolders at a fresh
 * tree before a test calls ContentFiles or PersistentFiles, and TearDown clears that choice, which
 * outlives the fixture. Outcomes are judged three ways: by the returned value, by the errors
 * captured in Log, and by raw looks at the disk that do not go through the tested classes. A
 * missing file is an error for content but quiet for persistent data.
 */
#include "engine/files/confined_files.h"

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "tests/engine/files/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// content/ and data/ in a fresh folder, with a secret beside them that must stay out of reach.
class ConfinedFilesTest : public ::testing::Test {
 protected:
  // The data folder is only chosen here, not created, so tests that need it on disk beforehand
  // make it themselves.
  void SetUp() override {
    DataFolders::SetContentFolder(m_temp / "content");
    DataFolders::SetUserDataFolder(m_temp / "data");
    test::WriteRaw(m_temp / "content/scenes/a b.json", R"({"scene": "A B"})");
    test::WriteRaw(m_temp / "content/scenes/level.json", "{}");
    test::WriteRaw(m_temp / "content/scenes/notes.txt", "notes");
    test::WriteRaw(m_temp / "content/scenes/old.json.bak", "old");
    // A folder whose name ends in .json: List must not take it for a file.
    fs::create_directories(m_temp / "content/scenes/sub.json");
    test::WriteRaw(m_temp / "secret.txt", "secret");
    // Shares the content folder's name as a prefix: a string comparison would let it in.
    test::WriteRaw(m_temp / "content2/secret.txt", "secret");
    fs::create_directory_symlink(m_temp / "content2", m_temp / "content/twin");
    // The link has a matching name and extension, so only following it to its target shows that it
    // leaves the content folder.
    fs::create_symlink(m_temp / "secret.txt", m_temp / "content/scenes/leak.json");
    fs::create_symlink(m_temp / "content/scenes/level.json", m_temp / "content/alias.json");
    // Comes last so that messages from the setup cannot count towards a test's errors.
    Log::ClearCapture();
  }
  void TearDown() override {
    DataFolders::SetContentFolder({});
    DataFolders::SetUserDataFolder({});
  }

  test::TempFolder m_temp;
};

TEST_F(ConfinedFilesTest, PathsLeadingOutsideAreRefusedAndLogged) {
  // The absolute path matters because joining it to a root with `/` would discard the root. The
  // last entry resolves to content/level.json, which stays inside but does not exist, so it too
  // gives no text and one error.
  const char* refused[] = {"../secret.txt", "/etc/passwd", "a/../../secret.txt", "scenes/../../secret.txt",
                           "scenes/leak.json", "twin/secret.txt", "", "scenes/../level.json"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    Log::ClearCapture();
    EXPECT_EQ(ContentFiles::ReadText(path), std::nullopt);
    // An ASSERT, since the next check calls back() on the captured entries and needs at least one.
    ASSERT_EQ(Log::Count(LogLevel::Error), 1);
    // The quotes are part of the search: a bare empty path would be found in any text, while `""`
    // has to be really there.
    EXPECT_NE(Log::Captured().back().text.find(Format("\"{}\"", path)), std::string::npos)
        << "the error names the path: " << Log::Captured().back().text;
    EXPECT_FALSE(ContentFiles::Exists(path));
  }
}

TEST_F(ConfinedFilesTest, PathsInsideAreRead) {
  struct Case { const char* path; const char* text; } cases[] = {
      {"scenes/a b.json", R"({"scene": "A B"})"},
      {"./scenes/level.json", "{}"},
      {"alias.json", "{}"},  // a link that stays inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Compares the optional itself, so a refused read shows up as a mismatch instead of
    // dereferencing nothing.
    EXPECT_EQ(ContentFiles::ReadText(c.path), c.text);
    EXPECT_TRUE(ContentFiles::Exists(c.path));
  }
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(ConfinedFilesTest, MissingOrFolderIsAnErrorForContent) {
  for (const char* path : {"scenes/none.json", "scenes"}) {
    Log::ClearCapture();
    EXPECT_EQ(ContentFiles::ReadText(path), std::nullopt) << path;
    EXPECT_TRUE(Log::Contains(path)) << path;
    EXPECT_FALSE(ContentFiles::Exists(path)) << path;
  }
}

// A scene of this size would take minutes and gigabytes to build; no real file comes near it.
TEST_F(ConfinedFilesTest, FilesAboveSixteenMegabytesAreRefusedUnread) {
  // 16 << 20 is 16777216, so this file is one byte over the limit, the smallest size that has to
  // be refused.
  test::WriteRaw(m_temp / "content/scenes/huge.json", std::string((16 << 20) + 1, ' '));
  test::WriteRaw(m_temp / "data/huge_Interactable.json", std::string((16 << 20) + 1, ' '));
  EXPECT_EQ(ContentFiles::ReadText("scenes/huge.json"), std::nullopt);
  EXPECT_EQ(PersistentFiles::ReadText("huge_Interactable.json"), std::nullopt);
  // One error from each class. PersistentFiles stays quiet about a missing file, but not about one
  // that is too large.
  EXPECT_EQ(Log::Count(LogLevel::Error), 2);
  EXPECT_TRUE(Log::Contains("\"scenes/huge.json\": larger than 16777216 bytes"));
}

TEST_F(ConfinedFilesTest, ReadJsonReportsTheFileAndPlace) {
  // The second line is two spaces, `"a"` in columns 3 to 5, the colon in 6, a space in 7 and the
  // unexpected comma in 8, hence 2:8.
  test::WriteRaw(m_temp / "content/scenes/bad.json", "{\n  \"a\": ,\n}");
  EXPECT_EQ(ContentFiles::ReadJson("scenes/bad.json"), std::nullopt);
  EXPECT_TRUE(Log::Contains("scenes/bad.json:2:8")) << Log::Captured().back().text;
  EXPECT_EQ(ContentFiles::ReadJson("scenes/a b.json"), nlohmann::json({{"scene", "A B"}}));
}

TEST_F(ConfinedFilesTest, ListGivesSortedFilesWithTheExtensionOnlyInsideTheFolder) {
  // Left out are sub.json (a folder), old.json.bak (its extension is .bak) and leak.json (its
  // target is outside). Names are relative to the content folder, so they can be passed straight
  // to ReadText.
  std::vector<std::string> expected = {"scenes/a b.json", "scenes/level.json"};
  EXPECT_EQ(ContentFiles::List("scenes", "json"), expected);
  // A trailing slash on the folder or a leading dot on the extension changes nothing, not even the
  // form of the returned names.
  EXPECT_EQ(ContentFiles::List("scenes/", ".json"), expected);
  EXPECT_EQ(ContentFiles::List("scenes", "txt"), std::vector<std::string>{"scenes/notes.txt"});
  // Only alias.json lies directly in the root; the scenes below it are not listed, so List does
  // not descend into subfolders.
  EXPECT_EQ(ContentFiles::List("", "json"), std::vector<std::string>{"alias.json"});
  // Both folders do hold a secret.txt, so an empty result means the folder was refused and not
  // that nothing matched.
  EXPECT_TRUE(ContentFiles::List("..", "txt").empty());
  EXPECT_TRUE(ContentFiles::List("twin", "txt").empty());
}

TEST_F(ConfinedFilesTest, PersistentFilesWithSpacesRoundTrip) {
  for (const char* name : {"_Inventory.json", "Level 1_Interactable.json", "slots/Level 2_Interactable.json"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PersistentFiles::Exists(name));
    EXPECT_EQ(PersistentFiles::ReadText(name), std::nullopt);
    // Nothing has created data/ or slots/ yet, so WriteText has to make the missing parent
    // folders.
    ASSERT_TRUE(PersistentFiles::WriteText(name, "[1, 2]"));
    EXPECT_EQ(test::ReadRaw(m_temp / "data" / name), "[1, 2]");
    EXPECT_TRUE(PersistentFiles::Exists(name));
    EXPECT_EQ(PersistentFiles::ReadText(name), "[1, 2]");
    EXPECT_TRUE(PersistentFiles::Delete(name));
    EXPECT_FALSE(fs::exists(m_temp / "data" / name));
    // The second Delete finds nothing and returns false, without logging an error.
    EXPECT_FALSE(PersistentFiles::Delete(name));
  }
  EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "a missing save file is normal";
}

TEST_F(ConfinedFilesTest, PersistentFilesStayInTheDataFolder) {
  fs::create_directories(m_temp / "data");
  fs::create_symlink(m_temp / "secret.txt", m_temp / "data/leak.json");
  // Lies in the test's own folder but outside data/, so a write that got through would be found
  // below and cleaned up with the rest.
  std::string absolute = (m_temp / "absolute.json").string();
  for (const std::string& name : {std::string("../escape.json"), absolute, std::string("leak.json")}) {
    SCOPED_TRACE(name);
    Log::ClearCapture();
    EXPECT_FALSE(PersistentFiles::WriteText(name, "x"));
    EXPECT_EQ(PersistentFiles::ReadText(name), std::nullopt);
    EXPECT_FALSE(PersistentFiles::Delete(name));
    // Three calls were refused, and each has to log at least once. More is allowed.
    EXPECT_GE(Log::Count(LogLevel::Error), 3);
  }
  EXPECT_FALSE(fs::exists(m_temp / "escape.json"));
  EXPECT_FALSE(fs::exists(absolute));
  EXPECT_EQ(test::ReadRaw(m_temp / "secret.txt"), "secret");
}

TEST_F(ConfinedFilesTest, DeletingALinkRemovesTheLinkNotItsTarget) {
  test::WriteRaw(m_temp / "data/real.json", "real");
  fs::create_symlink(m_temp / "data/real.json", m_temp / "data/link.json");
  EXPECT_TRUE(PersistentFiles::Delete("link.json"));
  // symlink_status looks at the link itself. A plain exists() follows it, and would also report
  // false for a link left behind after its target was deleted.
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_temp / "data/link.json")));
  EXPECT_EQ(test::ReadRaw(m_temp / "data/real.json"), "real");
}

}  // namespace
}  // namespace engine
