#pragma once
// A world pickup: walking into it gives its stacks to the bag (and may take some away). It is also
// what dropped and overflowing items become in the world; such a pickup waits until the player,
// who stands on it when it appears, has stepped out of it once. Its picture faces the camera.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "inventory/item_slot.h"

namespace InventoryPlus {

class Inventory;

class PickUp : public engine::Component {
  MURK_COMPONENT_NAMED(PickUp, engine::Component, "InventoryPlus.PickUp")
 public:
  MURK_FIELD(std::vector<ItemSlot>, addToInventory);
  MURK_FIELD(std::vector<ItemSlot>, removeFromInventory);
  MURK_FIELD(bool, playAudioOnEvent) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, eventAudio);
  MURK_FIELD(engine::SpriteRef, bagSprite);
  MURK_FIELD(engine::Ref<engine::SpriteRenderer>, itemSprite);
  MURK_FIELD(std::string, playerTag) = "Player";
  MURK_FIELD(engine::Ref<engine::Animator>, anim);
  MURK_FIELD(bool, destroyWhenCalled) = true;
  MURK_FIELD(bool, enableDebug) = true;
  MURK_FIELD(engine::Ref<Inventory>, inventory);
  MURK_FIELD(engine::Ref<engine::Collider>, col);
  MURK_FIELD(bool, hasExitedTrigger) = true;

  void ManageDrop(const std::vector<Stack>& stacks, bool triggerExit);
  static bool IsSameType(const std::vector<ItemSlot>& stacks);
  void UpdateInventory();
  MURK_OP(UpdateInventory)
  void AddInventory();
  MURK_OP(AddInventory)
  void RemoveInventory();
  MURK_OP(RemoveInventory)
  // Served and on its way out: a save leaves it out.
  bool Spent() const { return spent_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void SetPicture(const std::vector<ItemSlot>& stacks);
  bool spent_ = false;
};

}  // namespace InventoryPlus

#include "inventory/inventory.h"
