/*
 * Ties a component's fields and transform to a character body in the physics world. Before a move,
 * changed fields and outside transform changes are pushed to the body; after it, the body's
 * position, grounded state and velocity are copied back and the contacts are reported to the
 * object's components. The transform's version number tells the two directions apart, so it must
 * be saved after every write made here.
 */
#include "engine/physics/character_controller.h"

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

namespace engine {

CharacterBody* CharacterController::Character() const { return Physics::World().Get(character_); }

void CharacterController::Create() {
  CharacterDesc d;
  d.position = transform().position();
  d.height = height;
  d.radius = radius;
  d.center = center;
  d.slopeLimit = slopeLimit;
  d.stepOffset = stepOffset;
  d.skinWidth = skinWidth;
  d.layer = gameObject()->layer;
  d.userId = GetInstanceID();
  character_ = Physics::World().CreateCharacter(d);
  CharacterBody* body = Character();
  if (!body) {
    Log::Error("The character body of '{}' could not be made", gameObject()->name);
    return;
  }
  handle_ = body->GetCollider();
  // The description carries neither the trigger flag nor the material, so both are set on the
  // finished collider.
  if (PhysicsCollider* c = Body()) {
    c->SetTrigger(isTrigger);
    c->SetMaterial(material.name);
  }
  // Records what the collider was just given, so the next Sync sends only what has changed since.
  synced_ = {};
  synced_.layer = d.layer;
  synced_.isTrigger = isTrigger;
  synced_.material = material.name;
  syncedVersion_ = transform().Version();
}

void CharacterController::Remove() {
  if (character_.IsValid()) Physics::World().RemoveCharacter(character_);
  character_ = {};
  handle_ = {};
}

void CharacterController::Sync() {
  CharacterBody* body = Character();
  if (!body) return;
  // A move saves the version after writing the transform, so a difference here means something
  // else moved the object. That position is taken as it is, without a sweep.
  if (transform().Version() != syncedVersion_) {  // teleported by the game
    body->SetPosition(transform().position());
    syncedVersion_ = transform().Version();
  }
  if (body->Height() != height) body->SetHeight(height);
  if (body->Radius() != radius) body->SetRadius(radius);
  if (!(body->Center() == center)) body->SetCenter(center);
  if (body->SlopeLimit() != slopeLimit) body->SetSlopeLimit(slopeLimit);
  if (body->StepOffset() != stepOffset) body->SetStepOffset(stepOffset);
  if (body->SkinWidth() != skinWidth) body->SetSkinWidth(skinWidth);
  PhysicsCollider* c = Body();
  // The assignment inside the call updates the record and the collider together; the lines below
  // do the same.
  if (c && gameObject()->layer != synced_.layer) c->SetLayer(synced_.layer = gameObject()->layer);
  if (c && isTrigger != synced_.isTrigger) c->SetTrigger(synced_.isTrigger = isTrigger);
  if (c && material.name != synced_.material) c->SetMaterial(synced_.material = material.name);
}

// The transform and the state fields are written before any contact is reported, so receivers
// already see where the move ended. Callers must have checked that the body exists.
CollisionFlags CharacterController::After(CollisionFlags flags) {
  CharacterBody* body = Character();
  transform().SetPosition(body->Position());
  syncedVersion_ = transform().Version();
  isGrounded = body->IsGrounded();
  velocity = body->Velocity();
  flags_ = flags;
  // Reported to every component of the object, as the move's contacts.
  std::vector<ControllerColliderHit> hits;
  // Copied out first, because a receiver may move this controller again and change the body's own
  // list during the loop.
  for (const CharacterHit& h : body->Hits()) {
    ControllerColliderHit hit;
    hit.controller = this;
    hit.collider = Collider::FromHandle(h.collider);
    hit.gameObject = hit.collider ? hit.collider->gameObject() : nullptr;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.moveDirection = h.moveDirection;
    hit.moveLength = h.moveLength;
    hit.material = h.material;
    hits.push_back(hit);
  }
  Ref<GameObject> self(gameObject());
  for (const ControllerColliderHit& hit : hits) {
    // A receiver may destroy this object, so the weak reference is tested before the object is
    // touched for the next contact.
    if (!self) break;
    std::vector<Ref<Component>> receivers;
    // Components are gathered as references before any is called, so one that adds or removes
    // components does not disturb the loop, and one destroyed midway is skipped.
    for (auto& c : gameObject()->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers)
      if (Component* c = r.Get()) c->OnControllerColliderHit(hit);
  }
  return flags;
}

CollisionFlags CharacterController::Move(Vec3 displacement) {
  CharacterBody* body = Character();
  if (!body || !isActiveAndEnabled()) return {};
  // Must come before the move, or the body would start from its old place and After would
  // overwrite a teleport.
  Sync();
  return After(body->Move(displacement, Time::deltaTime()));
}

bool CharacterController::SimpleMove(Vec3 speed) {
  CharacterBody* body = Character();
  if (!body || !isActiveAndEnabled()) return false;
  Sync();
  After(body->SimpleMove(speed, Time::deltaTime()));
  // Read after the contacts were reported, so it reflects a further move made by a receiver.
  return isGrounded;
}

MURK_REGISTER(CharacterController)

}  // namespace engine
