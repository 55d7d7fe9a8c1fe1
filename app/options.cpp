#include "app/options.h"

#include <iostream>
#include <string_view>

namespace {

bool ToNumber(const std::string& s, double& v) {
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    return used == s.size();
  } catch (const std::logic_error&) {
    return false;
  }
}

}  // namespace

void PrintUsage(std::ostream& out) {
  out << "usage: murkhaven [options]\n"
         "  --headless          run with no window and no sound (the runner)\n"
         "  --scene NAME        start in this scene\n"
         "  --seconds S         run S simulated seconds (headless)\n"
         "  --frames N          run N frames (headless)\n"
         "  --dt SECONDS        frame time of the headless run (default 1/60)\n"
         "  --seed N            seed of the game's random numbers\n"
         "  --data DIR          folder for settings and saves (default $XDG_DATA_HOME/murkhaven)\n"
         "  --script FILE       run a script of commands (headless)\n"
         "  --help              this text\n";
}

bool ParseOptions(int argc, char** argv, AppOptions& o, std::ostream& err) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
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
    else if (a == "--seconds" || a == "--frames" || a == "--dt" || a == "--seed") {
      if (!value(v)) return false;
      if (!ToNumber(v, n) || n < 0 || ((a == "--frames" || a == "--seed") && n != static_cast<long long>(n))) {
        err << "murkhaven: " << a << " takes a " << (a == "--seconds" || a == "--dt" ? "number" : "whole number")
            << " of 0 or more, not '" << v << "'\n";
        return false;
      }
      if (a == "--seconds") o.runner.seconds = n;
      else if (a == "--frames") o.runner.frames = static_cast<long>(n);
      else if (a == "--dt") {
        if (n <= 0 || n > 1) { err << "murkhaven: --dt must be more than 0 and at most 1 second\n"; return false; }
        o.runner.dt = n;
      } else o.runner.seed = static_cast<uint64_t>(n);
    } else {
      err << "murkhaven: unknown option '" << a << "' (see --help)\n";
      return false;
    }
  }
  return true;
}
