#include "engine/navigation/nav_mesh_obstacle.h"

#include <algorithm>

#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(NavMeshObstacle)

namespace {
std::vector<NavMeshObstacle*>& Live() {
  static std::vector<NavMeshObstacle*> live;
  return live;
}
}  // namespace

void NavMeshObstacle::OnEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void NavMeshObstacle::OnDisable() { std::erase(Live(), this); }

std::vector<NavMeshObstacle*> NavMeshObstacle::All() { return Live(); }

void NavMeshObstacle::AddAll(NavInputBuilder& input) {
  for (NavMeshObstacle* o : Live()) {
    for (Collider* c : o->gameObject()->GetComponentsInChildren<Collider>()) {
      if (c->isTrigger || !c->enabled()) continue;
      if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        const Transform& t = box->transform();
        Vec3 scale = t.lossyScale();
        Vec3 size{box->size.x * scale.x, box->size.y * scale.y, box->size.z * scale.z};
        Vec3 offset{box->center.x * scale.x, box->center.y * scale.y, box->center.z * scale.z};
        input.AddBox(t.position() + t.rotation() * offset, size, t.rotation(), kNavAreaNotWalkable,
                     kNavAreaNotWalkable);
      } else {
        Bounds b = c->bounds();
        input.AddBox((b.min + b.max) * 0.5f, b.max - b.min, Quat::Identity(), kNavAreaNotWalkable,
                     kNavAreaNotWalkable);
      }
    }
  }
}

}  // namespace engine
