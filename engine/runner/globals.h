#pragma once
// Engine-wide values the runner can print, set and compare by name: "Time.timeScale",
// "AudioListener.volume", "QualitySettings.level" and the like.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct RunnerGlobal {
  const char* name;
  nlohmann::json (*get)();
  // Null for read-only values; returns false (with a reason) for a value of the wrong kind.
  bool (*set)(const nlohmann::json& value, std::string& error);
};

const std::vector<RunnerGlobal>& RunnerGlobals();
const RunnerGlobal* FindRunnerGlobal(const std::string& name);
// Values only another host has (the window's pointer): known from now on; a name given twice keeps
// the newest.
void AddRunnerGlobal(const RunnerGlobal& global);

}  // namespace engine
