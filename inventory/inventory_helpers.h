#pragma once
// Small parts of the inventory package: the one interface kept across scenes, an animation's way to
// remove an object, a volume that changes scene, the key-item icon dragged into the world, and a
// flat test player for the chest and pickup rooms.
#include <cstdint>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

class GameControll;
class TapToUse;
class Slot;

namespace InventoryPlus {

class Inventory;

// Keeps the inventory interface alive across scenes; a second one met later removes itself.
class DontDestroy : public engine::Component {
  MURK_COMPONENT_NAMED(DontDestroy, engine::Component, "InventoryPlus.DontDestroy")
 public:
  void Awake() override;
};

class AnimationEventsManager : public engine::Component {
  MURK_COMPONENT_NAMED(AnimationEventsManager, engine::Component, "InventoryPlus.AnimationEventsManager")
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, parentObj);

  void DestroyParent();
  MURK_OP(DestroyParent)
};

class ChangeScene : public engine::Component {
  MURK_COMPONENT_NAMED(ChangeScene, engine::Component, "InventoryPlus.ChangeScene")
 public:
  MURK_FIELD(int32_t, sceneIndex) = 0;
  MURK_FIELD(std::string, playerTag) = "Player";
  // The inventory save system on the same object, when there is one.
  MURK_FIELD(engine::Ref<engine::Component>, saveSystem);

  // The scene of a number, in the order the game's scenes are numbered; empty when none.
  static std::string SceneOfIndex(int index);

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
};

// The test player of the chest rooms, moved on the ground plane by the raw axes.
class PlayerController : public engine::Component {
  MURK_COMPONENT_NAMED(PlayerController, engine::Component, "InventoryPlus.PlayerController")
 public:
  MURK_FIELD(float, moveSpeed) = 5;
  MURK_FIELD(float, moveSmoothness) = 0.1f;
  MURK_FIELD(engine::Ref<engine::GameObject>, character);
  MURK_FIELD(engine::Ref<Inventory>, inventory);
  MURK_FIELD(engine::Ref<engine::Component>, inputReader);
  MURK_FIELD(engine::Ref<engine::Rigidbody>, rb);
  MURK_FIELD(engine::Vec2, targetVelocity);
  MURK_FIELD(engine::Vec2, currentVelocity);
  MURK_FIELD(engine::Vec3, leftFacing) = {1, 1, 1};
  MURK_FIELD(engine::Vec3, rightFacing) = {-1, 1, 1};
  MURK_FIELD(bool, controllerEnabled) = true;

  void EnableController(bool enable);
  MURK_OP(EnableController)

  // The bag of a player object: its own test player's, else the bag interface it carries (the
  // first-person player holds the bag's screen among its children). Null when it has none.
  static Inventory* InventoryOf(engine::GameObject* player);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace InventoryPlus

// The key-item icon of the slot strip, dragged into the world to use it on what lies there.
class ItemDrag : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
  MURK_COMPONENT(ItemDrag, engine::Component)
 public:
  MURK_FIELD(engine::Ref<GameControll>, m_gameControll);
  MURK_FIELD(engine::Ref<TapToUse>, m_interactScript);
  MURK_FIELD(engine::Ref<Slot>, m_mySlot);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_parent);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_newParent);

  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void Awake() override;
};

#include "interaction/interact.h"
#include "inventory/inventory.h"
