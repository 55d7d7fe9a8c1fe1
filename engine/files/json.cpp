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

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName, std::string* error) {
  std::string reason;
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
