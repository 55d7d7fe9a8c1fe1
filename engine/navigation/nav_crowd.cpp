/*
 * Runs agents on a Detour crowd and keeps its own record of each, so ids and settings outlive the
 * crowd when the mesh is rebuilt. A record joins the crowd through Place and leaves through Leave.
 * Update sets each agent's speed limit, steps the crowd and copies the results back. A slot of 0
 * or more means the agent is in the current crowd, and the methods rely on this before touching
 * Detour. The mesh's listener calls drop the crowd before a change and refill it afterwards.
 */
#include "engine/navigation/nav_crowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// In seconds. Together with kMaxSteps, one Update advances the agents by at most 0.4 seconds.
constexpr float kMaxStep = 0.05f;
constexpr int kMaxSteps = 8;            // longer hitches are dropped, not walked
constexpr float kSameTarget = 1e-3f;
constexpr float kFailedRetry = 1.0f;    // seconds before the same failed target is searched again
constexpr float kBrakeShare = 0.5f;     // brake at half the acceleration, leaving room for frame steps
constexpr float kCrowdRadius = 1.0f;    // sizes Detour's neighbour grid; bigger agents still work
constexpr int kMaxRemainingCorners = 256;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 ToVec3(const float* p) { return {p[0], p[1], p[2]}; }

// True from the moment a target is requested until its search succeeds or fails. In that time an
// earlier path may still be in use.
bool Pending(const dtCrowdAgent& a) {
  return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING || a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavAgentParams Sanitized(NavAgentParams p) {
  // NaN and infinity both become the minimum, so an infinite speed turns into 0, not into a very
  // large one.
  auto atLeast = [](float v, float min) { return std::isfinite(v) ? std::max(v, min) : min; };
  p.radius = atLeast(p.radius, 0.05f);
  p.height = atLeast(p.height, 0.1f);
  p.speed = atLeast(p.speed, 0);
  p.acceleration = atLeast(p.acceleration, 0);
  p.angularSpeed = atLeast(p.angularSpeed, 0);
  p.stoppingDistance = atLeast(p.stoppingDistance, 0);
  return p;
}

// Distance along the agent's next corners; `end` says whether they reach the end of the path.
float CornerDistance(const dtCrowdAgent& a, bool* end) {
  // Starting at (0, 0, 0) with corners (3, 0, 0) and (3, 0, 4), the sum is 3 + 4 = 7. With no
  // corners the distance is 0 and the end counts as reached.
  Vec3 at = ToVec3(a.npos);
  float d = 0;
  for (int i = 0; i < a.ncorners; ++i) {
    Vec3 c = ToVec3(&a.cornerVerts[i * 3]);
    d += Distance(at, c);
    at = c;
  }
  *end = a.ncorners == 0 || (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END);
  return d;
}

}  // namespace

void NavCrowd::CrowdFree::operator()(dtCrowd* p) const { dtFreeCrowd(p); }

NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents) : mesh_(&mesh), maxAgents_(std::max(1, maxAgents)) {
  // Registered so that the mesh can tell this crowd to let go of Detour data before it changes.
  mesh_->AddListener(this);
  MakeCrowd();
}

NavCrowd::~NavCrowd() {
  // The pointer is null once the mesh has reported its own destruction, and then there is nothing
  // to unregister from.
  if (mesh_) mesh_->RemoveListener(this);
}

NavCrowd::Agent* NavCrowd::Find(NavAgentId id) {
  auto it = agents_.find(id);
  return it == agents_.end() ? nullptr : &it->second;
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const {
  auto it = agents_.find(id);
  return it == agents_.end() ? nullptr : &it->second;
}

// A Detour crowd is bound to one mesh when it is initialised, so a new mesh needs a new crowd.
// Without a mesh, or when initialisation fails, crowd_ stays null and Place puts no agent in it.
void NavCrowd::MakeCrowd() {
  crowd_.reset();
  if (!mesh_ || !mesh_->DetourMesh()) return;
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(maxAgents_, kCrowdRadius, mesh_->DetourMesh())) {
    Log::Error("Navigation crowd could not be made for {} agents (out of memory)", maxAgents_);
    crowd_.reset();
    return;
  }
  // Changes set 0 in place. ApplyParams zeroes its parameter block, so each agent uses avoidance
  // set 0 and query filter 0, the two configured here.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  mesh_->FillFilter(*crowd_->getEditableFilter(0), kNavAllAreas);
}

// The speed is passed apart from the agent's parameters because stopping and braking lower it for
// a while without changing what the caller set.
void NavCrowd::ApplyParams(Agent& agent, float speed) {
  const NavAgentParams& p = agent.params;
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = speed;
  // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
  // units ahead to shorten its path.
  d.collisionQueryRange = p.radius * 12.0f;
  d.pathOptimizationRange = p.radius * 30.0f;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoidOthers) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  // Remembered so that Update sends parameters to Detour only when the speed limit has changed.
  agent.appliedSpeed = speed;
  if (agent.slot >= 0) crowd_->updateAgentParameters(agent.slot, &d);
}

// Puts an agent into the crowd at the mesh point nearest to its position. The destination is saved
// and then cleared up front, so an early return leaves the agent consistently outside the crowd
// with no destination.
void NavCrowd::Place(NavAgentId id, Agent& agent, bool keepDestination) {
  bool hadDestination = keepDestination && agent.hasDestination;
  Vec3 destination = agent.destination;
  agent.hasDestination = agent.hadPath = false;
  agent.slot = -1;
  if (!crowd_ || !agent.enabled) return;
  Vec3 at;
  if (!mesh_->Snap(agent.position, mesh_->SnapExtents(), kNavAllAreas, nullptr, &at)) {
    Log::Warning("Navigation agent {} at ({}, {}, {}) is not near the navigation mesh", id, agent.position.x,
                 agent.position.y, agent.position.z);
    return;
  }
  // Radius and height are enough to join; ApplyParams sends the full set, but it can do so only
  // once the slot is known.
  dtCrowdAgentParams d{};
  d.radius = agent.params.radius;
  d.height = agent.params.height;
  agent.slot = crowd_->addAgent(&at.x, &d);
  if (agent.slot < 0) {
    Log::Error("Navigation crowd refused agent {}", id);
    return;
  }
  agent.position = at;
  ApplyParams(agent, SpeedNow(agent));
  if (hadDestination) RequestMove(agent, destination);
}

void NavCrowd::Leave(Agent& agent) {
  if (agent.slot >= 0 && crowd_) {
    // Copy the position back before the slot is released, so Position still answers with the place
    // where the agent left.
    agent.position = ToVec3(crowd_->getAgent(agent.slot)->npos);
    crowd_->removeAgent(agent.slot);
  }
  agent.slot = -1;
  agent.hasDestination = agent.hadPath = false;
}

// Returns a valid id even when the agent could not be placed. Such an agent stays registered,
// counts towards the limit and is tried again when the mesh changes or it is warped.
NavAgentId NavCrowd::AddAgent(Vec3 position, const NavAgentParams& params, float yawDegrees) {
  if (!Finite(position)) {
    Log::Error("Navigation agent refused: its position is not a number");
    return kNoNavAgent;
  }
  if (AgentCount() >= maxAgents_) {
    Log::Warning("Navigation crowd is full ({} agents); agent refused", maxAgents_);
    return kNoNavAgent;
  }
  NavAgentId id = nextId_++;
  Agent& agent = agents_[id];
  agent.params = Sanitized(params);
  agent.position = position;
  agent.yaw = std::isfinite(yawDegrees) ? yawDegrees : 0;
  Place(id, agent, false);
  return id;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  if (Agent* a = Find(id)) {
    Leave(*a);
    agents_.erase(id);
  }
}

// Gives the speed limit for the coming step. With speed 5, acceleration 8 and a gap of 1 to the
// stopping distance, it is sqrt(2 * 0.5 * 8 * 1), about 2.83. Full speed applies while the known
// corners do not yet reach the end of the path, since the true distance is longer than their sum.
float NavCrowd::SpeedNow(const Agent& agent) const {
  if (agent.stopped) return 0;
  const NavAgentParams& p = agent.params;
  if (agent.slot < 0 || p.stoppingDistance <= 0) return p.speed;
  const dtCrowdAgent& a = *crowd_->getAgent(agent.slot);
  if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return p.speed;
  bool end = false;
  float gap = CornerDistance(a, &end) - p.stoppingDistance;
  if (!end) return p.speed;
  if (gap <= 0) return 0;
  // The speed from which braking ends exactly at the stopping distance.
  return std::min(p.speed, std::sqrt(2.0f * kBrakeShare * std::max(p.acceleration, 0.1f) * gap));
}

void NavCrowd::AfterStep(Agent& agent, float dt) {
  const dtCrowdAgent& a = *crowd_->getAgent(agent.slot);
  agent.position = ToVec3(a.npos);
  agent.sinceRequest += dt;
  Vec3 v{a.vel[0], 0, a.vel[2]};
  // This compares squared speed, so below 0.01 units per second the agent keeps its heading
  // instead of turning with tiny jitters. The angle is 0 along +z and 90 along +x, matching
  // Forward.
  if (v.SqrLength() > 1e-4f)
    agent.yaw = MoveTowardsAngle(agent.yaw, std::atan2(v.x, v.z) * kRad2Deg, agent.params.angularSpeed * dt);
  if (a.targetState == DT_CROWDAGENT_TARGET_VALID) {
    agent.hadPath = true;
    // When the target cannot be reached, Detour's path ends in another polygon than the target's,
    // which makes it partial.
    agent.lastStatus = a.corridor.getLastPoly() == a.targetRef ? NavPathStatus::Complete : NavPathStatus::Partial;
  } else if (a.targetState == DT_CROWDAGENT_TARGET_FAILED) {
    agent.hadPath = false;
    agent.lastStatus = NavPathStatus::Invalid;
  }
}

void NavCrowd::Update(float dt) {
  // The negated comparison also turns away NaN, as well as zero and negative times.
  if (!crowd_ || !(dt > 0) || !std::isfinite(dt)) return;
  // A dt of 0.12 gives 3 steps of 0.04. A dt of 1 would need 20 steps; it is cut to 8 of 0.05, and
  // the other 0.6 seconds are dropped.
  int steps = std::clamp(int(std::ceil(dt / kMaxStep)), 1, kMaxSteps);
  float step = std::min(dt / float(steps), kMaxStep);
  for (int s = 0; s < steps; ++s) {
    for (auto& [id, agent] : agents_) {
      if (agent.slot < 0) continue;
      // Worked out again before each step, because the braking speed depends on the distance
      // covered by the step before.
      float speed = SpeedNow(agent);
      if (speed != agent.appliedSpeed) ApplyParams(agent, speed);
    }
    crowd_->update(step, nullptr);
    for (auto& [id, agent] : agents_)
      if (agent.slot >= 0) AfterStep(agent, step);
  }
}

// Needs an agent with a slot. True means that the request was taken or was already in force, not
// that a path exists; the search result shows up in later updates.
bool NavCrowd::RequestMove(Agent& agent, Vec3 point) {
  dtPolyRef ref = 0;
  Vec3 target;
  if (!mesh_->Snap(point, mesh_->SnapExtents(), kNavAllAreas, &ref, &target)) return false;
  dtCrowdAgent& a = *crowd_->getEditableAgent(agent.slot);
  if (agent.hasDestination && a.targetState != DT_CROWDAGENT_TARGET_NONE) {
    bool failed = a.targetState == DT_CROWDAGENT_TARGET_FAILED;
    // Callers may set the same target every frame, and restarting the search each time would keep
    // it from finishing. A failed target is let through again after one second of simulated time.
    if (Distance(target, agent.destination) < kSameTarget && (!failed || agent.sinceRequest < kFailedRetry))
      return true;
    // A target moving within the polygon the path already ends in only drags the path's end along.
    if (a.targetState == DT_CROWDAGENT_TARGET_VALID && ref == a.targetRef && a.corridor.getLastPoly() == ref &&
        a.corridor.moveTargetPosition(&target.x, mesh_->DetourQuery(), crowd_->getFilter(0))) {
      // Detour replans towards targetPos, so it must follow the corridor's new end or a later
      // replan would head for the old point.
      std::copy_n(a.corridor.getTarget(), 3, a.targetPos);
      agent.destination = target;
      return true;
    }
  }
  if (!crowd_->requestMoveTarget(agent.slot, ref, &target.x)) return false;
  // The snapped point is stored, so the next comparison is between two points on the mesh and
  // Destination may differ slightly from what was asked.
  agent.destination = target;
  agent.hasDestination = true;
  agent.sinceRequest = 0;
  return true;
}

bool NavCrowd::SetDestination(NavAgentId id, Vec3 point) {
  Agent* agent = Find(id);
  if (!agent || agent->slot < 0) return false;
  return RequestMove(*agent, point);
}

void NavCrowd::ResetPath(NavAgentId id) {
  Agent* agent = Find(id);
  if (!agent || agent->slot < 0) return;
  crowd_->resetMoveTarget(agent->slot);
  agent->hasDestination = agent->hadPath = false;
  agent->lastStatus = NavPathStatus::Invalid;
}

// Also works for an enabled agent that is not on the mesh yet. The point is snapped first, so a
// failed warp leaves the agent's position and path as they were; a successful one drops the
// destination.
bool NavCrowd::Warp(NavAgentId id, Vec3 point) {
  Agent* agent = Find(id);
  if (!agent || !agent->enabled || !crowd_) return false;
  Vec3 at;
  if (!mesh_->Snap(point, mesh_->SnapExtents(), kNavAllAreas, nullptr, &at)) return false;
  // Leaving and joining again resets Detour's corridor, velocity and neighbours in one go.
  Leave(*agent);
  // Must follow Leave, which writes the old crowd position into this field.
  agent->position = at;
  agent->lastStatus = NavPathStatus::Invalid;
  Place(id, *agent, false);
  return agent->slot >= 0;
}

// Only sets the flag; the next Update turns it into a speed limit of 0. The destination is kept,
// so clearing the flag lets the agent walk on.
void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  if (Agent* agent = Find(id)) agent->stopped = stopped;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->stopped;
}

void NavCrowd::SetEnabled(NavAgentId id, bool enabled) {
  Agent* agent = Find(id);
  if (!agent || agent->enabled == enabled) return;
  if (!enabled) Leave(*agent);
  // Set before Place, which ignores agents that are not enabled. An agent that is switched back on
  // starts without a destination.
  agent->enabled = enabled;
  agent->lastStatus = NavPathStatus::Invalid;
  if (enabled) Place(id, *agent, false);
}

bool NavCrowd::IsEnabled(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->enabled;
}

const NavAgentParams* NavCrowd::Params(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent ? &agent->params : nullptr;
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  Agent* agent = Find(id);
  if (!agent) return;
  agent->params = Sanitized(params);
  // The limit is worked out from the new values at once, so a changed stopping distance or
  // acceleration counts without waiting for the next Update.
  if (agent->slot >= 0) ApplyParams(*agent, SpeedNow(*agent));
}

Vec3 NavCrowd::Position(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent ? agent->position : Vec3{};
}

Vec3 NavCrowd::Velocity(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent || agent->slot < 0) return {};
  return ToVec3(crowd_->getAgent(agent->slot)->vel);
}

void NavCrowd::SetVelocity(NavAgentId id, Vec3 velocity) {
  Agent* agent = Find(id);
  if (!agent || agent->slot < 0 || !Finite(velocity)) return;
  // This replaces the current velocity only. The next step steers away from it again, within the
  // agent's acceleration.
  std::copy_n(&velocity.x, 3, crowd_->getEditableAgent(agent->slot)->vel);
}

float NavCrowd::Yaw(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent ? agent->yaw : 0;
}

Vec3 NavCrowd::Forward(NavAgentId id) const {
  float yaw = Yaw(id) * kDeg2Rad;
  return {std::sin(yaw), 0, std::cos(yaw)};
}

Vec3 NavCrowd::Destination(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent) return {};
  // Without a destination the agent's own position is returned, so the distance to it comes out as
  // zero.
  return agent->hasDestination ? agent->destination : agent->position;
}

bool NavCrowd::IsOnNavMesh(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->slot >= 0 && crowd_->getAgent(agent->slot)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavCrowd::HasPath(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent || agent->slot < 0 || !agent->hasDestination) return false;
  const dtCrowdAgent& a = *crowd_->getAgent(agent->slot);
  // While a new search runs, an agent that already had a path still counts as having one, so the
  // answer does not flicker at each change of target.
  return a.targetState == DT_CROWDAGENT_TARGET_VALID || (Pending(a) && agent->hadPath);
}

bool NavCrowd::PathPending(NavAgentId id) const {
  const Agent* agent = Find(id);
  return agent && agent->slot >= 0 && agent->hasDestination && Pending(*crowd_->getAgent(agent->slot));
}

NavPathStatus NavCrowd::PathStatus(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent || agent->slot < 0 || !agent->hasDestination) return NavPathStatus::Invalid;
  const dtCrowdAgent& a = *crowd_->getAgent(agent->slot);
  if (a.targetState == DT_CROWDAGENT_TARGET_VALID)
    return a.corridor.getLastPoly() == a.targetRef ? NavPathStatus::Complete : NavPathStatus::Partial;
  // Until the search ends, the status last recorded is repeated.
  if (Pending(a)) return agent->lastStatus;
  return NavPathStatus::Invalid;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
  const Agent* agent = Find(id);
  if (!agent || agent->slot < 0 || !agent->hasDestination) return 0;
  // Detour's findCorners is not a const member, so the editable agent is needed even in this const
  // method.
  dtCrowdAgent& a = *crowd_->getEditableAgent(agent->slot);
  bool usable = a.targetState == DT_CROWDAGENT_TARGET_VALID || (Pending(a) && agent->hadPath);
  // Infinity, not 0, so a caller waiting for a small distance does not take an unfinished first
  // search for an arrival.
  if (!usable) return std::numeric_limits<float>::infinity();
  // The crowd keeps only the next few corners; the whole way needs the full corridor.
  float corners[kMaxRemainingCorners * 3];
  unsigned char flags[kMaxRemainingCorners];
  dtPolyRef polys[kMaxRemainingCorners];
  int n = a.corridor.findCorners(corners, flags, polys, kMaxRemainingCorners, mesh_->DetourQuery(),
                                 crowd_->getFilter(0));
  Vec3 at = ToVec3(a.npos);
  float d = 0;
  for (int i = 0; i < n; ++i) {
    Vec3 c = ToVec3(&corners[i * 3]);
    d += Distance(at, c);
    at = c;
  }
  return d;
}

// Must run while the old mesh still exists, because the crowd points into it. Slots are cleared
// before the crowd is freed, so no record refers to a crowd that is gone.
void NavCrowd::OnNavMeshChanging() {
  for (auto& [id, agent] : agents_) {
    if (agent.slot < 0) continue;
    agent.position = ToVec3(crowd_->getAgent(agent.slot)->npos);
    agent.slot = -1;  // the destination is kept and asked for again on the new mesh
  }
  crowd_.reset();
}

void NavCrowd::OnNavMeshChanged() {
  // The crowd has to exist before Place can add to it. Disabled agents go through Place as well
  // but stay out.
  MakeCrowd();
  for (auto& [id, agent] : agents_) Place(id, agent, true);
}

void NavCrowd::OnNavMeshDestroyed() {
  OnNavMeshChanging();
  for (auto& [id, agent] : agents_) agent.hasDestination = agent.hadPath = false;
  // With the crowd gone and the slots cleared, the other methods return before they would use this
  // pointer.
  mesh_ = nullptr;
}

}  // namespace engine
