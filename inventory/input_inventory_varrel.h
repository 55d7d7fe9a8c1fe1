#pragma once
// The bag's second input reader: key I opens and closes the bag without holding the player still
// (a button may call InventoryOpenClose, which does), the selection and the action buttons work as
// InputReader's, and the pointer is left as it is.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "inventory/ui_details.h"

class PlayerController;

class InputInventoryVarrel : public engine::Component {
  MURK_COMPONENT(InputInventoryVarrel, engine::Component)
 public:
  MURK_NESTED_ENUM(ActionState, Inventory, HUD, Both)

  MURK_FIELD(std::string, InventoryOnHorizontalInput) = "Horizontal";
  MURK_FIELD(std::string, InventoryOffHorizontalInput) = "Mouse ScrollWheel";
  MURK_FIELD(bool, enableMouseInventoryOff) = false;
  MURK_FIELD(engine::Ref<InventoryPlus::Inventory>, inventory);
  MURK_FIELD(engine::Ref<InventoryPlus::UIDetails>, details);
  MURK_FIELD(bool, playAudioOnSelection) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, selectionAudio);
  MURK_FIELD(bool, inventoryOn) = false;
  MURK_FIELD(engine::Ref<engine::GameObject>, currentSelectedObj);
  MURK_FIELD(engine::Ref<engine::Component>, inputModule);
  MURK_FIELD(engine::Ref<engine::EventSystem>, eventSystem);
  MURK_FIELD(engine::Ref<PlayerController>, player);
  MURK_FIELD(ActionState, performUse) = ActionState::Both;
  MURK_FIELD(ActionState, performDrop) = ActionState::Both;
  MURK_FIELD(ActionState, performSort) = ActionState::Inventory;
  MURK_FIELD(ActionState, performSwap) = ActionState::Inventory;
  MURK_FIELD(ActionState, performEquip) = ActionState::Inventory;

  void InventoryOpenClose();
  MURK_OP(InventoryOpenClose)
  void ShowCursor(bool) {}
  MURK_OP(ShowCursor)
  void UpdateSelection();
  void ToggleInventory();
  void InventoryActions();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetNavigation();
  engine::Ref<engine::GameObject> lastSelected_;
};

#include "play/player_controller.h"
