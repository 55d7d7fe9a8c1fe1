/*
 * Owns the Bullet world and keeps three views of each enabled collider in step: Bullet's object,
 * the ray tree leaf and, for meshes, the mesh list. Insert and Extract are the pair that adds to
 * and takes from all three, and changes to bodies or layers go through Reinsert so that pairs form
 * again. Step runs the simulation, refreshes the leaves of bodies that moved, then reads Bullet's
 * contact manifolds into trigger and contact pairs. Comparing these with the pairs of earlier
 * steps yields the events, which last until the next Step.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/query_callbacks.h"

namespace engine {

namespace {
// Resting bodies may sit slightly apart from what holds them up, so the wake box is widened by
// this on every side.
constexpr float kWakeMargin = 0.05f;
// Ray tree bounds grow by these: a little for what rarely moves, so rounding never loses a hit,
// and more for bodies, so most steps leave their leaves where they are.
constexpr float kStillMargin = 0.01f;
constexpr float kMovingMargin = 0.1f;

float RayMargin(const PhysicsCollider& c) { return c.HasBody() ? kMovingMargin : kStillMargin; }

struct WakeCallback : btBroadphaseAabbCallback {
  // Only dynamic bodies are woken; returning true keeps the search going through the rest of the
  // box.
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

// The order of the arguments matters: the first becomes the trigger, or a, in the events.
TrackedPair MakePair(const PhysicsCollider& a, const PhysicsCollider& b) {
  return {a.Handle(), b.Handle(), a.user, a.userId, b.user, b.userId};
}
}  // namespace

struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsWorld& w) : world(w) {}
  // Bullet asks this when two bounds start to overlap, and a refusal means no manifold and so no
  // event for the pair.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsCollider* a = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsCollider* b = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && world.PairWanted(*a, *b);
  }
  const PhysicsWorld& world;
};

// Each Bullet part takes raw pointers to those built before it, so they are made in this order.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())),
      pairFilter_(std::make_unique<PairFilter>(*this)) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Static colliders refresh their bounds when moved; the rest are refreshed by the step.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
  // Objects have to leave the dynamics world before their memory goes, as Bullet holds plain
  // pointers to them.
  colliders_.ForEach([&](PhysicsCollider& c) {
    if (c.inBullet_) dynamics_->removeRigidBody(c.object_.get());
    c.inBullet_ = false;
  });
}

bool PhysicsWorld::PairWanted(const PhysicsCollider& a, const PhysicsCollider& b) const {
  if (&a == &b || !layers_.Collide(a.Layer(), b.Layer())) return false;
  // A trigger needs a body of either kind on one side, while solid colliders need a dynamic one. A
  // kinematic body thus pairs with a static trigger but not with a static wall.
  if (a.IsTrigger() || b.IsTrigger()) return a.HasBody() || b.HasBody();
  return a.IsDynamic() || b.IsDynamic();
}

ColliderHandle PhysicsWorld::MakeCollider(ColliderDesc desc, bool character) {
  if (!ValidateColliderDesc(desc)) return {};
  PhysicsCollider* made = nullptr;
  // The collider is built inside Emplace because it has to know its own handle from the start.
  ColliderHandle h = colliders_.Emplace([&](ColliderHandle handle) {
    auto c = std::unique_ptr<PhysicsCollider>(new PhysicsCollider(*this, handle, std::move(desc)));
    made = c.get();
    return c;
  });
  // Set before Insert, so the collider enters Bullet already marked as a character's.
  made->character_ = character;
  if (made->IsEnabled()) Insert(*made);
  return h;
}

ColliderHandle PhysicsWorld::CreateCollider(ColliderDesc desc) { return MakeCollider(std::move(desc), false); }

void PhysicsWorld::RemoveCollider(ColliderHandle h) {
  PhysicsCollider* c = Get(h);
  if (!c) return;
  if (c->IsCharacter()) return Log::Warning("PhysicsWorld: a character's collider goes with RemoveCharacter");
  DestroyCollider(h);
}

void PhysicsWorld::DestroyCollider(ColliderHandle h) {
  // Pairs go first: the user data for their reports is looked up through the handle, which finds
  // nothing after Release.
  ForgetPairs(h);
  std::unique_ptr<PhysicsCollider> c = colliders_.Release(h);
  // The local pointer keeps the collider alive while Bullet and the tree let go of it; it is freed
  // on return.
  if (c) Extract(*c);
}

RigidBody* PhysicsWorld::AttachRigidBody(ColliderHandle h, const RigidBodyDesc& desc) {
  PhysicsCollider* c = Get(h);
  if (!c) return nullptr;
  if (c->IsCharacter()) {
    Log::Warning("PhysicsWorld: a character body cannot take a rigid body");
    return nullptr;
  }
  RigidBodyDesc d = desc;
  if (!IsFinite(d.mass) || d.mass <= 0) {
    Log::Warning("PhysicsWorld: rigid body mass must be above zero, got {}; using 1", d.mass);
    d.mass = 1;
  }
  if (c->Shape() == ShapeType::Mesh && !d.isKinematic) {
    Log::Warning("PhysicsWorld: a triangle mesh can only carry a kinematic body");
    // Bullet's triangle mesh shapes are not made for dynamic bodies, so the request is altered
    // rather than refused.
    d.isKinematic = true;
  }
  if (c->Body()) {
    // Detaching first saves the old body's pose in the description, so the new body starts from
    // there.
    DetachRigidBody(h);
  }
  c->Reinsert([&] {
    c->body_ = std::unique_ptr<RigidBody>(new RigidBody(*c, d));
    // Without this, interpolation could start from a pose the object held before it had this body.
    c->object_->setInterpolationWorldTransform(c->object_->getWorldTransform());
  });
  return c->Body();
}

void PhysicsWorld::DetachRigidBody(ColliderHandle h) {
  PhysicsCollider* c = Get(h);
  if (!c || !c->Body()) return;
  // The pose is read back while the body still exists; afterwards the description is what places
  // the collider.
  c->desc_.position = c->Position();
  c->desc_.rotation = c->Rotation();
  c->Reinsert([&] { c->body_.reset(); });
}

CharacterHandle PhysicsWorld::CreateCharacter(const CharacterDesc& desc) {
  if (!IsFinite(desc.slopeLimit) || !IsFinite(desc.stepOffset) || !IsFinite(desc.skinWidth)) {
    Log::Error("PhysicsWorld: character values are not finite numbers");
    return {};
  }
  ColliderDesc cd = ColliderDesc::Capsule(desc.center, desc.radius, desc.height, 1);
  cd.position = desc.position;
  cd.layer = desc.layer;
  cd.enabled = desc.enabled;
  cd.user = desc.user;
  cd.userId = desc.userId;
  ColliderHandle ch = MakeCollider(std::move(cd), true);
  if (!ch.IsValid()) return {};
  // The character body keeps this collider for its whole life, which is why RemoveCollider refuses
  // it.
  PhysicsCollider& collider = *Get(ch);
  return characters_.Emplace([&](CharacterHandle h) {
    return std::unique_ptr<CharacterBody>(new CharacterBody(*this, h, collider, desc));
  });
}

void PhysicsWorld::RemoveCharacter(CharacterHandle h) {
  std::unique_ptr<CharacterBody> body = characters_.Release(h);
  if (!body) return;
  // The handle is copied out first, then the body goes before the collider it refers to.
  ColliderHandle ch = body->GetCollider();
  body.reset();
  DestroyCollider(ch);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!LayerMatrix::IsValidLayer(a) || !LayerMatrix::IsValidLayer(b))
    return Log::Warning("PhysicsWorld: layers {} and {} are not both within 0..31", a, b);
  // Nothing changes when the layers are already as asked, which spares reinserting every collider
  // on them.
  if (layers_.Collide(a, b) == !ignore) return;
  layers_.SetIgnore(a, b, ignore);
  // Pairs are filtered only when they form, so the colliders of both layers form theirs again.
  std::vector<PhysicsCollider*> affected;
  colliders_.ForEach([&](PhysicsCollider& c) {
    if (c.inBullet_ && (c.Layer() == a || c.Layer() == b)) affected.push_back(&c);
  });
  // Done after the walk, so the colliders are not reinserted while the container is being visited.
  for (PhysicsCollider* c : affected) c->Reinsert([] {});
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!LayerMatrix::IsValidLayer(a) || !LayerMatrix::IsValidLayer(b)) return false;
  return !layers_.Collide(a, b);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!IsFinite(gravity)) return Log::Warning("PhysicsWorld: gravity is not finite, ignored");
  dynamics_->setGravity(ToBt(gravity));
  // Bullet's own setGravity passes over sleeping bodies, so each one that uses gravity is given
  // the new value here and woken to feel it.
  colliders_.ForEach([&](PhysicsCollider& c) {
    if (c.IsDynamic() && c.Body()->UseGravity()) {
      c.object_->setGravity(ToBt(gravity));
      c.object_->activate(true);
    }
  });
}

Vec3 PhysicsWorld::Gravity() const { return FromBt(dynamics_->getGravity()); }

void PhysicsWorld::Insert(PhysicsCollider& c) {
  if (c.inBullet_) return;
  // Bullet sorts an object by its flags and mass as it is added, so these have to be up to date
  // first.
  c.ApplyBulletState();
  // The wide group and mask leave the choice of pairs to PairFilter.
  dynamics_->addRigidBody(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  c.inBullet_ = true;
  if (c.Shape() == ShapeType::Mesh) meshes_.push_back(&c);
  uint32_t slot = c.Handle().index;
  // Leaves are found by the handle's index, with -1 for none. Slot 5 in a list of 3 grows it to 6
  // and fills the gap with -1.
  if (slot >= leaves_.size()) leaves_.resize(slot + 1, -1);
  leaves_[slot] = rayTree_.Insert(c, c.WorldBounds(), RayMargin(c));
  // Sleeping bodies would not notice a new obstacle or floor by themselves.
  if (!c.IsDynamic()) WakeBodiesIn(c.WorldBounds());
}

void PhysicsWorld::Extract(PhysicsCollider& c) {
  if (!c.inBullet_) return;
  // Taken before removal, so the bodies that leaned on the collider can be woken at the end.
  Bounds b = c.WorldBounds();
  dynamics_->removeRigidBody(c.object_.get());
  c.inBullet_ = false;
  if (c.Shape() == ShapeType::Mesh) meshes_.erase(std::find(meshes_.begin(), meshes_.end(), &c));
  rayTree_.Remove(leaves_[c.Handle().index]);
  leaves_[c.Handle().index] = -1;
  if (!c.IsDynamic()) WakeBodiesIn(b);
}

// The caller passes the old bounds, since by now the collider is already at its new place.
void PhysicsWorld::Moved(PhysicsCollider& c, const Bounds& before) {
  if (!c.inBullet_) return;
  dynamics_->updateSingleAabb(c.object_.get());
  Retrack(c);
  // Bodies resting on a moved static collider must notice it has gone.
  if (!c.HasBody()) {
    WakeBodiesIn(before);
    WakeBodiesIn(c.WorldBounds());
  }
}

void PhysicsWorld::Retrack(const PhysicsCollider& c) {
  // Needs a live leaf, so the collider must be in the world when this is called.
  rayTree_.Move(leaves_[c.Handle().index], c.WorldBounds(), RayMargin(c));
}

// Bodies the step moved: those awake after it, and those that fell asleep during it.
void PhysicsWorld::RetrackMovingBodies() {
  // Handles are kept rather than pointers, so an entry whose collider has gone finds nothing.
  for (ColliderHandle h : wereAwake_)
    if (PhysicsCollider* c = Get(h); c && c->inBullet_) Retrack(*c);
  btAlignedObjectArray<btRigidBody*>& moving = dynamics_->getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i) {
    PhysicsCollider* c = ColliderOf(moving[i]);
    // Bullet's list also holds kinematic bodies; their leaves are refreshed through Moved instead.
    if (c && c->IsDynamic() && moving[i]->isActive()) Retrack(*c);
  }
}

void PhysicsWorld::WakeBodiesIn(const Bounds& box) {
  WakeCallback wake;
  Vec3 m{kWakeMargin, kWakeMargin, kWakeMargin};
  broadphase_->aabbTest(ToBt(box.min - m), ToBt(box.max + m), wake);
}

void PhysicsWorld::ForgetPairs(ColliderHandle h) {
  const PhysicsCollider* c = Get(h);
  // The user data is passed along because the collider is about to go and can't be asked later.
  triggerPairs_.Forget(h, true, c ? c->user : nullptr, c ? c->userId : 0);
  contactPairs_.Forget(h, false);
}

void PhysicsWorld::Step(float fixedDt) {
  // Cleared before the time is checked, so a refused step does not leave the last step's events to
  // be read twice.
  triggerEvents_.clear();
  collisionEvents_.clear();
  if (!IsFinite(fixedDt) || fixedDt <= 0)
    return Log::Warning("PhysicsWorld: Step needs a positive time, got {}", fixedDt);
  // Velocities as bodies meet, for the collision reports.
  btAlignedObjectArray<btRigidBody*>& moving = dynamics_->getNonStaticRigidBodies();
  wereAwake_.clear();
  for (int i = 0; i < moving.size(); ++i) {
    PhysicsCollider* c = ColliderOf(moving[i]);
    if (!c) continue;
    // Read before the step, because the solver changes velocities on impact: a ball landing at 5
    // m/s may be at rest afterwards.
    c->stepStartVelocity_ = FromBt(moving[i]->getLinearVelocity());
    if (c->IsDynamic() && moving[i]->isActive()) wereAwake_.push_back(c->Handle());
  }
  // With zero substeps Bullet advances exactly once by the given time and keeps no remainder for
  // later.
  dynamics_->stepSimulation(fixedDt, 0, fixedDt);
  RetrackMovingBodies();
  GatherPairs();
  triggerPairs_.Update(stepTriggerPairs_, [&](TriggerPhase phase, const TrackedPair& p) {
    triggerEvents_.push_back({phase, p.first, p.second, p.firstUser, p.firstUserId, p.secondUser, p.secondUserId});
  });
  contactPairs_.Update(stepContactPairs_, [&](TriggerPhase phase, const TrackedPair& p) {
    // This check has to come before the payload is used: it indexes the contacts of this step, and
    // a pair that has ended has none there.
    if (phase != TriggerPhase::Enter) return;
    const ContactInfo& info = stepContacts_[p.payload];
    collisionEvents_.push_back({p.first, p.second, info.point, info.normal, info.relativeVelocity});
  });
}

void PhysicsWorld::GatherPairs() {
  stepTriggerPairs_.clear();
  stepContactPairs_.clear();
  stepContacts_.clear();
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const PhysicsCollider* a = ColliderOf(m->getBody0());
    const PhysicsCollider* b = ColliderOf(m->getBody1());
    // Bullet can keep a manifold for bounds that overlap while the shapes are still apart, so one
    // with no points is not a touch.
    if (!a || !b || m->getNumContacts() == 0) continue;
    if (a->IsTrigger() || b->IsTrigger()) {
      bool overlapping = false;
      // One point at zero or below is enough; a gap of 0.01 is near but not inside.
      for (int k = 0; k < m->getNumContacts() && !overlapping; ++k)
        overlapping = m->getContactPoint(k).getDistance() <= 0;
      // Bullet keeps old points while they move deeper along their normal, so a body crossing a
      // volume would seem inside after it left. Triggers have no response to lose: start afresh.
      m->clearManifold();
      if (!overlapping) continue;
      // The trigger goes first. Between two triggers the lower key does, so the pair looks the
      // same each step whichever way round Bullet lists it, and is not taken for a new one.
      bool swap = !a->IsTrigger() || (b->IsTrigger() && b->Handle().Key() < a->Handle().Key());
      stepTriggerPairs_.push_back(swap ? MakePair(*b, *a) : MakePair(*a, *b));
      continue;
    }
    // Any point within Bullet's contact threshold counts, so the velocities are the ones of the approach.
    int deepest = 0;
    // With distances 0.01, -0.03 and -0.01 the second point is chosen, and it alone stands for the
    // contact.
    for (int k = 1; k < m->getNumContacts(); ++k)
      if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
    const btManifoldPoint& p = m->getContactPoint(deepest);
    bool swap = b->Handle().Key() < a->Handle().Key();
    if (swap) std::swap(a, b);
    ContactInfo info;
    // Bullet's normal points from its body B towards A. After a swap its A is our b, so the point
    // on A is used and the normal turned round, keeping both as CollisionEvent describes them.
    info.point = FromBt(swap ? p.m_positionWorldOnA : p.m_positionWorldOnB);
    info.normal = FromBt(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
    // If a falls at (0,-5,0) onto a still b, this is (0,-5,0). It uses the pointers after the
    // swap, so it agrees with the normal.
    info.relativeVelocity = a->stepStartVelocity_ - b->stepStartVelocity_;
    TrackedPair pair = MakePair(*a, *b);
    // The index is taken before the push, so it is the place where this contact lands.
    pair.payload = int(stepContacts_.size());
    stepContacts_.push_back(info);
    stepContactPairs_.push_back(pair);
  }
}

}  // namespace engine
