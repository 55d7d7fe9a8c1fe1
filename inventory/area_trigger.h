#pragma once
// An area that runs inventory operations set in the scene (remove a category or an id, clear,
// sort) when the player walks in.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

namespace InventoryPlus {

class Inventory;

class AreaTrigger : public engine::Component {
  MURK_COMPONENT_NAMED(AreaTrigger, engine::Component, "InventoryPlus.AreaTrigger")
 public:
  MURK_FIELD(engine::EventList, inventoryUpdates);
  MURK_FIELD(bool, playAudioOnEvent) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, eventAudio);
  MURK_FIELD(std::string, playerTag) = "Player";
  MURK_FIELD(bool, enableDebug) = true;
  MURK_FIELD(engine::Ref<Inventory>, inventory);
  MURK_FIELD(engine::Ref<engine::Collider>, col);

  void UpdateInventory();
  MURK_OP(UpdateInventory)
  // The targets of inventoryUpdates: they act on the bag of the player who walked in.
  void _RemoveCategory(const std::string& category);
  MURK_OP(_RemoveCategory)
  void _RemoveID(const std::string& itemId);
  MURK_OP(_RemoveID)
  void _ClearInventory();
  MURK_OP(_ClearInventory)
  void _Sort();
  MURK_OP(_Sort)

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace InventoryPlus

#include "inventory/inventory.h"
