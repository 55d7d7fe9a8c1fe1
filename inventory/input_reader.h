#pragma once
// The bag's input: opening and closing it (the "Inventory" button, Tab or I), keeping a slot
// selected, the detail panel following the selection, and the action keys on the selected slot
// (U use, Q drop, M sort, E equip, N swap, Escape calls a swap off, or the controller's buttons
// bound to the same actions).
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "inventory/ui_details.h"

class PlayerController;

class InputReader : public engine::Component {
  MURK_COMPONENT(InputReader, engine::Component)
 public:
  // When each action key works.
  MURK_NESTED_ENUM(ActionState, Inventory, HUD, Both)

  MURK_FIELD(std::string, InventoryOnHorizontalInput) = "Horizontal";
  MURK_FIELD(std::string, InventoryOffHorizontalInput) = "Mouse ScrollWheel";
  MURK_FIELD(bool, enableMouseInventoryOff) = false;
  MURK_FIELD(ActionState, performUse) = ActionState::Both;
  MURK_FIELD(ActionState, performDrop) = ActionState::Both;
  MURK_FIELD(ActionState, performSort) = ActionState::Inventory;
  MURK_FIELD(ActionState, performSwap) = ActionState::Inventory;
  MURK_FIELD(ActionState, performEquip) = ActionState::Inventory;
  MURK_FIELD(bool, playAudioOnSelection) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, selectionAudio);
  MURK_FIELD(engine::Ref<InventoryPlus::Inventory>, inventory);
  MURK_FIELD(engine::Ref<InventoryPlus::UIDetails>, details);
  MURK_FIELD(engine::Ref<engine::GameObject>, touchControlsRig);
  MURK_FIELD(bool, inventoryOn) = false;
  MURK_FIELD(engine::Ref<engine::GameObject>, currentSelectedObj);
  MURK_FIELD(engine::Ref<engine::Component>, inputModule);
  MURK_FIELD(engine::Ref<engine::EventSystem>, eventSystem);
  MURK_FIELD(engine::Ref<PlayerController>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, settingsButton);

  void ToggleInventory();
  MURK_OP(ToggleInventory)
  void HandleConfigurationButton(bool value);
  MURK_OP(HandleConfigurationButton)
  void ShowCursor(bool show);
  MURK_OP(ShowCursor)
  void UpdateSelection();
  void InventoryActions();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  InventoryPlus::UISlot* Selected() const;
  engine::Ref<engine::GameObject> lastSelected_;
  bool freed_ = false, wasVisible_ = true;
  engine::CursorLockMode wasLock_ = engine::CursorLockMode::None;
};

#include "play/player_controller.h"
