#pragma once
// Values as the runner reads and prints them.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Numbers with up to 6 significant digits, text as it is, lists and records as JSON-like text.
std::string ValueText(const nlohmann::json& v);
// A bare script word: true/false, a number, or JSON ([...] / {...}); false when none of these.
bool ParseLiteral(const std::string& word, nlohmann::json& out);
// A value to set: a quoted word is text; otherwise a literal, else the word as text (enum names).
nlohmann::json ScriptValue(const std::string& word, bool quoted);
// Numbers compare with a small tolerance; text and other values compare for (in)equality and order.
bool CompareValues(const nlohmann::json& a, const std::string& op, const nlohmann::json& b, bool& result);
// A PreferenceStore value of whatever type it holds; null when absent.
nlohmann::json PrefValue(const std::string& key);

}  // namespace engine
