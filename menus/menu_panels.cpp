/*
 * Keeps a stack of opened panels over a start window and fades from one to the next. Open hides
 * what is in front, pushes the new panel together with the control selected at that moment, and
 * shows it; Close pops the entry, hides its panel and shows the one under it, or the start window
 * when the stack has run empty. Show takes effect at once while Hide switches the panel off only
 * after its fade, so the two are tied by a coroutine name built from the panel's name; panels of
 * one menu therefore need different names.
 */
#include "menus/menu_panels.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "menus/key_bind_button.h"

MURK_REGISTER(MenuPanels)

using engine::GameObject;

namespace {
void ForEachInside(GameObject* go, const std::function<void(GameObject*)>& fn) {
  fn(go);
  for (engine::Transform* child : go->transform().children()) ForEachInside(child->gameObject(), fn);
}
}  // namespace

void MenuPanels::FadePanel(GameObject* panel, float from, float to, float seconds) {
  if (!panel) return;
  // A switch shows its state by its check mark's opacity: that one is the switch's own.
  std::vector<const engine::Graphic*> checkMarks;
  // A walk of its own, because a toggle's mark may come anywhere in the tree, even before the
  // toggle itself.
  ForEachInside(panel, [&](GameObject* go) {
    for (engine::Toggle* t : go->GetComponents<engine::Toggle>())
      if (const engine::Graphic* mark = t->graphic.Get()) checkMarks.push_back(mark);
  });
  ForEachInside(panel, [&](GameObject* go) {
    for (engine::Graphic* g : go->GetComponents<engine::Graphic>()) {
      if (std::find(checkMarks.begin(), checkMarks.end(), g) != checkMarks.end()) continue;
      // Set at once, so the fade starts from a known value even when an earlier fade was cut
      // short.
      g->opacity = from;
      g->CrossFadeAlpha(to, seconds, true);
    }
  });
}

GameObject* MenuPanels::FirstSelectable(GameObject* panel) {
  GameObject* found = nullptr;
  if (!panel) return nullptr;
  // The walk goes parent first, then children in order, and cannot stop early, so a filled found
  // turns the remaining visits into no-ops.
  ForEachInside(panel, [&](GameObject* go) {
    if (found || !go->activeInHierarchy()) return;
    if (auto* s = go->GetComponent<engine::Selectable>(); s && s->IsInteractable() && s->enabled()) found = go;
  });
  return found;
}

void MenuPanels::SelectFirst(GameObject* panel) {
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(FirstSelectable(panel));
}

GameObject* MenuPanels::Front() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (GameObject* go = it->panel.Get()) return go;
  return nullptr;
}

void MenuPanels::Start() {
  if (GameObject* home = homePanel.Get(); home && home->activeSelf()) SelectFirst(home);
}

void MenuPanels::Show(GameObject* panel, GameObject* select) {
  StopCoroutine("Hide:" + panel->name);
  // Switched on before the selection below, since both the check on select and FirstSelectable
  // pass over objects that are not active in the hierarchy.
  panel->SetActive(true);
  FadePanel(panel, 0, 1, fadeTime);
  engine::EventSystem* events = engine::EventSystem::current();
  if (select && select->activeInHierarchy() && events) events->SetSelectedGameObject(select);
  else SelectFirst(panel);
}

void MenuPanels::Hide(GameObject* panel) {
  FadePanel(panel, 1, 0, fadeTime);
  StartCoroutine(HideAfterFade(panel, fadeTime), "Hide:" + panel->name);
}

engine::Task MenuPanels::HideAfterFade(engine::Ref<GameObject> panel, float seconds) {
  co_await engine::WaitRealtime(seconds);
  // The panel may have been destroyed during the wait.
  if (GameObject* go = panel.Get()) {
    go->SetActive(false);
    FadePanel(go, 1, 1, 0);  // shown whole when something else switches it on
  }
}

void MenuPanels::Open(GameObject* panel) {
  if (!panel || panel == Front()) return;
  // Taken before the stack changes. With A then B open, Open(A) hides B, drops A's old entry and
  // pushes a new one, leaving B, A; closing A then leads back to B.
  GameObject* behind = Front();
  if (!behind) behind = homePanel.Get();
  engine::EventSystem* events = engine::EventSystem::current();
  // Read before Show below, which moves the selection into the new panel.
  GameObject* from = events ? events->selected() : nullptr;
  // A panel opened again from deeper in comes to the front once, not twice.
  stack_.erase(std::remove_if(stack_.begin(), stack_.end(), [&](auto& o) { return o.panel.Get() == panel || !o.panel; }),
               stack_.end());
  if (behind && behind->activeSelf()) Hide(behind);
  stack_.push_back({panel, from});
  Show(panel, nullptr);
}

void MenuPanels::Close() {
  GameObject* front = Front();
  if (!front) return;
  GameObject* from = stack_.back().openedFrom.Get();
  stack_.pop_back();
  Hide(front);
  GameObject* under = Front();
  if (!under) under = homePanel.Get();
  if (under) Show(under, from);
}

void MenuPanels::CloseAll() {
  while (Front()) Close();
}

void MenuPanels::Update() {
  if (!Front() || !engine::Input::GetButtonDown("Cancel")) return;
  // Escape while a key row listens gives up the listening, not the panel.
  for (KeyBindButton* row : engine::FindObjectsOfType<KeyBindButton>())
    if (row->Busy()) return;
  Close();
}
