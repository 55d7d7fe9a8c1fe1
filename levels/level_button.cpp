/*
 * Decides whether a level-select button is open, shows that in its picture and interactable state,
 * and handles its click. Awake finds the button and image and hooks the click to the virtual
 * Select, so a LevelButtonChildren runs its own version; the look is refreshed once the component
 * starts. The current choice lives in a static reference, through which a newly clicked button
 * puts the previous one back to its plain look.
 */
#include "levels/level_button.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "engine/ui/event_system.h"
#include "levels/level_catalogue.h"
#include "levels/level_unlock_handler.h"

MURK_REGISTER(LevelButton)
MURK_REGISTER(LevelButtonChildren)

std::string LevelButtonScene(const std::string& levelName) {
  return levelName == "Prologue" ? std::string(kPrologueScene) : levelName;
}

// ---- LevelButton ------------------------------------------------------------------------------

bool LevelButton::IsUnlocked() const {
  // For levels other than the prologue the key's presence is enough, whatever value it holds; the
  // scene must exist in either case.
  bool reached = levelName == "Prologue" || engine::PreferenceStore::HasKey(levelName);
  return reached && DestinationExists(LevelButtonScene(levelName));
}

void LevelButton::UpdateButtonState() {
  bool open = IsUnlocked();
  if (engine::Image* image = _image.Get()) image->sprite = open ? unlockedSprite : lockedSprite;
  if (engine::Button* button = _button.Get()) button->SetInteractable(open);
}

void LevelButton::Awake() {
  _button = GetComponent<engine::Button>();
  _image = GetComponent<engine::Image>();
  if (engine::Button* b = _button.Require("LevelButton._button")) {
    // The listener keeps a Ref instead of a raw pointer, so a click that arrives after this
    // component is gone does nothing.
    engine::Ref<LevelButton> self = this;
    b->onClick.AddListener([self] {
      if (LevelButton* me = self.Get()) me->Select();
    });
  }
}

void LevelButton::OnEnable() {
  engine::GameObject* prologue = prologueButton.Get();
  engine::EventSystem* events = engine::EventSystem::current();
  if (!prologue || !events) return;
  events->ClearSelection();
  events->SetSelectedGameObject(prologue);
}

void LevelButton::Start() { UpdateButtonState(); }

// ---- LevelButtonChildren ----------------------------------------------------------------------

bool LevelButtonChildren::IsUnlocked() const {
  if (LevelButton::IsUnlocked()) return true;
  return LevelUnlockHandler::IsLevelUnlockedInCloud(levelName) && DestinationExists(LevelButtonScene(levelName));
}

void LevelButtonChildren::Select() {
  // This is the derived class's own static, which hides LevelButton::selected; the two kinds of
  // button keep separate choices.
  SelectIn(selected);
  if (LevelUnlockHandler* handler = menuS.Require("LevelButtonChildren.menuS")) handler->SetLevelByString(levelName);
}

void LevelButtonChildren::OnEnable() {
  LevelButton::OnEnable();
  UpdateButtonState();
}

// Starting the prologue's button stores the prologue as the current level, replacing the choice
// stored before.
void LevelButtonChildren::Start() {
  UpdateButtonState();
  if (levelName == "Prologue")
    if (LevelUnlockHandler* handler = menuS.Require("LevelButtonChildren.menuS")) handler->SetLevelByString("Prologue");
}
