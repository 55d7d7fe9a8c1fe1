#pragma once
// Agents walking a NavMesh together: each follows its path, steers around the others and never leaves
// the mesh. When the mesh is baked again the agents are put back onto the new one where they stood.
#include <map>
#include <memory>

#include "engine/base/math.h"
#include "engine/navigation/nav_mesh.h"

class dtCrowd;

namespace engine {

using NavAgentId = int;
inline constexpr NavAgentId kNoNavAgent = -1;

struct NavAgentParams {
  float radius = 0.4f;
  float height = 2.0f;
  float speed = 3.5f;          // metres per second
  float acceleration = 8.0f;   // metres per second squared, also used to brake
  float angularSpeed = 120.0f; // degrees per second the facing turns towards the way
  float stoppingDistance = 0;  // the agent comes to rest this far short of its destination
  bool avoidOthers = true;
};

class NavCrowd : public NavMeshListener {
 public:
  explicit NavCrowd(NavMesh& mesh, int maxAgents = 128);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // The agent exists even off the mesh (logged); it is put onto the mesh when one is baked under it.
  // kNoNavAgent when the crowd is full or the position is not a number.
  NavAgentId AddAgent(Vec3 position, const NavAgentParams& params = {}, float yawDegrees = 0);
  void RemoveAgent(NavAgentId id);
  bool HasAgent(NavAgentId id) const { return agents_.count(id) != 0; }
  int AgentCount() const { return int(agents_.size()); }

  // Steps every agent; long frames are cut into short steps so nobody skips a corner.
  void Update(float dt);

  // Snaps the point onto the mesh and heads there. False, changing nothing, when the point is off the
  // mesh or the agent is disabled or off the mesh.
  bool SetDestination(NavAgentId id, Vec3 point);
  void ResetPath(NavAgentId id);
  // Puts the agent onto the mesh at the point, at rest and without a path. False when it cannot.
  bool Warp(NavAgentId id, Vec3 point);
  // A stopped agent brakes and keeps its path; resuming walks on along it.
  void SetStopped(NavAgentId id, bool stopped);
  bool IsStopped(NavAgentId id) const;
  // A disabled agent leaves the crowd: it does not move, others do not avoid it and destinations are
  // ignored. Enabled again, it starts where it was, without a path.
  void SetEnabled(NavAgentId id, bool enabled);
  bool IsEnabled(NavAgentId id) const;

  const NavAgentParams* Params(NavAgentId id) const;
  void SetParams(NavAgentId id, const NavAgentParams& params);

  Vec3 Position(NavAgentId id) const;
  Vec3 Velocity(NavAgentId id) const;
  void SetVelocity(NavAgentId id, Vec3 velocity);  // the agent steers on from this velocity
  float Yaw(NavAgentId id) const;                  // degrees about +y; 0 faces +z, 90 faces +x
  Vec3 Forward(NavAgentId id) const;
  Vec3 Destination(NavAgentId id) const;           // on the mesh; the position when there is none
  bool IsOnNavMesh(NavAgentId id) const;

  bool HasPath(NavAgentId id) const;
  bool PathPending(NavAgentId id) const;
  NavPathStatus PathStatus(NavAgentId id) const;
  // Along the path to its end: 0 without a destination, infinite when the path failed.
  float RemainingDistance(NavAgentId id) const;

  void OnNavMeshChanging() override;
  void OnNavMeshChanged() override;
  void OnNavMeshDestroyed() override;

 private:
  struct Agent {
    NavAgentParams params;
    Vec3 position;
    float yaw = 0;
    int slot = -1;  // index in the Detour crowd; -1 while disabled or off the mesh
    bool enabled = true, stopped = false;
    bool hasDestination = false, hadPath = false;
    Vec3 destination;
    float sinceRequest = 0;
    float appliedSpeed = -1;  // max speed last handed to Detour
    NavPathStatus lastStatus = NavPathStatus::Invalid;
  };
  struct CrowdFree { void operator()(dtCrowd* p) const; };

  Agent* Find(NavAgentId id);
  const Agent* Find(NavAgentId id) const;
  void MakeCrowd();
  void Place(NavAgentId id, Agent& agent, bool keepDestination);
  void Leave(Agent& agent);
  bool RequestMove(Agent& agent, Vec3 point);
  float SpeedNow(const Agent& agent) const;
  void ApplyParams(Agent& agent, float speed);
  void AfterStep(Agent& agent, float dt);

  NavMesh* mesh_;
  int maxAgents_;
  std::unique_ptr<dtCrowd, CrowdFree> crowd_;
  std::map<NavAgentId, Agent> agents_;
  NavAgentId nextId_ = 1;
};

}  // namespace engine
