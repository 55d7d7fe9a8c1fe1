/*
 * Runs the three quality buttons, marks the chosen one with its outline and applies and stores
 * each choice. Start collects the outlines, binds the buttons and then runs the stored or
 * first-start choice through the same SetQuality as a click, so the outline, renderer and store
 * agree from the start. The enabled outline is also the record of which button to focus when the
 * menu is shown again.
 */
#include "menus/quality_menu.h"

#include "engine/base/log.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "engine/ui/event_system.h"
#include "menus/quality_levels.h"

MURK_REGISTER(QualityMenu)

void QualityMenu::Awake() { totalMemory = engine::SystemInfo::systemMemorySize; }

void QualityMenu::Start() {
  auto outlineOf = [](const engine::Ref<engine::Button>& b) {
    engine::Button* button = b.Get();
    return engine::Ref<engine::Outline>(button ? button->GetComponent<engine::Outline>() : nullptr);
  };
  lowButtonOutline = outlineOf(lowQualityButton);
  mediumButtonOutline = outlineOf(mediumQualityButton);
  highButtonOutline = outlineOf(highQualityButton);
  engine::Ref<QualityMenu> self(this);
  // The listener keeps a testable reference to the menu, since a button may outlive it.
  auto bind = [&](engine::Ref<engine::Button>& b, const char* what, void (QualityMenu::*set)()) {
    if (engine::Button* button = b.Require(what))
      button->onClick.AddListener([self, set] {
        if (QualityMenu* m = self.Get()) (m->*set)();
      });
  };
  bind(lowQualityButton, "lowQualityButton", &QualityMenu::SetQualityLow);
  bind(mediumQualityButton, "mediumQualityButton", &QualityMenu::SetQualityMedium);
  bind(highQualityButton, "highQualityButton", &QualityMenu::SetQualityHigh);
  engine::Log::Message("Total memory: {} MB", totalMemory);
  // Needs the outlines collected above. On a first start this also writes the device's default
  // into the store.
  SetDefaultOutline();
  started_ = true;
  SelectChosen();
}

void QualityMenu::OnEnable() {
  // The first enabling comes before Start, when no outline is known yet; Start makes the selection
  // itself that time.
  if (started_) SelectChosen();
}

void QualityMenu::SelectChosen() {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return;
  engine::GameObject* focused = events->currentSelectedGameObject.Get();
  // A focus that is still visible is left alone, so the selection is not pulled away from the
  // player.
  if (focused && focused->activeInHierarchy()) return;
  for (engine::Ref<engine::Outline>* o : {&lowButtonOutline, &mediumButtonOutline, &highButtonOutline})
    if (engine::Outline* each = o->Get(); each && each->enabled()) events->SetSelectedGameObject(each->gameObject());
}

void QualityMenu::SetQualityLow() { SetQuality("Low"); }
void QualityMenu::SetQualityMedium() { SetQuality("Medium"); }
void QualityMenu::SetQualityHigh() { SetQuality("High"); }

void QualityMenu::SetDefaultOutline() {
  SetQuality(engine::PreferenceStore::HasKey(QualityLevels::kKey) ? engine::PreferenceStore::GetString(QualityLevels::kKey)
                                                                  : QualityLevels::FirstStartChoice(totalMemory));
}

void QualityMenu::SetQuality(std::string quality) {
  if (const QualityLevel* level = QualityLevels::Find(quality)) {
    // In the order of the level indices, 0 for Low to 2 for High, as the index picks the entry.
    const engine::Ref<engine::Outline>* outlines[] = {&lowButtonOutline, &mediumButtonOutline, &highButtonOutline};
    EnableOutline(outlines[level->index]->Get());
    QualityLevels::Apply(*level);
  } else {
    engine::QualitySettings::SetQualityLevel(0);
  }
  engine::PreferenceStore::SetString(QualityLevels::kKey, quality);
  engine::PreferenceStore::Save();  // a choice survives a crash, not only a quit
}

void QualityMenu::EnableOutline(engine::Outline* outline) {
  // Exactly one outline matches at most; a null argument matches none and switches them all off.
  for (engine::Ref<engine::Outline>* o : {&lowButtonOutline, &mediumButtonOutline, &highButtonOutline})
    if (engine::Outline* each = o->Get()) each->SetEnabled(each == outline);
}
