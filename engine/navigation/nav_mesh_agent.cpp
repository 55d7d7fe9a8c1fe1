/*
 * Keeps a scene object and its agent in the navigation crowd in step. Enabling the component joins
 * the crowd, or wakes the agent it already holds there; disabling only switches that agent off,
 * and destruction gives it up. Around each crowd step, BeforeStep pushes changed settings and
 * outside moves into the crowd, and AfterStep writes the crowd's position and yaw back to the
 * transform. Refresh then copies the crowd's state into the public state fields, so a value
 * written to those by hand is overwritten, not obeyed.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {
namespace {
std::vector<NavMeshAgent*>& Live() {
  static std::vector<NavMeshAgent*> live;
  return live;
}
}  // namespace

// Hands out a copy, so agents that enable or disable themselves while the caller walks it do not
// upset its iteration.
std::vector<NavMeshAgent*> NavMeshAgent::All() { return Live(); }

// Clamps what the crowd gets and leaves the public fields as they were written: a radius of 0 goes
// in as 0.05, a speed of -2 as 0.
NavAgentParams NavMeshAgent::Params() const {
  NavAgentParams p;
  p.speed = std::max(0.f, speed);
  p.acceleration = std::max(0.01f, acceleration);
  p.angularSpeed = std::max(0.f, angularSpeed);
  p.stoppingDistance = std::max(0.f, stoppingDistance);
  p.radius = std::max(0.05f, radius);
  p.height = std::max(0.1f, height);
  p.avoidOthers = avoidOthers;
  return p;
}

void NavMeshAgent::OnEnable() {
  NavCrowd& crowd = Navigation::Get().Crowd();
  Vec3 feet = transform().position() - Vec3{0, baseOffset, 0};
  // An agent that failed to join keeps kNoNavAgent, so the next enable tries again.
  if (id_ == kNoNavAgent) {
    applied_ = Params();
    id_ = crowd.AddAgent(feet, applied_, transform().eulerAngles().y);
    if (id_ == kNoNavAgent) Log::Error("'{}' could not join the walkers (too many agents?)", name());
  } else {
    crowd.SetEnabled(id_, true);
    crowd.Warp(id_, feet);
  }
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
  writtenVersion_ = transform().Version();
  Refresh();
}

void NavMeshAgent::OnDisable() {
  if (id_ != kNoNavAgent) Navigation::Get().Crowd().SetEnabled(id_, false);
  std::erase(Live(), this);
  velocity = {};
}

void NavMeshAgent::OnDestroy() {
  if (id_ != kNoNavAgent) Navigation::Get().Crowd().RemoveAgent(id_);
  id_ = kNoNavAgent;
  std::erase(Live(), this);
}

bool NavMeshAgent::SetDestination(Vec3 point) {
  if (id_ == kNoNavAgent || !isActiveAndEnabled()) {
    Log::Warning("SetDestination can only be called on an active agent that has been placed on a walkable mesh ('{}')",
                 gameObject()->name);
    return false;
  }
  bool ok = Navigation::Get().Crowd().SetDestination(id_, point);
  Refresh();
  return ok;
}

bool NavMeshAgent::Warp(Vec3 point) {
  if (id_ == kNoNavAgent) return false;
  bool ok = Navigation::Get().Crowd().Warp(id_, point);
  if (ok) {
    transform().SetPosition(Navigation::Get().Crowd().Position(id_) + Vec3{0, baseOffset, 0});
    // Records our own move as known; otherwise BeforeStep would take it for a teleport and warp
    // the agent again.
    writtenVersion_ = transform().Version();
  }
  Refresh();
  return ok;
}

void NavMeshAgent::ResetPath() {
  if (id_ != kNoNavAgent) Navigation::Get().Crowd().ResetPath(id_);
  Refresh();
}

void NavMeshAgent::BeforeStep() {
  if (id_ == kNoNavAgent) return;
  NavCrowd& crowd = Navigation::Get().Crowd();
  NavAgentParams p = Params();
  // Compares clamped values, so changing speed from -1 to -2 sends nothing.
  if (p.speed != applied_.speed || p.acceleration != applied_.acceleration || p.angularSpeed != applied_.angularSpeed ||
      p.stoppingDistance != applied_.stoppingDistance || p.radius != applied_.radius || p.height != applied_.height ||
      p.avoidOthers != applied_.avoidOthers) {
    crowd.SetParams(id_, p);
    applied_ = p;
  }
  if (isStopped != appliedStopped_) {
    crowd.SetStopped(id_, isStopped);
    appliedStopped_ = isStopped;
  }
  // Someone moved the object (a teleport): the agent follows it there.
  if (transform().Version() != writtenVersion_ && updatePosition)
    crowd.Warp(id_, transform().position() - Vec3{0, baseOffset, 0});
}

void NavMeshAgent::AfterStep() {
  if (id_ == kNoNavAgent) return;
  NavCrowd& crowd = Navigation::Get().Crowd();
  if (updatePosition) transform().SetPosition(crowd.Position(id_) + Vec3{0, baseOffset, 0});
  // The limit is on the squared length, so below a speed of 0.001 the object keeps its facing
  // instead of turning to a meaningless heading.
  if (updateRotation && crowd.Velocity(id_).SqrLength() > 1e-6f)
    transform().SetRotation(Quat::Euler(0, crowd.Yaw(id_), 0));
  // Read after both writes above, so that BeforeStep reacts only to changes made by others since
  // this step.
  writtenVersion_ = transform().Version();
  Refresh();
}

void NavMeshAgent::Refresh() {
  if (id_ == kNoNavAgent) return;
  NavCrowd& crowd = Navigation::Get().Crowd();
  velocity = crowd.Velocity(id_);
  destination = crowd.Destination(id_);
  remainingDistance = crowd.RemainingDistance(id_);
  hasPath = crowd.HasPath(id_);
  pathPending = crowd.PathPending(id_);
  isOnNavMesh = crowd.IsOnNavMesh(id_);
  switch (crowd.PathStatus(id_)) {
    case NavPathStatus::Complete: pathStatus = NavMeshPathStatus::PathComplete; break;
    case NavPathStatus::Partial: pathStatus = NavMeshPathStatus::PathPartial; break;
    case NavPathStatus::Invalid: pathStatus = NavMeshPathStatus::PathInvalid; break;
  }
}

MURK_REGISTER(NavMeshAgent)

}  // namespace engine
