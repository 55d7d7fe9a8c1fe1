#include "menus/main_menu.h"

#include <algorithm>
#include <climits>

#include "engine/device/application.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"

MURK_REGISTER(MainMenu)

using engine::PreferenceStore;

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) text->SetText(s);
}
void SetShown(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* go = g.Get()) go->SetActive(on);
}
}  // namespace

void MainMenu::Awake() {
  if (PreferenceStore::GetInt("ReturnFromGame", 0) == 1) {
    SetShown(m_returnedFormGameWindow, true);
    SetShown(m_startGameWindow, false);
    m_XP = PreferenceStore::GetInt("XP", 0);
    if (PreferenceStore::HasKey("PLUS_XP")) {
      int plus = PreferenceStore::GetInt("PLUS_XP");
      // The total saturates rather than wrapping into a negative balance.
      int64_t sum = int64_t{m_XP} + plus;
      m_XP = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
      PreferenceStore::SetInt("XP", m_XP);
      SetText(m_plus_Xp_text, "+ " + std::to_string(plus));
    } else {
      PreferenceStore::SetInt("XP", m_XP);
      SetText(m_plus_Xp_text, "+ 0");
    }
    if (PreferenceStore::HasKey("CollectedPictures"))
      SetText(m_collectedPicturesCountText,
              "You Collect " + std::to_string(PreferenceStore::GetInt("CollectedPictures")) + " Pictures!");
    PreferenceStore::SetInt("ReturnFromGame", 0);
    PreferenceStore::SetInt("CollectedPictures", 0);
    PreferenceStore::Save();
  }
  m_XP = PreferenceStore::GetInt("XP", 0);
  SetText(m_xp_text, std::to_string(m_XP) + " XP");
}

void MainMenu::CloseSummary() {
  SetShown(m_returnedFormGameWindow, false);
  SetShown(m_startGameWindow, true);
}

void MainMenu::QuitGame() { engine::Application::Quit(); }
