/*
 * Splits script text into ScriptLine records in a single pass, one character at a time. Blank
 * lines and comment lines add no record but still advance the counter, so a record's number
 * matches the text. A quote left open ends the parse, and the records made before it stay in the
 * output.
 */
#include "engine/runner/script.h"

#include <sstream>

namespace engine {

bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline splits at \n only, so text with CRLF endings would leave a \r stuck to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptLine sl;
    sl.number = number;
    std::vector<std::string> words;
    std::vector<bool> quoted;
    size_t i = 0, commandEnd = 0;
    while (i < line.size()) {
      if (line[i] == ' ' || line[i] == '\t') { ++i; continue; }
      if (line[i] == '#' && words.empty()) break;  // a comment line
      std::string w;
      bool q = false;
      if (line[i] == '"') {
        q = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
          char c = line[i++];
          // A backslash takes the next character as it is, whichever it is, so \" does not close
          // the word and \n gives a plain n.
          if (c == '\\' && i < line.size()) { w += line[i++]; continue; }
          if (c == '"') { closed = true; break; }
          w += c;
        }
        if (!closed) {
          error = std::to_string(number) + ": a quote is not closed";
          return false;
        }
      } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
      }
      if (words.empty()) commandEnd = i;
      words.push_back(w);
      quoted.push_back(q);
    }
    if (words.empty()) continue;
    sl.command = words[0];
    sl.args.assign(words.begin() + 1, words.end());
    sl.quoted.assign(quoted.begin() + 1, quoted.end());
    // The rest starts after the command word as written, quotes and all.
    size_t a = line.find_first_not_of(" \t", commandEnd), b = line.find_last_not_of(" \t");
    sl.rest = a == std::string::npos ? "" : line.substr(a, b - a + 1);
    if (sl.rest.size() >= 2 && sl.rest.front() == '"' && sl.rest.back() == '"') sl.rest = sl.rest.substr(1, sl.rest.size() - 2);
    out.push_back(std::move(sl));
  }
  return true;
}

}  // namespace engine
