// A long headless play of "Level 1" with 40 monsters: the player walks, turns, runs and crouches
// through the level, is caught now and then and revived. Reports, at every report interval of
// game time, the memory in use and its peak, the log's warnings and errors, and frame times.
// Not a test: run it by hand, `make soak` or build/soak_level1 --minutes 60.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/new_enemy_ai.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"
#include "play/game_controll.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1 / 60.f;
// PlaceMonsters adds hunters until there are 30 and fills the rest up to 40 with stalkers. In a
// level that starts with 4 hunters and 2 others, 34 are added: 26 hunters, then 8 stalkers.
constexpr int kMonsters = 40, kHunters = 30;
const char* kStalker = "templates/enemies/stalker.json";
const std::vector<std::string> kHunterKinds = {"templates/enemies/partygoer.json", "templates/enemies/hound.json",
                                               "templates/enemies/duller.json", "templates/enemies/skinstealer.json"};

// A line of /proc/self/status in KB: VmRSS is the memory in use, VmHWM its peak.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The key is matched at the start of the line and must include its colon: atol reads what
  // follows it, skipping the blanks before the number and stopping at the unit after it. A missing
  // line or an unreadable file gives -1.
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return -1;
}
long ResidentKb() { return StatusKb("VmRSS:"); }
long PeakKb() { return StatusKb("VmHWM:"); }

engine::Vec3 SomewhereWalkable() {
  // Points are drawn until one lies close enough to the navigation mesh. After 1000 misses the
  // fixed point below is returned without being sampled.
  for (int tries = 0; tries < 1000; ++tries) {
    engine::Vec3 guess{engine::Random::Range(4.f, 64.f), 0, engine::Random::Range(4.f, 76.f)};
    if (auto p = engine::Navigation::SamplePosition(guess, 2)) return *p;
  }
  return {8, 0, 8};
}

// Brings the level's monsters up to 40, as many of them hunters of every kind there is as fit in 30.
int PlaceMonsters() {
  std::vector<std::string> kinds;
  // A template that does not load is left out of the rotation. With none left, every monster added
  // is a stalker.
  for (const std::string& t : kHunterKinds) {
    std::vector<engine::LoadError> errors;
    if (engine::SceneFile::Template(t, errors)) kinds.push_back(t);
  }
  int hunters = static_cast<int>(engine::FindObjectsOfType<NewEnemyAi>().size());
  int total = hunters + static_cast<int>(engine::FindObjectsOfType<Enemy>().size());
  // Counting on from what the level already holds keeps the result a true total; a level with 40
  // or more gets nothing new.
  for (int i = total; i < kMonsters; ++i) {
    bool hunter = hunters < kHunters && !kinds.empty();
    engine::InstantiateOptions at;
    at.hasPose = true;
    at.position = SomewhereWalkable();
    at.rotation = engine::Quat::Euler({0, engine::Random::Range(0.f, 360.f), 0});
    // The running hunter count picks the kind, so the kinds take turns: with all four loaded, a
    // count of 5 gives index 1, the hound. The first failed placement gives up with -1 and leaves
    // those already placed in the world.
    if (!engine::Instantiate(engine::TemplateRef{hunter ? kinds[static_cast<size_t>(hunters) % kinds.size()] : kStalker}, at))
      return -1;
    hunters += hunter;
    ++total;
  }
  return total;
}

// What a restless player does: mostly walking, turning at times, running in bursts, crouching.
void Play(long frame) {
  // Whole seconds of game time, as a frame is 1/60 s. The input depends on the frame number alone,
  // and the differing periods (17, 11, 13, 29) keep the combinations changing.
  long second = frame / 60;
  engine::Input::SetAxis("Vertical", second % 17 == 16 ? -0.5f : 1.f);
  engine::Input::SetAxis("Horizontal", second % 11 == 3 ? 0.7f : 0.f);
  // The first test wins: second 7 turns right at 0.6, because 7 / 2 = 3 divides by 3, although 7
  // also divides by 7. Second 14 fails the first test and turns left at -0.8.
  engine::Input::SetAxis("Mouse X", (second / 2) % 3 == 0 ? 0.6f : (second % 7 == 0 ? -0.8f : 0.f));
  engine::Input::SetButton("Run", second % 13 < 3);
  engine::Input::SetButton("Crouch", second % 29 == 5);
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 60, reportEvery = 300;
  // Arguments are read in pairs, so a last option without a value is passed over, as is an unknown
  // option with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--minutes")) minutes = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--report-every")) reportEvery = std::atof(argv[i + 1]);
  }
  // A value that is not a number reads as 0 and ends here. The negated form also refuses NaN,
  // which x <= 0 would let through.
  if (!(minutes > 0) || !(reportEvery > 0)) {
    std::fprintf(stderr, "usage: soak_level1 [--minutes M] [--report-every SECONDS]\n");
    return 2;
  }
  // The process id keeps runs going on at the same time from sharing a data folder.
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("murk-soak-" + std::to_string(getpid()));
  engine::StoreReset(data);
  engine::Random::InitState(5);
  engine::SynthesizedClips::RegisterAll({.samples = false, .diskCache = false});
  if (!engine::SceneManager::LoadScene("Level 1")) {
    std::fprintf(stderr, "Level 1 did not load\n");
    return 1;
  }
  // Two seconds of game time pass before the level's own monsters are counted.
  for (int i = 0; i < 120; ++i) engine::World::Get().Frame(kFrame);
  int monsters = PlaceMonsters();
  if (monsters < 0) {
    std::fprintf(stderr, "the monsters could not be placed\n");
    return 1;
  }
  for (int i = 0; i < 30; ++i) engine::World::Get().Frame(kFrame);
  // Log entries from loading and placing are dropped here, and the starting memory is read only
  // after it, so the report covers the play alone.
  engine::Log::ClearCapture();
  long startKb = ResidentKb();
  std::printf("soak: Level 1, %d monsters, %.0f minutes of play; memory at start %ld KB\n", monsters, minutes, startKb);
  std::printf("%8s %10s %10s %9s %7s %10s %10s %7s\n", "minute", "memory KB", "peak KB", "warnings", "errors",
              "frame ms", "worst ms", "revives");

  // With the defaults this is 216000 frames and a report every 18000, twelve in all.
  const long frames = static_cast<long>(minutes * 60 * 60), framesPerReport = static_cast<long>(reportEvery * 60);
  long warnings = 0, errors = 0, revives = 0;
  double windowMs = 0, worstMs = 0;
  for (long frame = 1; frame <= frames; ++frame) {
    Play(frame);
    // Only the world's frame is timed; the input before it and the revive and report after it stay
    // out of the figures.
    auto begin = Clock::now();
    engine::World::Get().Frame(kFrame);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    windowMs += ms;
    worstMs = std::max(worstMs, ms);
    // Looked at once per game second, so a game-over panel can stay up for as long as 59 frames
    // before the revive.
    if (frame % 60 == 0)
      if (GameControll* game = engine::FindObjectOfType<GameControll>();
          game && game->gameOverPanel.Get() && game->gameOverPanel.Get()->activeSelf()) {
        game->Revive();
        ++revives;
      }
    // The last frame reports too, so a run that is no multiple of the interval still shows its
    // remainder.
    if (frame % framesPerReport == 0 || frame == frames) {
      for (const engine::LogEntry& e : engine::Log::Captured()) {
        // These are totals for the whole run, unlike the frame times, which start again at each
        // report.
        warnings += e.level == engine::LogLevel::Warning;
        errors += e.level == engine::LogLevel::Error;
        // The first few of each, to say what they are.
        if ((e.level == engine::LogLevel::Error && errors <= 5) || (e.level == engine::LogLevel::Warning && warnings <= 5))
          std::printf("  %s: %s\n", engine::LogLevelName(e.level), e.text.c_str());
      }
      // Without this the same entries would be counted again at the next report.
      engine::Log::ClearCapture();
      // The last window may be short: 7 minutes is 25200 frames, so the second report averages
      // over 7200 frames, not 18000.
      long inWindow = frame % framesPerReport == 0 ? framesPerReport : frame % framesPerReport;
      std::printf("%8.1f %10ld %10ld %9ld %7ld %10.3f %10.3f %7ld\n", static_cast<double>(frame) / 3600.0, ResidentKb(), PeakKb(), warnings,
                  errors, windowMs / static_cast<double>(inWindow), worstMs, revives);
      // Output to a file or pipe is held back in a buffer; flushing shows each row as soon as it
      // is printed.
      std::fflush(stdout);
      windowMs = worstMs = 0;
    }
  }
  long endKb = ResidentKb();
  std::printf("soak: memory at start %ld KB, at end %ld KB, peak %ld KB; %ld warnings, %ld errors, %ld revives\n",
              startKb, endKb, PeakKb(), warnings, errors, revives);
  engine::World::Get().Reset();
  std::filesystem::remove_all(data);
  return 0;
}
