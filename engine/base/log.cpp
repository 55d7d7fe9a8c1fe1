/*
 * Sends each log entry to the console, a file and an in-memory capture, all held in one shared
 * state. The sinks are set up separately, and the capture is filled whether or not the others are
 * on. The state has no lock, so calls from different threads must not overlap.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {
struct LogState {
  bool console = false, verbose = false;
  std::ofstream file;
  std::vector<LogEntry> capture;
};
// Built on first use, so logging works even during static initialisation elsewhere.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Message: return "message";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string text) {
  LogState& s = State();
  // Warnings and errors need only console; plain messages need verbose as well.
  if (s.console && (level != LogLevel::Message || s.verbose))
    std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
  if (s.file.is_open()) s.file << "[" << LogLevelName(level) << "] " << text << "\n" << std::flush;
  // Bounded so a log flood in a long run cannot eat memory.
  if (s.capture.size() >= 100000) s.capture.erase(s.capture.begin(), s.capture.begin() + 50000);
  // Last, because the move empties text for the sinks above.
  s.capture.push_back({level, std::move(text)});
}

void Log::SetConsole(bool on, bool verbose) {
  State().console = on;
  State().verbose = verbose;
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

const std::vector<LogEntry>& Log::Captured() { return State().capture; }
void Log::ClearCapture() { State().capture.clear(); }

bool Log::Contains(std::string_view text) {
  for (const LogEntry& e : State().capture)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

int Log::Count(LogLevel level) {
  int n = 0;
  for (const LogEntry& e : State().capture) n += e.level == level;
  return n;
}

}  // namespace engine
