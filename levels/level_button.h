#pragma once
// A level button of the level-select screen: open (its key stored, or the prologue) and built in
// this game, or locked; a click selects it. LevelButtonChildren, the kind the screen uses, also
// counts the cloud's level flags and makes its level the handler's current choice.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/scene/ui_assets.h"

class LevelUnlockHandler;

class LevelButton : public engine::Component {
  MURK_COMPONENT(LevelButton, engine::Component)
 public:
  MURK_FIELD(std::string, levelName);
  MURK_FIELD(engine::SpriteRef, unlockedSprite);
  MURK_FIELD(engine::SpriteRef, lockedSprite);
  MURK_FIELD(engine::SpriteRef, selectedSprite);
  MURK_FIELD(engine::Ref<engine::Button>, _button);
  MURK_FIELD(engine::Ref<engine::Image>, _image);
  MURK_FIELD(engine::Ref<engine::GameObject>, prologueButton);

  // Held weakly: a selection whose screen is gone reads as none.
  static inline engine::Ref<LevelButton> selected;

  void UpdateButtonState();
  MURK_OP(UpdateButtonState)
  // The click: what a tap on an interactable button does.
  virtual void Select() { SelectIn(selected); }
  virtual bool IsUnlocked() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 protected:
  template <typename T>
  void SelectIn(engine::Ref<T>& slot) {
    if (T* old = slot.Get(); old && old != this) old->UpdateButtonState();
    if (engine::Image* image = _image.Get()) image->sprite = selectedSprite;
    slot = static_cast<T*>(this);
  }
};

class LevelButtonChildren : public LevelButton {
  MURK_COMPONENT(LevelButtonChildren, LevelButton)
 public:
  MURK_FIELD(engine::Ref<LevelUnlockHandler>, menuS);

  static inline engine::Ref<LevelButtonChildren> selected;

  void Select() override;
  bool IsUnlocked() const override;

  void OnEnable() override;
  void Start() override;
};

// The scene a level button's name stands for: the level key itself, the house for "Prologue".
std::string LevelButtonScene(const std::string& levelName);
