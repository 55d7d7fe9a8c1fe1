/*
 * Checks how the application opens links and asks to quit, without starting a browser or ending
 * the process. The fixture puts its own opener in place, which records the links it receives and
 * can be told to fail. Opener, quit flag and log are shared by the whole process, so they are
 * reset around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/device/application.h"

using engine::Application;

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::ClearCapture();
    Application::ResetQuit();
    // The opener holds a pointer to this fixture, so TearDown has to take it out again before the
    // fixture is gone.
    Application::SetUrlOpener([this](const std::string& url, std::string& why) {
      opened.push_back(url);
      if (failing) why = "no opener on this desktop";
      return !failing;
    });
  }
  void TearDown() override {
    Application::SetUrlOpener(nullptr);
    Application::ResetQuit();
  }
  std::vector<std::string> opened;
  bool failing = false;
};

TEST_F(ApplicationTest, OnlyWebLinksAreHandedToTheOpener) {
  const std::pair<const char*, bool> links[] = {
      {"https://murkhaven.example/store", true}, {"http://murkhaven.example", true}, {"HTTPS://Example.org/a?b=c", true},
      {"file:///etc/passwd", false},   {"javascript:alert(1)", false}, {"", false},
      {"https://", false},             {"https:///local", false},      {"https://a.example/x y", false},
      {"https://a.example/\n--flag", false}, {"steam://run/1", false},  {"murkhaven.example", false}};
  for (auto [link, web] : links) {
    opened.clear();
    EXPECT_EQ(Application::IsWebLink(link), web) << link;
    EXPECT_EQ(Application::OpenURL(link), web) << link;
    // A refused link must not reach the opener at all; returning false afterwards wouldn't be
    // enough.
    EXPECT_EQ(opened.size(), web ? 1u : 0u) << link;
  }
}

// OpenURL reports success only when the opener does, and the opener's reason must end up in the
// log.
TEST_F(ApplicationTest, AFailedOpenIsReportedNotClaimed) {
  failing = true;
  EXPECT_FALSE(Application::OpenURL("https://murkhaven.example"));
  EXPECT_TRUE(engine::Log::Contains("couldn't be opened: no opener on this desktop"));
  Application::SetUrlOpener(nullptr);  // headless: logged only
  EXPECT_FALSE(Application::OpenURL("https://murkhaven.example"));
  EXPECT_TRUE(engine::Log::Contains("open link https://murkhaven.example"));
}

TEST_F(ApplicationTest, QuitIsAskedOnceAndTheVersionComesFromTheBuild) {
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  int lines = 0;
  // Adds one for each log line with exactly this text, so the second Quit must not log again.
  for (const auto& e : engine::Log::Captured()) lines += e.text == "Application: quit";
  EXPECT_EQ(lines, 1);
  std::string v = Application::Version();
  EXPECT_FALSE(v.empty());
  EXPECT_NE(v.find('.'), std::string::npos);
}

}  // namespace
