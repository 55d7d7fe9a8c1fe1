#pragma once
// The menu's experience and returned-from-game summary: a level just left adds its experience
// to the total and shows what it earned. (The level, monster and difficulty choosers come with
// the full menu.)
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class MainMenu : public engine::Component {
  MURK_COMPONENT(MainMenu, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, m_startGameWindow);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_returnedFormGameWindow);
  MURK_FIELD(engine::Ref<engine::Text>, m_plus_Xp_text);
  MURK_FIELD(engine::Ref<engine::Text>, m_collectedPicturesCountText);
  MURK_FIELD(engine::Ref<engine::Text>, m_xp_text);

  static inline int32_t m_XP = 0;

  void QuitGame();
  MURK_OP(QuitGame)
  // Back from the summary to the start window.
  void CloseSummary();
  MURK_OP(CloseSummary)

  void Awake() override;
};
