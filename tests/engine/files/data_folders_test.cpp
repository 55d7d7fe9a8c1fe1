/*
 * Checks how the user data and content folders are chosen: an explicit option first, then an
 * environment variable, then a default. The environment and the options belong to the whole
 * process, so the fixture saves four variables before a test and afterwards restores them and
 * clears both options. Tests unset or redirect the variables they depend on, so the machine's own
 * settings cannot decide the result.
 */
#include "engine/files/data_folders.h"
#include "tests/source_content.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "tests/engine/files/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Puts the environment and the folder choices back as they were.
class DataFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"MURKHAVEN_DATA", "MURKHAVEN_CONTENT", "XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // Copied into a string because a later setenv may invalidate the pointer from getenv.
      // nullopt records a variable that was not set, which TearDown must unset and not set to an
      // empty value.
      m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : m_saved) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    DataFolders::SetUserDataFolder({});
    DataFolders::SetContentFolder({});
  }
  static void Set(const char* name, const fs::path& value) { setenv(name, value.c_str(), 1); }

  test::TempFolder m_temp;
  std::map<std::string, std::optional<std::string>> m_saved;
};

TEST_F(DataFoldersTest, UserDataFolderOptionBeatsEnvironmentBeatsDefault) {
  // UserDataFolder creates the folder it returns, so HOME is moved into the temporary folder to
  // keep the real home untouched.
  Set("HOME", m_temp / "home");
  unsetenv("XDG_DATA_HOME");
  unsetenv("MURKHAVEN_DATA");
  EXPECT_EQ(DataFolders::UserDataFolder(), m_temp / "home/.local/share/murkhaven");

  // From here each step adds a stronger source while the weaker ones stay set, so a changed answer
  // proves the order.
  Set("XDG_DATA_HOME", m_temp / "xdg");
  EXPECT_EQ(DataFolders::UserDataFolder(), m_temp / "xdg/murkhaven");

  Set("MURKHAVEN_DATA", m_temp / "env");
  EXPECT_EQ(DataFolders::UserDataFolder(), m_temp / "env");

  DataFolders::SetUserDataFolder(m_temp / "option");
  EXPECT_EQ(DataFolders::UserDataFolder(), m_temp / "option");
  EXPECT_EQ(DataFolders::PersistentDataPath(), m_temp / "option");

  // An empty path withdraws the option, and the environment variable set above counts again.
  DataFolders::SetUserDataFolder({});
  EXPECT_EQ(DataFolders::UserDataFolder(), m_temp / "env");
}

TEST_F(DataFoldersTest, EmptyOrRelativeXdgIsIgnored) {
  Set("HOME", m_temp / "home");
  unsetenv("MURKHAVEN_DATA");
  // Both values have to fall through to the default under HOME, just as if the variable were not
  // set.
  for (const char* xdg : {"", "relative/data"}) {
    setenv("XDG_DATA_HOME", xdg, 1);
    EXPECT_EQ(DataFolders::UserDataFolder(), m_temp / "home/.local/share/murkhaven") << "XDG_DATA_HOME=" << xdg;
  }
}

TEST_F(DataFoldersTest, UserDataFolderIsCreatedWithItsParents) {
  fs::path folder = m_temp / "a/b/c";
  DataFolders::SetUserDataFolder(folder);
  EXPECT_FALSE(fs::exists(folder));
  // Called for its side effect: choosing the folder creates nothing, asking for it does.
  DataFolders::UserDataFolder();
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DataFoldersTest, RelativeOptionIsFixedAgainstTheCurrentFolder) {
  fs::path before = fs::current_path();
  fs::current_path(m_temp.Path());
  DataFolders::SetUserDataFolder("saves");
  // Moving back before asking shows that "saves" was made absolute when it was set. Resolved only
  // now, it would land in the previous working folder.
  fs::current_path(before);
  EXPECT_EQ(DataFolders::UserDataFolder(), m_temp / "saves");
}

TEST_F(DataFoldersTest, ContentFolderOptionBeatsEnvironmentBeatsBuildTree) {
  unsetenv("MURKHAVEN_CONTENT");
  EXPECT_EQ(DataFolders::ContentFolder(), fs::path(murk::testing::SourceContent()));
  Set("MURKHAVEN_CONTENT", m_temp / "env");
  EXPECT_EQ(DataFolders::ContentFolder(), m_temp / "env");
  DataFolders::SetContentFolder(m_temp / "option");
  EXPECT_EQ(DataFolders::ContentFolder(), m_temp / "option");
}

}  // namespace
}  // namespace engine
