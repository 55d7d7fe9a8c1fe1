// The game killed at random moments while it saves both stores, over and over: each file must
// always hold one whole save, the last finished or the one under way, and a start must clear
// what the killed saves left behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <random>

#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "tests/engine/store/store_test_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Long enough that a save takes a while to write, and tied to its generation so a mix shows.
std::string TextOf(int generation) { return std::string(4000, static_cast<char>('a' + generation % 26)) + std::to_string(generation); }

// The child: saves generation after generation until it is killed, telling the parent of each one
// that finished (both stores written).
[[noreturn]] void SaveForever(const fs::path& folder, int ackFd) {
  StoreReset(folder);
  for (int g = PreferenceStore::GetInt("Generation") + 1;; ++g) {
    PreferenceStore::SetInt("Generation", g);
    PreferenceStore::SetString("Text", TextOf(g));
    PreferenceStore::Save();
    CloudSaveStore::Set("Gold", g);
    CloudSaveStore::Set("Gems", g % 1000);
    CloudSaveStore::Save();
    if (::write(ackFd, &g, sizeof g) != sizeof g) ::_exit(3);
  }
}

class PowerLossTest : public test::StoreTest {
 protected:
  std::vector<std::string> Matching(const char* mark) const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(m_temp.Path()))
      if (e.path().filename().string().find(mark) != std::string::npos) found.push_back(e.path().filename().string());
    return found;
  }
};

TEST_F(PowerLossTest, EveryFileIsTheOldSaveOrTheNewAfterAKill) {
  constexpr int kKills = 200;
  std::mt19937 random(12);
  std::uniform_int_distribution<int> delay(0, 12000);  // microseconds: a save pair takes a few thousand
  int prefsSeen = 0, cloudSeen = 0, finished = 0, midSave = 0;  // generations on disk after each kill
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForever(m_temp.Path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;
    int g, acked = 0;
    while (::read(pipeFds[0], &g, sizeof g) == sizeof g) acked = g;
    ::close(pipeFds[0]);
    finished += acked > 0 ? acked - prefsSeen : 0;
    midSave += !Matching(".tmp-").empty();

    // This child went on from the preferences on disk; each file now holds what it held before
    // or one of the child's saves, no later than the one under way when it was killed.
    const int first = prefsSeen + 1, newest = acked > 0 ? acked + 1 : first;
    auto check = [&](const char* file, int seen, auto generationOf) {
      if (!fs::exists(m_temp / file)) {
        EXPECT_EQ(seen, 0) << file << " vanished";
        EXPECT_EQ(acked, 0) << file << " missing after a finished save";
        return seen;
      }
      // Read as bytes, not through the stores: a store would set a damaged file aside quietly.
      json j = json::parse(test::ReadRaw(m_temp / file));
      int now = generationOf(j);
      EXPECT_TRUE(now == seen || (now >= first && now <= newest)) << file << ": " << now << " after " << seen;
      if (acked > 0) {
        EXPECT_GE(now, acked) << file << " lost a finished save";
      }
      return now;
    };
    prefsSeen = check("prefs.json", prefsSeen, [](const json& j) {
      int generation = j.at("Generation").at("value").get<int>();
      EXPECT_EQ(j.at("Text").at("value"), TextOf(generation)) << "a mix of two saves";
      return generation;
    });
    cloudSeen = check("cloud.json", cloudSeen, [](const json& j) {
      int generation = j.at("Gold").get<int>();
      EXPECT_EQ(j.at("Gems"), generation % 1000) << "a mix of two saves";
      return generation;
    });
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(finished, 0) << "no save ever finished";
  EXPECT_TRUE(Matching(".damaged-").empty()) << "a kill damaged a file";
  // The next start removes what the killed saves left.
  StoreReset(m_temp.Path());
  EXPECT_TRUE(Matching(".tmp-").empty());
  EXPECT_EQ(PreferenceStore::GetString("Text"), TextOf(PreferenceStore::GetInt("Generation")));
  std::cout << "power loss: " << kKills << " kills, " << midSave << " of them left a save unfinished, "
            << finished << " saves finished\n";
}

}  // namespace
}  // namespace engine
