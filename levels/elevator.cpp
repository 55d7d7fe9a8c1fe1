/*
 * Settles the ride's destination in Start: one name is drawn, written to the door's levelToGo and
 * shown on the label, so that text and door agree. Start also looks up the player by tag, which
 * ElevatorReward needs later; EnteredElevator merely sets a bool on the animator.
 */
#include "levels/elevator.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "levels/go_to_level.h"
#include "play/player_controller.h"

MURK_REGISTER(Elevator)

using engine::Log;

std::string Elevator::ChooseRandomLevel() {
  GoToLevel* door = elevatorLevel.Get();
  if (possibleLevels.empty()) {
    std::string kept = door ? door->levelToGo : std::string();
    Log::Warning("Elevator '{}' has no possible levels; keeping '{}'", gameObject()->name, kept);
    return kept;
  }
  // Range leaves out its upper bound, so size() keeps the index valid; the early return above
  // keeps an empty list from getting here.
  return possibleLevels[engine::Random::Range(0, static_cast<int>(possibleLevels.size()))];
}

void Elevator::Start() {
  std::string level = ChooseRandomLevel();
  Log::Message("Selected level: {}", level);
  if (GoToLevel* door = elevatorLevel.Require("Elevator.elevatorLevel")) door->levelToGo = level;
  if (engine::Text* t = textToGo.Get()) t->SetText(level);
  std::string current = engine::SceneManager::ActiveSceneName();
  if (engine::Text* t = textCurrentLevel.Get()) t->SetText(current);
  Log::Message("Current scene name: {}", current);
  player = engine::GameObject::FindWithTag(Tags::Player);
}

void Elevator::EnteredElevator() {
  if (engine::Animator* a = elevatorAnim.Require("Elevator.elevatorAnim")) a->SetBool("EnterElevator", true);
}

void Elevator::ElevatorReward() {
  engine::GameObject* p = player.Require("Elevator.player");
  if (auto* pc = p ? p->GetComponent<PlayerController>() : nullptr) pc->RewardPlayerPanel();
}
