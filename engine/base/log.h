#pragma once
// The debug log: three levels, free text, and sinks (console, a file, a capture for tests).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };
const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

namespace detail {
inline void FormatInto(std::ostringstream& out, std::string_view fmt) { out << fmt; }
template <typename T, typename... Rest>
void FormatInto(std::ostringstream& out, std::string_view fmt, const T& first, const Rest&... rest) {
  size_t at = fmt.find("{}");
  if (at == std::string_view::npos) { out << fmt; return; }
  out << fmt.substr(0, at) << first;
  FormatInto(out, fmt.substr(at + 2), rest...);
}
}  // namespace detail

// Format("{} of {}", a, b): each {} takes the next argument, streamed.
template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
  std::ostringstream out;
  detail::FormatInto(out, fmt, args...);
  return out.str();
}

class Log {
 public:
  static void Write(LogLevel level, std::string text);
  template <typename... Args> static void Message(std::string_view fmt, const Args&... a) { Write(LogLevel::Message, Format(fmt, a...)); }
  template <typename... Args> static void Warning(std::string_view fmt, const Args&... a) { Write(LogLevel::Warning, Format(fmt, a...)); }
  template <typename... Args> static void Error(std::string_view fmt, const Args&... a) { Write(LogLevel::Error, Format(fmt, a...)); }

  // Console output: off by default in tests, on in the game. Messages go to stdout only when verbose.
  static void SetConsole(bool on, bool verbose = false);
  // Appends every entry to a file; empty path closes it.
  static void SetFile(const std::string& path);
  // The capture keeps every entry since the last Clear; tests and the runner's `print log` read it.
  static const std::vector<LogEntry>& Captured();
  static void ClearCapture();
  static bool Contains(std::string_view text);  // any captured entry containing the text
  static int Count(LogLevel level);
};

}  // namespace engine
