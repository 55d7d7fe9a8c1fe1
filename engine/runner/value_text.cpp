/*
 * Converts between script words, JSON values and printed text, and compares two values.
 * ScriptValue tries ParseLiteral on a bare word and falls back to text, so a word that is no
 * literal is still a value. CompareValues falls back to ValueText for kinds it does not pair
 * directly, which makes the printed form decide equality there. PrefValue finds the type of a
 * stored preference by probing.
 */
#include "engine/runner/value_text.h"

#include <cmath>
#include <cstdio>

#include "engine/files/json.h"
#include "engine/store/preference_store.h"

namespace engine {

std::string ValueText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "none";
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isnan(d)) return "nan";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    std::string s = buf;
    return s == "-0" ? "0" : s;
  }
  if (v.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + ValueText(v[i]);
    return s + "]";
  }
  if (v.is_object()) {
    std::string s = "{";
    bool first = true;
    for (auto& [k, x] : v.items()) {
      s += (first ? "" : ", ") + k + ": " + ValueText(x);
      first = false;
    }
    return s + "}";
  }
  return v.dump();
}

bool ParseLiteral(const std::string& w, nlohmann::json& out) {
  if (w == "true") { out = true; return true; }
  if (w == "false") { out = false; return true; }
  if (w.empty()) return false;
  char c = w[0];
  if (c == '[' || c == '{') {
    std::string err;
    auto j = ParseJson(w, "value", &err);
    if (!j) return false;
    out = *j;
    return true;
  }
  if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.')) return false;
  try {
    size_t used = 0;
    // A word without a point or exponent stays an integer. For 12ab both stoll and stod stop after
    // 2 characters, so the word is refused. An integer too large for long long throws
    // out_of_range, a logic_error, and is refused without being tried as a double.
    if (w.find_first_of(".eE") == std::string::npos) {
      long long v = std::stoll(w, &used);
      if (used == w.size()) { out = v; return true; }
    }
    double d = std::stod(w, &used);
    if (used == w.size()) { out = d; return true; }
  } catch (const std::logic_error&) {
  }
  return false;
}

nlohmann::json ScriptValue(const std::string& word, bool quoted) {
  nlohmann::json v;
  if (!quoted && ParseLiteral(word, v)) return v;
  return word;
}

bool CompareValues(const nlohmann::json& a, const std::string& op, const nlohmann::json& b, bool& r) {
  int cmp;
  bool ordered = true;
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    // The absolute part serves values near zero, the relative part large ones: for 100 and 100.001
    // tol is about 0.0011, so they are equal, < is false and <= is true.
    double tol = 1e-4 + 1e-5 * std::max(std::abs(x), std::abs(y));
    cmp = std::abs(x - y) <= tol ? 0 : (x < y ? -1 : 1);
  } else if (a.is_boolean() && b.is_number()) {
    cmp = (a.get<bool>() ? 1 : 0) == b.get<double>() ? 0 : 1;
    ordered = false;
  } else if (a.is_string() && b.is_string()) {
    int c = a.get<std::string>().compare(b.get<std::string>());
    cmp = c < 0 ? -1 : c > 0 ? 1 : 0;
  } else {
    // Lists, records, names against bare words: compare their printed forms.
    std::string x = ValueText(a), y = ValueText(b);
    cmp = x == y ? 0 : 1;
    // These values have no order, so <, <=, > and >= answer false below, even for equal ones.
    ordered = false;
  }
  // r holds the answer; the return value only says whether op was known, and r is left alone if
  // not.
  if (op == "==") r = cmp == 0;
  else if (op == "!=") r = cmp != 0;
  else if (!ordered && (op == "<" || op == "<=" || op == ">" || op == ">=")) r = false;
  else if (op == "<") r = cmp < 0;
  else if (op == "<=") r = cmp <= 0;
  else if (op == ">") r = cmp > 0;
  else if (op == ">=") r = cmp >= 0;
  else return false;
  return true;
}

nlohmann::json PrefValue(const std::string& key) {
  if (!PreferenceStore::HasKey(key)) return nullptr;
  // The store answers a read of the wrong type with the default, so two defaults tell the type.
  if (PreferenceStore::GetInt(key, 1) == PreferenceStore::GetInt(key, 2)) return PreferenceStore::GetInt(key);
  // A stored NaN is unequal to itself, but no default is NaN.
  float f = PreferenceStore::GetFloat(key, 1);
  if (std::isnan(f) || f == PreferenceStore::GetFloat(key, 2)) return f;
  return PreferenceStore::GetString(key);
}

}  // namespace engine
