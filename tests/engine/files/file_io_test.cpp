/*
 * Checks the file primitives on a real disk: writing a file as a whole or not at all, reading one
 * within a size limit, and clearing temporaries that interrupted saves left behind. The write
 * tests compare the target's raw bytes and also list its folder, since a forgotten temporary would
 * show only there. Failures are provoked with real conditions such as a missing parent, a named
 * pipe or a file size limit.
 */
#include "engine/files/file_io.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/base/log.h"
#include "tests/engine/files/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearCapture(); }

  // Everything in the folder, so a leftover temporary file shows.
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempFolder m_temp;
};

TEST_F(FileIoTest, AtomicWriteCreatesAndReplaces) {
  fs::path file = m_temp / "save.json";
  ASSERT_TRUE(AtomicWrite(file, "first"));
  EXPECT_EQ(test::ReadRaw(file), "first");
  // The explicit length of 7 keeps the zero byte and what follows it; built from the literal
  // alone, the string would end after "sec".
  ASSERT_TRUE(AtomicWrite(file, std::string("sec\0ond", 7)));
  EXPECT_EQ(test::ReadRaw(file), std::string("sec\0ond", 7));
  // Empty contents are a valid save and must leave an empty file, not the previous bytes.
  ASSERT_TRUE(AtomicWrite(file, ""));
  EXPECT_EQ(test::ReadRaw(file), "");
  EXPECT_EQ(Entries(m_temp.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(FileIoTest, AtomicWriteFailsCleanlyWhereNothingCanBeWritten) {
  test::WriteRaw(m_temp / "plain", "a file, not a folder");
  fs::create_directories(m_temp / "folder/inside");
  // A missing parent is an error here: AtomicWrite does not create folders, as the listing at the
  // end confirms.
  struct Case { const char* name; fs::path target; } cases[] = {
      {"parent is a regular file", m_temp / "plain/save.json"},
      {"parent is missing", m_temp / "missing/save.json"},
      {"target is a folder", m_temp / "folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearCapture();
    EXPECT_FALSE(AtomicWrite(c.target, "new"));
    EXPECT_TRUE(Log::Contains(c.target.string())) << "the error names the file";
  }
  EXPECT_EQ(test::ReadRaw(m_temp / "plain"), "a file, not a folder");
  EXPECT_TRUE(fs::is_directory(m_temp / "folder/inside"));
  EXPECT_EQ(Entries(m_temp.Path()), (std::vector<std::string>{"folder", "plain"}));
}

// A write that fails half-way (file size limit; root is bound by it too) must not touch the old file.
TEST_F(FileIoTest, AtomicWriteFailingMidwayKeepsTheOldFile) {
  fs::path file = m_temp / "cloud.json";
  ASSERT_TRUE(AtomicWrite(file, "old contents"));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an ordinary error.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be set again below.
  // 100000 bytes cannot fit in 4096, so the write breaks off.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = AtomicWrite(file, std::string(100000, 'x'));
  // Limit and handler are restored before anything is checked, because the limit also binds
  // whatever else this process writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(test::ReadRaw(file), "old contents");
  EXPECT_EQ(Entries(m_temp.Path()), std::vector<std::string>{"cloud.json"}) << "no temporary file is left";
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(FileIoTest, ReadWholeFileRefusesWhatIsNotAFile) {
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
  // careless read would hang the test.
  ASSERT_EQ(mkfifo((m_temp / "pipe").c_str(), 0600), 0);
  fs::create_directory(m_temp / "folder");
  for (const char* name : {"missing", "folder", "pipe"}) {
    std::string error;
    EXPECT_EQ(ReadWholeFile(m_temp / name, &error), std::nullopt) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  std::string bytes = "line 1\nline 2\n\xff\x00 binary";
  test::WriteRaw(m_temp / "file", bytes);
  EXPECT_EQ(ReadWholeFile(m_temp / "file", nullptr), bytes);
}

TEST_F(FileIoTest, ReadWholeFileRefusesAFileAboveTheLimit) {
  test::WriteRaw(m_temp / "file", std::string(1001, 'x'));
  std::string error;
  // The limit is inclusive: 1001 bytes are refused at 1000 and accepted at 1001.
  EXPECT_EQ(ReadWholeFile(m_temp / "file", &error, 1000), std::nullopt);
  EXPECT_EQ(error, "larger than 1000 bytes");
  EXPECT_EQ(ReadWholeFile(m_temp / "file", &error, 1001)->size(), 1001u);
}

TEST_F(FileIoTest, StaleTemporariesOfInterruptedSavesAreRemoved) {
  // No process can have an id this large (the kernel's limit is far lower).
  const std::string dead = "999999999", alive = std::to_string(::getppid());
  // Near misses of the pattern dot, file name, `.tmp-`, process id, dash, counter. They lack the
  // leading dot, a numeric id, the counter or the id, and so must be kept.
  const char* kept[] = {"prefs.json", "cloud.json", ".hidden", "notes.tmp-1-2", ".prefs.json.tmp-x-1",
                        ".prefs.json.tmp-1-", ".prefs.json.tmp--1"};
  for (const char* name : kept) test::WriteRaw(m_temp / name, "keep");
  // The parent of the test process is running, so its temporary may still be in use and has to
  // stay.
  test::WriteRaw(m_temp / (".prefs.json.tmp-" + alive + "-0"), "another copy of the game is writing this");
  test::WriteRaw(m_temp / (".prefs.json.tmp-" + dead + "-0"), "{\"half");
  test::WriteRaw(m_temp / (".cloud.json.tmp-" + dead + "-17"), "");
  test::WriteRaw(m_temp / (".Level 1_Interactable.json.tmp-" + dead + "-3"), "");
  fs::create_directory(m_temp / (".folder.tmp-" + dead + "-1"));

  // The three files of the dead process go: counters 0, 17 and 3. The folder with a matching name
  // stays, since only files are removed.
  EXPECT_EQ(RemoveStaleTemporaries(m_temp.Path()), 3);
  std::vector<std::string> want(std::begin(kept), std::end(kept));
  want.push_back(".prefs.json.tmp-" + alive + "-0");
  want.push_back(".folder.tmp-" + dead + "-1");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Entries(m_temp.Path()), want);
}

}  // namespace
}  // namespace engine
