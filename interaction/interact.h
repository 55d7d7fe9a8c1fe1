#pragma once
// Tap-to-use: a tap on the screen (touch mode) or the "Interact" button with the pointer (pointer
// mode) casts a ray from the main camera, and what the hit object carries decides the use: an
// InteractObject fires (perhaps only with the right key item dragged onto it), a key item or a
// picture paper flies to the eyes and then to the corner of the screen, a security computer opens
// the camera view, a door opens or closes, a locked automatic door wants its key item.
// InteractOLD is the earlier form, without the touch icon and the on-screen button.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/physics/physics.h"
#include "engine/render/geometry.h"
#include "engine/scene/game_object.h"

class GameControll;
class PlayerController;
class PicturePaper;
class Item;

class TapToUse : public engine::Component {
  MURK_COMPONENT(TapToUse, engine::Component)
 public:
  MURK_FIELD(engine::Ref<GameControll>, m_gameController);
  MURK_FIELD(float, rayDistance) = 3;
  MURK_FIELD(engine::LayerMask, interactLayers);
  MURK_FIELD(std::string, interactTag);
  MURK_FIELD(engine::Ref<PlayerController>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_examineTransform);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_paperScreenTransform);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_itemScreenTransform);
  MURK_FIELD(float, m_moveSpeed) = 6;
  MURK_FIELD(float, m_paperShowTime) = 2;
  MURK_FIELD(float, m_itemShowTime) = 1;
  MURK_FIELD(bool, m_readPaper) = false;
  MURK_FIELD(bool, m_takeItem) = false;
  MURK_FIELD(engine::Ref<PicturePaper>, m_paper);
  MURK_FIELD(engine::Ref<Item>, m_item);
  MURK_FIELD(int32_t, m_readState) = 0;
  MURK_FIELD(int32_t, m_itemTakeState) = 0;

  void DropItemCheck(int id);
  MURK_OP(DropItemCheck)
  void CheckRaycastedObject(engine::GameObject* target, int dragID);
  void ReadPaper();
  MURK_OP(ReadPaper)
  void TakingItem();
  MURK_OP(TakingItem)
  engine::Task WaitForPaperShow();
  MURK_OP(WaitForPaperShow)
  engine::Task WaitForItemShow();
  MURK_OP(WaitForItemShow)

  void Start() override;
  void Update() override;

 protected:
  // Casts from the main camera through a screen point; the hit object that carries interactTag
  // (the collider's object or the nearest parent with the tag), or null.
  engine::GameObject* CastThrough(engine::Vec2 screenPoint, bool* hitAnything = nullptr);
  engine::GameObject* Tagged(engine::GameObject* hit) const;
  virtual void ShowInteractIcon(bool) {}
  bool PlayerLocked() const;
  engine::Vec2 PointerPosition() const;
  static engine::Vec2 ViewCentre();

 private:
  // Moves toward the target by the blend rate; true on arrival (within d and a degrees).
  static void StopColliding(engine::GameObject& taken);
  bool FlyTo(engine::Transform& what, const engine::GameObject* target, float d, float a);
  void PlayAtMe(const engine::AudioClipRef& clip);
};

class Interact : public TapToUse {
  MURK_COMPONENT(Interact, TapToUse)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, interactIcon);

  void InteractButton();
  MURK_OP(InteractButton)

  engine::Ray _rayButton;
  engine::RaycastHit _hitButton;

 protected:
  void ShowInteractIcon(bool on) override;
};

class InteractOLD : public TapToUse {
  MURK_COMPONENT(InteractOLD, TapToUse)
};

#include "inventory/slot_inventory.h"
#include "interaction/picture_paper.h"
