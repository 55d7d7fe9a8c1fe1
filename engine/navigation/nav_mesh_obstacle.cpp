/*
 * Keeps a list of the enabled obstacles and turns their colliders into not-walkable boxes when a
 * bake gathers its input. Enabling or disabling one only edits the list; the mesh changes when
 * AddAll next runs for a bake.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/physics/collider_components.h"
#include "engine/scene/component_list.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(NavMeshObstacle)

namespace {
ComponentList<NavMeshObstacle>& Live() {
  static ComponentList<NavMeshObstacle> live;
  return live;
}
}  // namespace

void NavMeshObstacle::OnEnable() { Live().Add(this); }

void NavMeshObstacle::OnDisable() { Live().Remove(this); }

void NavMeshObstacle::AddAll(NavInputBuilder& input) {
  Live().ForEach([&](NavMeshObstacle* o) {
    for (Collider* c : o->gameObject()->GetComponentsInChildren<Collider>()) {
      if (c->isTrigger || !c->enabled()) continue;
      if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        const Transform& t = box->transform();
        Vec3 scale = t.lossyScale();
        Vec3 size{box->size.x * scale.x, box->size.y * scale.y, box->size.z * scale.z};
        // The centre is scaled before it is rotated: a centre of x 1 under a scale of 2 lies 2
        // units along the box's own x axis.
        Vec3 offset{box->center.x * scale.x, box->center.y * scale.y, box->center.z * scale.z};
        input.AddBox(t.position() + t.rotation() * offset, size, t.rotation(), kNavAreaNotWalkable,
                     kNavAreaNotWalkable);
      } else {
        // Other shapes are cut as their axis-aligned bounds, so a long one standing diagonally
        // blocks more floor than it covers.
        Bounds b = c->bounds();
        input.AddBox((b.min + b.max) * 0.5f, b.max - b.min, Quat::Identity(), kNavAreaNotWalkable,
                     kNavAreaNotWalkable);
      }
    }
  });
}

}  // namespace engine
