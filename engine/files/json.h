#pragma once
// JSON text in and out without exceptions reaching the caller.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxJsonDepth = 64;

// Parses text; on failure returns nullopt and the reason as "source:line:column: what".
// With no error string to fill, the reason is logged as an error instead, so it is never lost.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName,
                                        std::string* error = nullptr);

// Pretty text for files. Text that is not valid UTF-8 is written with U+FFFD instead of failing.
std::string DumpJson(const nlohmann::json& json);

}  // namespace engine
