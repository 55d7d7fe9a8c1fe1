/*
 * Turns the command line into an AppOptions and refuses what cannot run, with a reason on the
 * error stream. ParseOptions walks the arguments once, left to right, writing straight into the
 * caller's struct; numbers pass through ToNumber, ToWhole or ToSize first. CheckCombination comes
 * after the walk, since options may stand in either order. The first problem ends the parse with
 * false and may leave the struct partly filled; main then exits with code 2.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string_view>

namespace {

// A finite number: "nan" and "inf" would turn into nonsense frame counts and waits.
bool ToNumber(const std::string& s, double& v) {
  try {
    size_t used = 0;
    // stod throws invalid_argument for text without a number, an empty one included, and
    // out_of_range for one such as 1e999. Both derive from logic_error, so the single catch covers
    // them.
    v = std::stod(s, &used);
    // stod stops at the first character it cannot use: "12ab" leaves used at 2 of 4 and is
    // refused. v is already written by then, so it counts only after a true.
    return used == s.size() && std::isfinite(v);
  } catch (const std::logic_error&) {
    return false;
  }
}

// Within range: a seed may use all 64 bits, which a double cannot hold, so digits are read as
// they are; "10.0" or "1e3" still count when whole and exact.
bool ToWhole(const std::string& s, uint64_t max, uint64_t& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Digits too large for 64 bits set ec and fall through to the double path, where the 2^53 limit
  // refuses them.
  if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return v <= max;
  double d = 0;
  // Above 9007199254740992 (2^53) doubles skip whole numbers, so the result could differ from what
  // was typed. "1e3" gets here because from_chars stops at the e; it becomes 1000, while "2.5"
  // fails the floor test.
  if (!ToNumber(s, d) || d < 0 || d != std::floor(d) || d > 9007199254740992.0 || d > static_cast<double>(max)) return false;
  v = static_cast<uint64_t>(d);
  return true;
}

// "1280x720": whole numbers from 1 to 16384.
bool ToSize(const std::string& s, int& w, int& h) {
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  double a = 0, b = 0;
  if (!ToNumber(s.substr(0, x), a) || !ToNumber(s.substr(x + 1), b)) return false;
  if (a != static_cast<int>(a) || b != static_cast<int>(b) || a < 1 || b < 1 || a > 16384 || b > 16384) return false;
  // Written only once both halves pass, so a refused size leaves the caller's values alone.
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// What only one of the two ways to run understands.
bool CheckCombination(const AppOptions& o, bool windowGiven, bool dtGiven, std::ostream& err) {
  if (o.headless && (windowGiven || o.fullscreen || o.debugView || o.frameTimes || !o.screenshot.empty())) {
    err << "murkhaven: --window, --fullscreen, --debug-view, --frame-times and --screenshot need the window; leave out --headless\n";
    return false;
  }
  if (!o.headless && dtGiven && o.runner.script.empty()) {
    err << "murkhaven: --dt sets the frame time of a script or of --headless; the game's frames take real time\n";
    return false;
  }
  if (!o.headless && !o.runner.script.empty() && (o.fullscreen || o.debugView || !o.screenshot.empty())) {
    err << "murkhaven: a script in the window takes --window, --scene, --seed, --data, --dt and --frame-times only\n";
    return false;
  }
  // Only a count of 0 is refused: ParseOptions has already turned a negative one into 60 when a
  // screenshot is wanted.
  if (!o.screenshot.empty() && o.runner.frames == 0) {
    err << "murkhaven: --screenshot needs at least one frame (--frames 1 or more)\n";
    return false;
  }
  return true;
}

}  // namespace

// The first scene comes from kFirstScene, but 1280x720 and the 60 frames are typed out here, so a
// change in AppOptions or ParseOptions must be repeated in this text.
void PrintUsage(std::ostream& out) {
  out << "usage: murkhaven [options]\n"
         "  (no options)        open the game window at the first scene\n"
         "  --fullscreen        fill the screen (F11 or Alt+Enter switches while playing)\n"
         "  --window WxH        window size in points (default 1280x720)\n"
         "  --debug-view        start with the debug view on (F3 switches it while playing)\n"
         "  --scene NAME        start in this scene (default " << kFirstScene << ")\n"
         "  --seed N            seed of the game's random numbers\n"
         "  --data DIR          folder for settings and saves (default $XDG_DATA_HOME/murkhaven)\n"
         "  --device-language L the device's language at a first start, a locale (ja_JP.UTF-8) or a\n"
         "                      name (Japanese); default: the system's locale in the window, English\n"
         "                      headless and in scripts\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds (simulated ones when headless)\n"
         "  --screenshot FILE   write the last frame as a PNG (with --frames, default 60;\n"
         "                      frames then take 1/60 s each)\n"
         "  --headless          run with no window and no sound (the runner)\n"
         "  --dt SECONDS        frame time of a script or a headless run (default 1/60)\n"
         "  --script FILE       run a script of commands: headless, or in the window, where it\n"
         "                      can also send mouse, keyboard, pad and touch events\n"
         "  --frame-times       print the frame time every 5 seconds (the window and its scripts)\n"
         "  --help              this text\n";
}

bool ParseOptions(int argc, char** argv, AppOptions& o, std::ostream& err) {
  bool windowGiven = false, dtGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument whatever it looks like, so "--scene --headless" names a scene
    // "--headless". Moving i on keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        err << "murkhaven: " << a << " needs a value\n";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    double n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") { if (!value(o.runner.scene)) return false; }
    else if (a == "--script") { if (!value(o.runner.script)) return false; }
    else if (a == "--data") { if (!value(o.dataDir)) return false; }
    else if (a == "--device-language") { if (!value(o.deviceLanguage)) return false; }
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--debug-view") o.debugView = true;
    else if (a == "--frame-times") o.frameTimes = true;
    else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
    else if (a == "--window") {
      if (!value(v)) return false;
      if (!ToSize(v, o.windowWidth, o.windowHeight)) {
        err << "murkhaven: --window takes WIDTHxHEIGHT, such as 1280x720, not '" << v << "'\n";
        return false;
      }
      windowGiven = true;
    }
    else if (a == "--seconds" || a == "--frames" || a == "--dt" || a == "--seed") {
      if (!value(v)) return false;
      bool whole = a == "--frames" || a == "--seed";
      uint64_t count = 0;
      // A seed may fill all 64 bits; a frame count ends up in a long, so its limit keeps the cast
      // below from overflowing.
      uint64_t max = a == "--seed" ? std::numeric_limits<uint64_t>::max() : std::numeric_limits<long>::max();
      if (whole ? !ToWhole(v, max, count) : (!ToNumber(v, n) || n < 0)) {
        err << "murkhaven: " << a << " takes a " << (whole ? "whole number" : "number") << " of 0 or more, not '" << v
            << "'\n";
        return false;
      }
      if (a == "--seconds") o.runner.seconds = n;
      else if (a == "--frames") o.runner.frames = static_cast<long>(count);
      else if (a == "--seed") {
        o.runner.seed = count;
        o.seedGiven = true;
      }
      else {
        // The shared check lets 0 through, which is fine for --seconds; a frame time needs this
        // narrower range.
        if (n <= 0 || n > 1) { err << "murkhaven: --dt must be more than 0 and at most 1 second\n"; return false; }
        o.runner.dt = n;
        dtGiven = true;
      }
    } else {
      err << "murkhaven: unknown option '" << a << "' (see --help)\n";
      return false;
    }
  }
  // Done after the loop, so that --frames counts whether it stands before or after --screenshot,
  // and before CheckCombination looks at the count.
  if (!o.screenshot.empty() && o.runner.frames < 0) o.runner.frames = 60;
  o.windowGiven = windowGiven;
  // Help skips the combination check, so "--help" still prints the usage beside options that
  // clash. An unknown option or bad value has already failed above.
  return o.help || CheckCombination(o, windowGiven, dtGiven, err);
}
