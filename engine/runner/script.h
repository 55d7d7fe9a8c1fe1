#pragma once
// The headless runner's script language: one command a line, run in order at the simulated time.
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;  // quotes removed; quoted[i] tells which were quoted
  std::vector<bool> quoted;
  std::string rest;               // everything after the command, trimmed (scene names)
};

// Splits a script into lines of words; double quotes keep spaces (\" and \\ inside them).
// Returns false with "N: reason" (N the line) for an unterminated quote.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);

}  // namespace engine
