#pragma once
// The platform's rate-the-game prompt, as this build has it. It asks only when its own display
// conditions allow (from the minSessions-th launch on, once per launch, never again after the
// player chose to rate), unless forced. In the window it shows a dialog of the game's own
// (dialogs set by the window host); headless the answer is scriptedAnswer, given a frame later.
#include <functional>
#include <string>

#include "engine/scene/game_object.h"

namespace engine {

class RatePrompt : public Component {
  MURK_COMPONENT(RatePrompt, Component)
 public:
  MURK_NESTED_ENUM(Answer, Rate, Later)

  MURK_FIELD(int, minSessions) = 2;
  MURK_FIELD(Answer, scriptedAnswer) = Answer::Later;
  MURK_FIELD(int, promptsShown) = 0;
  MURK_FIELD(bool, showing) = false;
  // The dialog's texts, in the game's language (the game sets them).
  MURK_FIELD(std::string, title) = "Enjoying the game?";
  MURK_FIELD(std::string, body) = "Would you rate it?";
  MURK_FIELD(std::string, rateLabel) = "RATE NOW";
  MURK_FIELD(std::string, laterLabel) = "LATER";

  static inline bool dialogs = false;
  // Launches counted so far, this one included (the facility's own count, kept in the store).
  static int Sessions();
  // Forgets that this launch was counted and asked (tests play several launches in one process).
  static void NewLaunch();

  std::function<void(Answer)> onAnswered;

  // False when the conditions say no (or a prompt is up); force skips the conditions.
  bool Show(bool force);
  void Choose(Answer answer);
  GameObject* Dialog() const { return dialog_.Get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Ref<GameObject> dialog_;
  bool pendingHeadless_ = false;
};

}  // namespace engine
