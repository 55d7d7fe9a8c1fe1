/*
 * Turns the player's entry into a tip volume into one line on the game controller. The volume's
 * code selects a row of a fixed table, which gives the text's source, an optional show time and
 * whether the tip is one-shot. A plain volume shows its tip on entry; an interactive one puts
 * itself on the player's interact button and shows it on the press. Both ways end in FeedbackTXT,
 * which changes nothing on the controller unless a text is found.
 */
#include "tutorial/feedback_system.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/base/log.h"
#include "engine/packages/localization_terms.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/ui/button.h"
#include "localization/localization_controller.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(FeedbackSystem)

namespace {

enum class Source { Term, GameText };

struct TipRow {
  std::string_view code;
  Source source;
  std::string_view text;  // the term, or the game text's "Section/Key[/SubKey]"
  float showTime;         // 0: the controller's tip time stays as it is
  bool oneShot;
};

constexpr std::array kTips = {
    TipRow{"Hole", Source::Term, "Hole", 7, false},
    TipRow{"Rope", Source::Term, "Rope", 0, false},
    TipRow{"Wife", Source::GameText, "GamePlayScene/Baby/Wife", 0, false},
    TipRow{"Level 0 Entry", Source::Term, "Level0Entry", 6, true},
    TipRow{"Flashlight", Source::Term, "FlashLight", 0, false},
    TipRow{"Level 1", Source::Term, "Level1Entry", 0, true},
    TipRow{"Level 2", Source::Term, "Level2", 5, false},
    TipRow{"Level 2 Chase", Source::Term, "Level2Chase", 5, false},
    TipRow{"Level 2 PostChase", Source::Term, "Level2PostChase", 0, false},
    TipRow{"Level2 Back", Source::Term, "Level2Back", 0, false},
    TipRow{"Final", Source::Term, "LastLevel", 0, false},
    TipRow{"WIFI", Source::GameText, "GamePlayScene/Connect", 0, false},
};

// Codes match exactly, spaces included: "Level2 Back" has a row, "Level 2 Back" does not. Returns
// null for an unknown code.
const TipRow* FindTip(std::string_view code) {
  for (const TipRow& row : kTips)
    if (row.code == code) return &row;
  return nullptr;
}

// An empty game text becomes nullopt, so the caller has one test for a missing text from either
// source.
std::optional<std::string> TipText(const TipRow& row) {
  switch (row.source) {
    case Source::Term: return engine::LocalizationTerms::Translate(row.text);
    case Source::GameText: {
      std::string text = LocalizationController::TextAt(row.text);
      if (text.empty()) return std::nullopt;
      return text;
    }
  }
  return std::nullopt;
}

engine::Button* InteractButton(const engine::Ref<engine::GameObject>& player) {
  PlayerController* pc = engine::ComponentOf<PlayerController>(player);
  return pc ? pc->interactBT.Get() : nullptr;
}

}  // namespace

void FeedbackSystem::Awake() { FindActors(); }

void FeedbackSystem::FindActors() {
  // Only an empty reference is looked up, so one set in the scene is kept.
  if (!controlGAME) controlGAME = engine::GameObject::FindWithTag(Tags::GameController);
  if (!player) player = engine::GameObject::FindWithTag(Tags::Player);
}

void FeedbackSystem::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  FindActors();
  if (!canInteract) {
    FeedbackTXT();
    // The sound comes on even when FeedbackTXT found no text. Interactive volumes return no sound,
    // as this branch is the only place that starts it.
    if (engine::GameObject* sound = audioFeedback.Get()) sound->SetActive(true);
    return;
  }
  engine::Button* button = InteractButton(player);
  if (!button) {
    engine::Log::Warning("FeedbackSystem '{}': the player has no interact button", gameObject()->name);
    return;
  }
  button->gameObject()->SetActive(true);
  // The button serves one volume at a time: the last one entered replaces earlier listeners, and
  // entering twice does not show the tip twice.
  button->onClick.RemoveAllListeners();
  // The volume may be gone by the time the button is pressed, so the reference is checked then.
  button->onClick.AddListener([self = engine::Ref<FeedbackSystem>(this)] {
    if (FeedbackSystem* f = self.Get()) f->FeedbackTXT();
  });
}

void FeedbackSystem::FeedbackTXT() {
  FindActors();
  // Done before the lookups below, so the button goes away even when the code has no tip.
  if (canInteract)
    if (engine::Button* button = InteractButton(player)) button->gameObject()->SetActive(false);
  const TipRow* row = FindTip(feedbackCode);
  if (!row) return;
  engine::GameObject* go = controlGAME.Require("FeedbackSystem.controlGAME");
  GameControll* gc = go ? go->GetComponent<GameControll>() : nullptr;
  if (!gc) return;
  std::optional<std::string> text = TipText(*row);
  if (!text) return;
  // Must come before ShowTip. The value stays on the controller, so a later row with 0 inherits
  // it.
  if (row->showTime > 0) gc->m_TipShowTime = row->showTime;
  gc->tipToShow = *text;
  gc->ShowTip();
  // Reached only after the tip was shown; a one-shot volume whose text was missing stays armed.
  if (row->oneShot)
    if (engine::Collider* c = feedbackCollider.Get()) c->SetEnabled(false);
}
