#pragma once
// The walkable mesh of the loaded scenes and the crowd that walks it. Baked from the scenes'
// static level geometry, less the placed obstacles, whenever a scene is loaded (cached, so an
// unchanged level loads fast).
#include <optional>

#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_path.h"
#include "engine/scene/world.h"
#include "engine/scene/engine_system.h"

namespace engine {

class Navigation : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::Navigation; }
  static Navigation& Get();

  // The queries the game makes of the walkable mesh.
  static std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);
  static NavPath CalculatePath(Vec3 from, Vec3 to);

  NavMesh& Mesh() { return mesh_; }
  NavCrowd& Crowd() { return crowd_; }
  // Bakes the level geometry of every loaded scene and the enabled obstacles (called on each scene load).
  void Rebuild();

  void OnSceneLoaded(Scene* scene) override { Rebuild(); }
  void AfterUpdate() override;
  void OnReset() override;

 private:
  friend Navigation& InstallSystem<Navigation>();
  Navigation();
  NavMesh mesh_;
  NavCrowd crowd_;
};

}  // namespace engine
