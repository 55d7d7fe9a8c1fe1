/*
 * Owns the walkable mesh and the crowd on it, and runs both with the engine's events. A scene load
 * rebuilds the mesh from level geometry and obstacles, and each update takes the agents through
 * BeforeStep, the crowd's step and AfterStep.
 */
#include "engine/navigation/navigation.h"

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/navigation/nav_level_input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/scene/engine_system.h"
#include "engine/scene/level_geometry.h"
#include "engine/time/time.h"

namespace engine {

Navigation& Navigation::Get() { return InstallSystem<Navigation>(); }

// The crowd is built on mesh_, so mesh_ must stay declared before crowd_.
Navigation::Navigation() : crowd_(mesh_, 256) {}

// Registered with the World at start-up, so every scene load bakes its mesh.
static const bool kNavigationInstalled = (Navigation::Get(), true);

std::optional<Vec3> Navigation::SamplePosition(Vec3 point, float maxDistance) {
  return Get().mesh_.SamplePosition(point, maxDistance);
}

NavPath Navigation::CalculatePath(Vec3 from, Vec3 to) { return Get().mesh_.CalculatePath(from, to); }

void Navigation::Rebuild() {
  NavInputBuilder builder;
  for (auto& scene : World::Get().Scenes())
    if (scene->geometry) AddLevelGeometry(builder, *scene->geometry);
  NavMeshObstacle::AddAll(builder);
  NavBuildInput& input = builder.Input();
  // With nothing to bake, the former mesh has to go, or agents would keep walking a level that is
  // no longer there.
  if (input.indices.empty()) {
    mesh_.Clear();
    return;
  }
  mesh_.SetCacheFolder((DataFolders::UserDataFolder() / "navcache").string());
  if (!mesh_.Bake(input)) Log::Error("The walkable mesh of the level could not be baked");
}

void Navigation::AfterUpdate() {
  float dt = Time::deltaTime();
  std::vector<NavMeshAgent*> agents = NavMeshAgent::All();
  for (NavMeshAgent* a : agents) a->BeforeStep();
  // While time stands still the crowd does not move, but agents still hand over changed settings
  // and teleports and refresh their state.
  if (dt > 0) crowd_.Update(dt);
  for (NavMeshAgent* a : agents) a->AfterStep();
}

void Navigation::OnReset() { mesh_.Clear(); }

}  // namespace engine
