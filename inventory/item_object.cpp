/*
 * Moves a carried object between the world, the player's hand and the Kitty's hand. PickUp and
 * MoveToKitty both go through Hold, which stops its physics and glides it into the hand, while
 * Drop leaves a fresh copy in the world and destroys the original. The player's currentItem and
 * currentItemCode record what is held and must change together.
 */
#include "inventory/item_object.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/animation/tween.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "play/player_controller.h"

MURK_REGISTER(ItemObject)

namespace {
PlayerController* FindPlayer() {
  engine::GameObject* go = engine::GameObject::FindWithTag("Player");
  // The search by type runs only when nothing has the tag; a tagged object without the component
  // gives null.
  return go ? go->GetComponent<PlayerController>() : engine::FindObjectOfType<PlayerController>();
}
}  // namespace

void ItemObject::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void ItemObject::Interaction() { PickUp(); }

void ItemObject::Hold(engine::GameObject* hand) {
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  if (engine::Collider* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
  // Without a hand the object stays where it is, already kinematic and with its collider off.
  if (!hand) return;
  transform().SetParent(&hand->transform());
  engine::Tweens::MoveLocal(transform(), engine::Vec3{}, kTweenTime);
  engine::Tweens::RotateLocal(transform(), engine::Quat::Identity(), kTweenTime);
}

void ItemObject::PickUp() {
  PlayerController* p = FindPlayer();
  if (!p) return;
  // Drop clears the player's item and code, so the old item has to go before the assignments
  // below.
  if (p->currentItem && p->currentItem.Get() != this) {
    p->DropItem();
    engine::Log::Message("Player has item already, dropping");
  }
  engine::Log::Message("{} picked up.", itemName);
  p->currentItem = this;
  p->currentItemCode = itemCode;
  Hold(p->itemHoldPosition.Require("PlayerController.itemHoldPosition"));
}

void ItemObject::MoveToKitty(engine::GameObject* kittyHand) {
  PlayerController* p = FindPlayer();
  Hold(kittyHand);
  // Something else in the player's hand stays recorded there.
  if (p && p->currentItem.Get() == this) {
    p->currentItem.Reset();
    p->currentItemCode.clear();
  }
}

void ItemObject::Drop() {
  PlayerController* p = FindPlayer();
  if (!p) return;
  engine::Quat rotation = p->transform().rotation();
  transform().SetRotation(rotation);
  engine::GameObject* at = p->itemDropPosition.Get();
  // With no drop point set, the item lands one unit ahead of the player.
  engine::Vec3 where = at ? at->transform().position() : p->transform().position() + p->transform().forward();
  // The copy is a free object in the world; this one leaves the hand.
  transform().SetParent(nullptr);
  engine::GameObject* copy = engine::Instantiate(gameObject(), where, rotation);
  if (copy) {
    engine::Rigidbody* body = copy->GetComponent<engine::Rigidbody>();
    if (!body) body = copy->AddComponent<engine::Rigidbody>();
    if (body) {
      // Hold froze the object being copied, so the copy's physics are switched back on before the
      // push; a kinematic body would not respond to it.
      body->isKinematic = false;
      body->useGravity = true;
    }
    if (engine::Collider* c = copy->GetComponent<engine::Collider>()) c->SetEnabled(true);
    if (body) body->AddImpulse(p->transform().forward() * kDropImpulse);
  }
  engine::Log::Message("{} dropped.", itemName);
  p->currentItem.Reset();
  p->currentItemCode.clear();
  engine::Destroy(gameObject());
}
