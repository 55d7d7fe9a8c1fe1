/*
 * Mirrors collider components into the physics world. Enabling a component describes its shape and
 * pose, creates a world collider and keeps its handle. Sync then pushes what differs from the last
 * description sent, and AcceptPoseFromWorld carries poses the other way. Both rely on synced_ and
 * syncedVersion_, the state the two sides last agreed on, so code that changes one side must keep
 * them current.
 */
#include "engine/physics/collider_components.h"

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

PhysicsCollider* Collider::Body() const { return Physics::World().Get(handle_); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
  PhysicsCollider* b = Body();
  return b ? b->WorldBounds() : Bounds{transform().position(), transform().position()};
}

Vec3 Collider::ClosestPoint(Vec3 p) const { return Physics::World().ClosestPoint(handle_, p).value_or(p); }

Collider* Collider::FromHandle(ColliderHandle h) {
  PhysicsCollider* b = Physics::World().Get(h);
  // Placed stores the component's instance id as userId; the cast gives null when the id belongs
  // to another kind of object.
  return b ? dynamic_cast<Collider*>(Object::FindById(b->userId)) : nullptr;
}

ColliderDesc Collider::Placed(ColliderDesc d) const {
  const Transform& t = transform();
  d.position = t.position();
  d.rotation = t.rotation();
  d.scale = t.lossyScale();
  d.isTrigger = isTrigger;
  d.layer = gameObject()->layer;
  d.material = material.name;
  d.userId = GetInstanceID();
  return d;
}

void Collider::Create() {
  ColliderDesc d = Describe();
  handle_ = Physics::World().CreateCollider(d);
  if (!handle_.IsValid()) {
    Log::Error("The collider of '{}' could not be made", gameObject()->name);
    return;
  }
  // Recording what was just sent keeps the first Sync from sending it all again.
  synced_ = d;
  syncedVersion_ = transform().Version();
  // A collider under a moving body (not on it) still counts as part of a body for triggers.
  Rigidbody* rb = attachedRigidbody();
  if (rb && rb->gameObject() != gameObject()) Body()->SetBodyMark(true);
}

void Collider::Remove() {
  if (handle_.IsValid()) Physics::World().RemoveCollider(handle_);
  handle_ = {};
}

void Collider::OnEnable() {
  Create();
  Physics::Get().Register(this);
}

void Collider::OnDisable() {
  // Pairs are ended while handle_ is still set; Remove clears it.
  Physics::Get().EndPairsOf(this);
  Remove();
  Physics::Get().Unregister(this);
}

void Collider::OnDestroy() {
  // Remove clears handle_, so a component that was already disabled is not torn down twice.
  if (handle_.IsValid()) OnDisable();
}

void Collider::Sync() {
  PhysicsCollider* b = Body();
  if (!b) return;
  uint64_t version = transform().Version();
  ColliderDesc d = Describe();
  if (version != syncedVersion_) {
    b->SetPose(d.position, d.rotation);
    if (!(d.scale == synced_.scale)) b->SetScale(d.scale);
    syncedVersion_ = version;
  }
  if (d.isTrigger != synced_.isTrigger) b->SetTrigger(d.isTrigger);
  if (d.layer != synced_.layer) b->SetLayer(d.layer);
  if (d.material != synced_.material) b->SetMaterial(d.material);
  if (!(d.center == synced_.center)) b->SetCenter(d.center);
  if (d.shape == ShapeType::Box && !(d.size == synced_.size)) b->SetSize(d.size);
  if (d.shape == ShapeType::Sphere || d.shape == ShapeType::Capsule) {
    if (d.radius != synced_.radius) b->SetRadius(d.radius);
    if (d.shape == ShapeType::Capsule && d.height != synced_.height) b->SetHeight(d.height);
    if (d.shape == ShapeType::Capsule && d.direction != synced_.direction) b->SetDirection(d.direction);
  }
  synced_ = d;
}

void Collider::AcceptPoseFromWorld() {
  PhysicsCollider* b = Body();
  if (!b) return;
  transform().SetPositionAndRotation(b->Position(), b->Rotation());
  // Read after the write above, so it covers that write too. With the older value kept, the next
  // Sync would take the step's result for a move made on the object and teleport the body.
  syncedVersion_ = transform().Version();
  synced_.position = b->Position();
  synced_.rotation = b->Rotation();
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  // Sync does not compare meshes, so a live collider is remade to take the new one. Its handle is
  // replaced, so a copy taken earlier must not be relied on.
  if (handle_.IsValid()) {
    Remove();
    Create();
  }
}

void MeshCollider::Create() {
  if (!mesh_) return;  // nothing to collide with until it has triangles
  Collider::Create();
}

MURK_REGISTER(Collider)
MURK_REGISTER(BoxCollider)
MURK_REGISTER(SphereCollider)
MURK_REGISTER(CapsuleCollider)
MURK_REGISTER(MeshCollider)

}  // namespace engine
