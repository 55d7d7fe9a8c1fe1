#pragma once
// A character that walks the level's walkable mesh: it heads for a destination, turns towards its
// way, keeps clear of other agents and drives its object's position and rotation.
#include <vector>

#include "engine/navigation/nav_crowd.h"
#include "engine/scene/game_object.h"

namespace engine {

MURK_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

class NavMeshAgent : public Component {
  MURK_COMPONENT(NavMeshAgent, Component)
 public:
  MURK_FIELD(float, speed) = 3.5f;
  MURK_FIELD(float, acceleration) = 8.0f;
  MURK_FIELD(float, angularSpeed) = 120.0f;
  MURK_FIELD(float, stoppingDistance) = 0.0f;
  MURK_FIELD(float, radius) = 0.4f;
  MURK_FIELD(float, height) = 2.0f;
  MURK_FIELD(float, baseOffset) = 0.0f;  // the object's pivot above the mesh
  MURK_FIELD(bool, isStopped) = false;
  MURK_FIELD(bool, updatePosition) = true;
  MURK_FIELD(bool, updateRotation) = true;
  MURK_FIELD(bool, avoidOthers) = true;
  // State, refreshed every frame for the game and the runner to read.
  MURK_FIELD(Vec3, velocity);
  MURK_FIELD(Vec3, destination);
  MURK_FIELD(float, remainingDistance) = 0;
  MURK_FIELD(bool, hasPath) = false;
  MURK_FIELD(bool, pathPending) = false;
  MURK_FIELD(bool, isOnNavMesh) = false;
  MURK_FIELD(NavMeshPathStatus, pathStatus) = NavMeshPathStatus::PathInvalid;

  // False (and nothing changes) while the agent is disabled or off the mesh, or the point is off it.
  bool SetDestination(Vec3 point);
  MURK_OP(SetDestination)
  bool Warp(Vec3 point);
  MURK_OP(Warp)
  void ResetPath();
  MURK_OP(ResetPath)
  void Stop() { isStopped = true; }
  MURK_OP(Stop)
  void Resume() { isStopped = false; }
  MURK_OP(Resume)

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Driven by Navigation around the crowd's step.
  void BeforeStep();
  void AfterStep();
  static std::vector<NavMeshAgent*> All();

 private:
  NavAgentParams Params() const;
  void Refresh();
  NavAgentId id_ = kNoNavAgent;
  NavAgentParams applied_;
  bool appliedStopped_ = false;
  uint64_t writtenVersion_ = 0;
};

}  // namespace engine
