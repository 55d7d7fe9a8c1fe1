#pragma once
// The menu's panels, one shown at a time over the start window: opening one fades the one in
// front out and the new one in, selects its first control for the keys and a pad, and Cancel
// (Escape, a pad's B) or Back closes it again, back to the one before and the control that
// opened it.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class MenuPanels : public engine::Component {
  MURK_COMPONENT(MenuPanels, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, homePanel);  // the start window, under every panel
  MURK_FIELD(float, fadeTime) = 0.25f;                     // real seconds

  void Open(engine::GameObject* panel);
  MURK_OP(Open)
  // The panel in front closes; the one under it comes back.
  void Close();
  MURK_OP(Close)
  // Every panel closes; the start window comes back.
  void CloseAll();
  MURK_OP(CloseAll)
  engine::GameObject* Front() const;
  size_t OpenCount() const { return stack_.size(); }

  // Graphics fade with their panel: each widget's opacity follows it.
  static void FadePanel(engine::GameObject* panel, float from, float to, float seconds);
  // The first control a player can use in a panel, or null.
  static engine::GameObject* FirstSelectable(engine::GameObject* panel);
  static void SelectFirst(engine::GameObject* panel);

  void Start() override;
  void Update() override;

 private:
  void Show(engine::GameObject* panel, engine::GameObject* select);
  void Hide(engine::GameObject* panel);
  engine::Task HideAfterFade(engine::Ref<engine::GameObject> panel, float seconds);
  struct Opened {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> openedFrom;  // selected again when the panel closes
  };
  std::vector<Opened> stack_;
};
