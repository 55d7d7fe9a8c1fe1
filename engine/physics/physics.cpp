/*
 * Ties the collider and body components to one physics world. A fixed step syncs the components,
 * steps the world, writes the bodies back and then turns the world's events into component
 * messages. The static queries ask the same world and turn its handles back into components. The
 * pairs in inside_ decide which trigger messages go out, so a pair ends once, whether by the
 * world's Exit event or by EndPairsOf. Scene loads add mesh colliders built from the level
 * geometry.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/base/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/scene/engine_system.h"
#include "engine/scene/level_geometry.h"

namespace engine {

Physics& Physics::Get() { return InstallSystem<Physics>(); }

// Registered with the World at start-up, so scene loads build their level colliders.
static const bool kPhysicsInstalled = (Physics::Get(), true);

// The lists hold raw pointers that FixedStep calls through, so a component must unregister before
// it is destroyed. Registering twice leaves one entry.
void Physics::Register(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void Physics::Unregister(Collider* c) { std::erase(colliders_, c); }
void Physics::Register(Rigidbody* r) {
  if (std::find(bodies_.begin(), bodies_.end(), r) == bodies_.end()) bodies_.push_back(r);
}
void Physics::Unregister(Rigidbody* r) { std::erase(bodies_, r); }

// UseGlobal reads queriesHitTriggers at the time of the call; Ignore and Collide override it
// either way.
QueryFilter Physics::Filter(uint32_t mask, QueryTriggerInteraction q) {
  bool triggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  return {mask, triggers ? QueryTriggers::Collide : QueryTriggers::Ignore};
}

RaycastHit Physics::ToHit(const WorldHit& h) {
  RaycastHit r;
  r.point = h.point;
  r.normal = h.normal;
  r.distance = h.distance;
  r.collider = Collider::FromHandle(h.collider);
  r.textureCoord = h.textureCoord;
  r.triangleIndex = h.triangleIndex;
  return r;
}

// On a miss *hit keeps its old contents; pass null to ask only whether something is there.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t mask,
                      QueryTriggerInteraction q) {
  auto h = World().Raycast(origin, direction, maxDistance, Filter(mask, q));
  if (h && hit) *hit = ToHit(*h);
  return h.has_value();
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  for (const WorldHit& h : World().RaycastAll(origin, direction, maxDistance, Filter(mask, q))) out.push_back(ToHit(h));
  return out;
}

// With a radius above 0 the world fills in no triangle or texture data, so triangleIndex stays -1.
bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit, float maxDistance, uint32_t mask,
                         QueryTriggerInteraction q) {
  auto h = World().SphereCast(origin, radius, direction, maxDistance, Filter(mask, q));
  if (h && hit) *hit = ToHit(*h);
  return h.has_value();
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, uint32_t mask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  for (ColliderHandle h : World().OverlapSphere(centre, radius, Filter(mask, q)))
    if (Collider* c = Collider::FromHandle(h)) out.push_back(c);
  return out;
}

bool Physics::CheckSphere(Vec3 centre, float radius, uint32_t mask, QueryTriggerInteraction q) {
  return World().CheckSphere(centre, radius, Filter(mask, q));
}

namespace {

// The cast gives null for an object that is not a collider, so callers test the result before use.
Collider* ColliderById(int id) { return dynamic_cast<Collider*>(Object::FindById(id)); }

// Trigger messages reach every component of an active object, enabled or not, so a disabled
// behaviour can be switched on by one.
template <typename Fn>
void Tell(GameObject* go, Fn fn) {
  if (!go || !go->activeInHierarchy()) return;
  // A receiver may add or remove components, which would upset a loop over components() itself.
  // The list is fixed first and each Ref is checked just before its call; components added
  // meanwhile miss this message.
  std::vector<Ref<Component>> receivers;
  for (auto& c : go->components()) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.Get()) fn(c);
}

}  // namespace

// c must still be alive here, since the handlers receive it. Only the other side of a pair is
// told: for the pair {7, 12} with c as 7, the object of 12 hears the exit.
void Physics::EndPairsOf(Collider* c) {
  int id = c->GetInstanceID();
  std::vector<Pair> ending;
  for (const Pair& p : inside_)
    if (p.trigger == id || p.other == id) ending.push_back(p);
  // Pairs leave inside_ before any message, so a handler that ends another collider cannot send
  // the same exit again, and a later Exit event from the world finds no pair and is dropped.
  std::erase_if(inside_, [&](const Pair& p) { return p.trigger == id || p.other == id; });
  for (const Pair& p : ending) {
    Collider* survivor = ColliderById(p.trigger == id ? p.other : p.trigger);
    if (survivor) Tell(survivor->gameObject(), [&](Component* r) { r->OnTriggerExit(c); });
  }
}

void Physics::FixedStep(float dt) {
  // The loops run over copies because Register and Unregister change the lists. WriteBack comes
  // before Dispatch, so message handlers run after the bodies have taken the step's results.
  for (Collider* c : std::vector<Collider*>(colliders_)) c->Sync();
  for (Rigidbody* r : std::vector<Rigidbody*>(bodies_)) r->Sync();
  world_.Step(dt);
  for (Rigidbody* r : std::vector<Rigidbody*>(bodies_)) r->WriteBack();
  Dispatch();
}

void Physics::Dispatch() {
  // Copies: the messages may add or remove colliders, which changes the world's lists.
  std::vector<TriggerEvent> triggers = world_.TriggerEvents();
  std::vector<CollisionEvent> collisions = world_.CollisionEvents();
  for (const TriggerEvent& e : triggers) {
    Pair pair{e.triggerUserId, e.otherUserId};
    // Valid only until inside_ changes, which a handler can cause too, so every case uses it
    // before sending messages.
    auto it = std::find(inside_.begin(), inside_.end(), pair);
    Collider* t = ColliderById(e.triggerUserId);
    Collider* o = ColliderById(e.otherUserId);
    switch (e.phase) {
      case TriggerPhase::Enter:
        // An Enter with a missing component is not recorded, which also silences the Stay and Exit
        // that follow for that pair.
        if (it != inside_.end() || !t || !o) break;
        inside_.push_back(pair);
        Tell(t->gameObject(), [&](Component* r) { r->OnTriggerEnter(o); });
        // Both sides are looked up again by id, as the first round of handlers may have destroyed
        // either one.
        if ((o = ColliderById(pair.other)) && (t = ColliderById(pair.trigger)))
          Tell(o->gameObject(), [&](Component* r) { r->OnTriggerEnter(t); });
        break;
      case TriggerPhase::Stay:
        if (it == inside_.end() || !t || !o) break;
        Tell(t->gameObject(), [&](Component* r) { r->OnTriggerStay(o); });
        if ((o = ColliderById(pair.other)) && (t = ColliderById(pair.trigger)))
          Tell(o->gameObject(), [&](Component* r) { r->OnTriggerStay(t); });
        break;
      case TriggerPhase::Exit:
        if (it == inside_.end()) break;  // already ended when one side went away
        // Erased before the messages, so a handler that removes one of these colliders does not
        // make EndPairsOf report the pair again.
        inside_.erase(it);
        if (t && o) Tell(t->gameObject(), [&](Component* r) { r->OnTriggerExit(o); });
        if ((o = ColliderById(pair.other)) && (t = ColliderById(pair.trigger)))
          Tell(o->gameObject(), [&](Component* r) { r->OnTriggerExit(t); });
        break;
    }
  }
  for (const CollisionEvent& e : collisions) {
    Collider* a = Collider::FromHandle(e.a);
    Collider* b = Collider::FromHandle(e.b);
    if (!a || !b) continue;
    // The event is told from a's side, so b gets it negated: if a falls at (0, -5, 0) on a resting
    // b, forA has normal (0, 1, 0) and forB has normal (0, -1, 0) and velocity (0, 5, 0).
    Collision forA{b, b->gameObject(), e.point, e.normal, e.relativeVelocity};
    Collision forB{a, a->gameObject(), e.point, -e.normal, -e.relativeVelocity};
    Tell(a->gameObject(), [&](Component* r) { r->OnCollisionEnter(forA); });
    if ((a = Collider::FromHandle(e.a)) && (b = Collider::FromHandle(e.b)))
      Tell(b->gameObject(), [&](Component* r) { r->OnCollisionEnter(forB); });
  }
}

void Physics::OnSceneLoaded(Scene* scene) {
  if (!scene->geometry) return;
  // The triangles of each level are kept, so loading the same level again skips building them;
  // a level generated afresh each time would grow this without end, so it forgets now and then.
  static std::map<std::tuple<uint64_t, std::string, bool>, std::shared_ptr<const TriangleMesh>> cache;
  if (cache.size() > 256) cache.clear();
  engine::World& w = engine::World::Get();
  const LevelGeometry& g = *scene->geometry;
  GameObject* root = w.NewObject("Level Geometry", scene);
  auto add = [&](const std::string& material, bool wall, const std::vector<Vec3>& vertices,
                 const std::vector<uint32_t>& indices, const std::vector<Vec2>& uvs) {
    // The wall flag keeps the upright and flat parts of one material apart. A null result from
    // Create stays in the map as null, so the next load tries again.
    auto& mesh = cache[{g.contentHash, material, wall}];
    if (!mesh) mesh = TriangleMesh::Create(vertices, indices, uvs);
    if (!mesh) return;
    GameObject* part = w.NewObject(material, scene);
    part->transform().SetParent(&root->transform(), false);
    if (wall) part->layer = g.wallLayer;
    auto* collider = part->AddComponent<MeshCollider>();
    collider->material.name = material;
    collider->SetMesh(mesh);
  };
  for (const GeometryMesh& m : g.meshes) {
    // A negative wallLayer means no split: the whole mesh becomes one collider.
    if (g.wallLayer < 0) {
      add(m.material, false, m.vertices, m.indices, m.uvs);
      continue;
    }
    // Upright faces go on the level's wall layer, so a query can look for walls and not the floor.
    std::vector<uint32_t> upright, flat;
    // Testing t + 2 drops an incomplete last triangle: 8 indices give t = 0 and 3, and 6 fails.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
      Vec3 n = Cross(b - a, c - a);
      float len = n.Length();
      // Upright means the normal leans more than about 46 degrees from vertical: a 60 degree slope
      // has |n.y| / len = 0.5 and is a wall, a 30 degree ramp has 0.87 and is not. The absolute
      // value puts ceilings with the floors whatever the winding; triangles without area go to
      // flat.
      bool isUpright = len > 0 && std::abs(n.y) < 0.7f * len;
      auto& into = isUpright ? upright : flat;
      into.insert(into.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    }
    // Both parts keep the full vertex list, so the indices need no remapping, but triangles are
    // numbered anew within each part.
    if (!flat.empty()) add(m.material, false, m.vertices, flat, m.uvs);
    if (!upright.empty()) add(m.material, true, m.vertices, upright, m.uvs);
  }
  w.Activate(root);
}

// Replaced geometry needs a new contentHash, or the cached meshes of the old level are used again.
// Roots are collected first because destroying them changes what the loop walks, and are found by
// name alone.
void Physics::RebuildLevel(Scene* scene) {
  std::vector<GameObject*> old;
  for (GameObject* go : scene->RootObjects())
    if (go->name == "Level Geometry") old.push_back(go);
  for (GameObject* go : old) World::Get().DestroyImmediate(go);
  OnSceneLoaded(scene);
}

// Forgets the pairs without sending exits; a Stay or Exit for them is then ignored until a new
// Enter.
void Physics::OnReset() { inside_.clear(); }

}  // namespace engine
