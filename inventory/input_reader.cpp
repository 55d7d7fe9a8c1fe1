#include "inventory/input_reader.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/input/input.h"

MURK_REGISTER(InputReader)

void InputReader::Awake() {
  eventSystem = GetComponent<engine::EventSystem>();
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  if (engine::EventSystem* es = eventSystem.Get()) es->horizontalAxis = InventoryOffHorizontalInput;
}

void InputReader::Start() {
  if (InventoryPlus::Inventory* bag = inventory.Require("InputReader.inventory")) {
    bag->SelectFirstHotbarSlot();
    bag->ClearSwap();
  }
}

void InputReader::Update() {
  UpdateSelection();
  InventoryActions();
}

InventoryPlus::UISlot* InputReader::Selected() const {
  engine::GameObject* go = currentSelectedObj.Get();
  return go ? go->GetComponent<InventoryPlus::UISlot>() : nullptr;
}

void InputReader::UpdateSelection() {
  // The scene's event system may come after this object in the file.
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  engine::EventSystem* es = eventSystem.Get();
  if (!es) return;
  // A slot always stays selected: tapping empty space brings the last one back.
  if (engine::GameObject* now = es->selected()) currentSelectedObj = now;
  else if (engine::GameObject* keep = currentSelectedObj.Get(); keep && !es->alreadySelecting())
    es->SetSelectedGameObject(keep);
  if (currentSelectedObj.Get() == lastSelected_.Get()) return;
  lastSelected_ = currentSelectedObj;
  if (playAudioOnSelection)
    if (engine::AudioSource* s = selectionAudio.Get()) s->Play();
  if (InventoryPlus::UIDetails* d = details.Get(); d && inventoryOn) d->UpdateDetails(Selected(), true);
}

void InputReader::InventoryActions() {
  InventoryPlus::Inventory* bag = inventory.Get();
  if (!bag) return;
  InventoryPlus::UISlot* slot = Selected();
  auto act = [&](const char* key, ActionState state, void (InventoryPlus::Inventory::*action)(InventoryPlus::UISlot*)) {
    if (!engine::Input::GetKeyDown(key) || !slot || !Allowed(state)) return;
    (bag->*action)(slot);
    if (InventoryPlus::UIDetails* d = details.Get(); d && inventoryOn) d->UpdateDetails(slot, false);
  };
  act("U", performUse, &InventoryPlus::Inventory::UseItem);
  act("Q", performDrop, &InventoryPlus::Inventory::DropItem);
  if (engine::Input::GetKeyDown("M") && slot && Allowed(performSort)) {
    bag->Sort();
    if (InventoryPlus::UIDetails* d = details.Get(); d && inventoryOn) d->UpdateDetails(slot, false);
  }
  act("E", performEquip, &InventoryPlus::Inventory::EquipItem);
  act("N", performSwap, &InventoryPlus::Inventory::SwapItem);
  if (engine::Input::GetKeyDown("Escape")) {
    bag->ClearSwap();
    if (InventoryPlus::UIDetails* d = details.Get(); d && inventoryOn && slot) d->UpdateDetails(slot, false);
  }
}

void InputReader::ToggleInventory() {
  inventoryOn = !inventoryOn;
  if (engine::GameObject* rig = touchControlsRig.Get()) rig->SetActive(!inventoryOn);
  ShowCursor(inventoryOn);
  if (PlayerController* p = player.Get()) p->locked = inventoryOn;
  InventoryPlus::Inventory* bag = inventory.Require("InputReader.inventory");
  if (bag) {
    bag->ShowInventory(inventoryOn);
    bag->ForceEndSwap();
  }
  HandleConfigurationButton(inventoryOn);
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  engine::EventSystem* es = eventSystem.Get();
  if (es) es->horizontalAxis = inventoryOn ? InventoryOnHorizontalInput : InventoryOffHorizontalInput;
  if (!bag) return;
  if (inventoryOn) bag->SelectFirstInventorySlot();
  else bag->SelectFirstHotbarSlot();
}

void InputReader::HandleConfigurationButton(bool value) {
  if (engine::GameObject* b = settingsButton.Get()) b->SetActive(!value);
}

void InputReader::ShowCursor(bool show) {
  if (enableMouseInventoryOff) return;
  // An open bag shows and frees the pointer; closing gives back what the game had before.
  if (show) {
    if (!freed_) wasVisible_ = engine::Input::cursorVisible(), wasLock_ = engine::Input::cursorLockState();
    freed_ = true;
    engine::Input::SetCursorVisible(true);
    engine::Input::SetCursorLockState(engine::CursorLockMode::None);
  } else if (freed_) {
    freed_ = false;
    engine::Input::SetCursorVisible(wasVisible_);
    engine::Input::SetCursorLockState(wasLock_);
  }
}
