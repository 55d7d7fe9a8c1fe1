/*
 * Turns selection and input into calls on the bag. Update first settles which object is selected,
 * then passes its slot to the shared InventoryActions, so a key acts on the selection of the same
 * frame. ToggleInventory flips inventoryOn, and the touch rig, pointer, player lock, panel and
 * horizontal axis are set from that flag.
 */
#include "inventory/input_reader.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/input/input.h"
#include "inventory/inventory_keys.h"

MURK_REGISTER(InputReader)

void InputReader::Awake() {
  eventSystem = GetComponent<engine::EventSystem>();
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  // Starts with the closed bag's axis; ToggleInventory exchanges it when the bag opens or closes.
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

InventoryPlus::UISlot* InputReader::Selected() const { return InventoryPlus::SlotOf(currentSelectedObj); }

void InputReader::UpdateSelection() {
  // The scene's event system may come after this object in the file.
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  if (!InventoryPlus::FollowSelection(eventSystem.Get(), currentSelectedObj, lastSelected_)) return;
  if (playAudioOnSelection)
    if (engine::AudioSource* s = selectionAudio.Get()) s->Play();
  if (InventoryPlus::UIDetails* d = details.Get(); d && inventoryOn) d->UpdateDetails(Selected(), true);
}

void InputReader::InventoryActions() {
  InventoryPlus::InventoryActions(inventory.Get(), Selected(), details.Get(), inventoryOn,
                                  {static_cast<int>(performUse), static_cast<int>(performDrop), static_cast<int>(performSort),
                                   static_cast<int>(performSwap), static_cast<int>(performEquip)});
}

void InputReader::ToggleInventory() {
  inventoryOn = !inventoryOn;
  if (engine::GameObject* rig = touchControlsRig.Get()) rig->SetActive(!inventoryOn);
  ShowCursor(inventoryOn);
  if (PlayerController* p = player.Get()) p->locked = inventoryOn;
  InventoryPlus::Inventory* bag = inventory.Require("InputReader.inventory");
  if (bag) {
    bag->ShowInventory(inventoryOn);
    // A swap waiting for its second slot, or a drag under way, must not carry over into the other
    // state.
    bag->ForceEndSwap();
  }
  HandleConfigurationButton(inventoryOn);
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  engine::EventSystem* es = eventSystem.Get();
  if (es) es->horizontalAxis = inventoryOn ? InventoryOnHorizontalInput : InventoryOffHorizontalInput;
  // The missing bag is checked this late so that pointer, player lock and axis still match
  // inventoryOn without one.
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
    // The state is saved on the first show only. A second ShowCursor(true) would otherwise record
    // the freed pointer, and closing would restore that instead of the game's own.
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
