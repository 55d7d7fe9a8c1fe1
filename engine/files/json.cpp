#include "engine/files/json.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {

struct TextPlace {
  size_t line = 1, column = 1;
};

// Columns count characters, not bytes, so they match what an editor shows.
TextPlace PlaceOf(std::string_view text, size_t byteCount) {
  TextPlace place;
  size_t end = std::min(byteCount, text.size());
  for (size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++place.column;
    }
  }
  return place;
}

// nlohmann's message carries its own prefix and place; keep only the reason.
std::string ReasonOf(const nlohmann::json::parse_error& e) {
  std::string_view what = e.what();
  size_t colon = what.find(": ");
  if (what.find("parse error") != std::string_view::npos && colon != std::string_view::npos)
    what.remove_prefix(colon + 2);
  return std::string(what);
}

// Where the text first nests deeper than the limit, or npos. Arrays and objects inside
// strings do not count.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName, std::string* error) {
  std::string reason;
  // Copying, printing and freeing a value all recurse into it, so a deep one must not get in.
  if (size_t at = TooDeepAt(text); at != std::string_view::npos) {
    TextPlace place = PlaceOf(text, at);
    reason = Format("{}:{}:{}: nested deeper than {} levels", sourceName, place.line, place.column, kMaxJsonDepth);
    if (error) *error = reason;
    else Log::Error("Bad JSON in {}", reason);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the characters read, the bad one included.
    TextPlace place = PlaceOf(text, e.byte > 0 ? e.byte - 1 : 0);
    reason = Format("{}:{}:{}: {}", sourceName, place.line, place.column, ReasonOf(e));
  } catch (const std::exception& e) {
    reason = Format("{}: {}", sourceName, e.what());
  }
  if (error) *error = reason;
  else Log::Error("Bad JSON in {}", reason);
  return std::nullopt;
}

std::string DumpJson(const nlohmann::json& json) {
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine
