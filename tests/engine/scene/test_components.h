/*
 * Supplies a component that appends its label and the name of each callback it receives to one
 * shared list, from which tests read the order of calls. Its fields cover plain, enum, vector,
 * reference, nested and list values with non-trivial defaults, so a value read from a file can be
 * told from an untouched one.
 */
#pragma once
// Small components the scene tests record their calls with.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace testing_components {

// Inline with a static local, so all test files share one list. It only grows until a test clears
// it.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

MURK_ENUM(Mood, Calm, Wary = 3, Angry)

struct Stats {
  MURK_RECORD(Stats)
  MURK_FIELD(int, hp) = 10;
  MURK_FIELD(std::vector<float>, speeds);
};

class Recorder : public engine::Component {
  MURK_COMPONENT(Recorder, engine::Component)
 public:
  MURK_FIELD(std::string, label) = "r";
  MURK_FIELD(int, count) = 0;
  MURK_FIELD(float, speed) = 1.5f;
  MURK_FIELD(bool, flag) = false;
  MURK_FIELD(Mood, mood) = Mood::Calm;
  MURK_FIELD(engine::Vec3, offset);
  MURK_FIELD(engine::Ref<engine::GameObject>, target);
  MURK_FIELD(Stats, stats);
  MURK_FIELD(std::vector<Stats>, history);

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

  void Interaction() { Log("Interaction"); }
  MURK_OP(Interaction)
  void Add(int n) { count += n; }
  // Add leaves no log entry; its effect shows in count alone.
  MURK_OP(Add)
  int Twice() const { return count * 2; }
  MURK_OP(Twice)

 private:
  void Log(const char* what) { Calls().push_back(label + "." + what); }
};

}  // namespace testing_components
