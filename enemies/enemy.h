#pragma once
// The stalker: walks the children of the level's WayPoints object, sees the player with its own
// field of view and sight ray, follows him, searches where it last saw him, plays its catch when
// close, and may walk to interaction points to act there. The game controller lists stalkers,
// reads whether one sees the player, summons them and makes them all-seeing.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/coroutine.h"

class PlayerController;
class EnemyInteractPoint;

class Enemy : public engine::Component {
  MURK_COMPONENT(Enemy, engine::Component)
 public:
  // A search ends once the stalker stands this close to the point it searches.
  static constexpr float kSearchReach = 2;
  static constexpr float kScreamOnDistance = 15;
  static constexpr float kScreamOffDistance = 16;
  static constexpr float kSearchPointReach = 15;  // a search point this near the last seen spot is used
  static constexpr float kSweepSpeed = 20;         // units a second of the interaction-point search radius
  static constexpr float kHitTime = 2;
  static constexpr float kAmbientSoundGap = 20;

  MURK_FIELD(engine::Ref<PlayerController>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, head);  // origin and forward of its field of view
  MURK_FIELD(engine::LayerMask, searchLayers);
  MURK_FIELD(engine::Ref<engine::NavMeshAgent>, agent);
  MURK_FIELD(engine::Ref<engine::Animator>, animator);
  MURK_FIELD(float, seeDistance) = 20;
  MURK_FIELD(engine::Vec2, enemyFOV) = engine::Vec2(0, 60);  // degrees off the head's forward
  MURK_FIELD(float, lostTime) = 6;

  // state: kept by the stalker itself; reflected so scripts and tests can read it
  MURK_FIELD(float, m_currentSearchTime) = 0;
  MURK_FIELD(float, m_currentFollowTime) = 0;

  MURK_FIELD(float, patrolTime) = 4;
  MURK_FIELD(float, walkSpeed) = 2;
  MURK_FIELD(bool, seePlayer) = false;
  MURK_FIELD(bool, searchPlayer) = false;
  MURK_FIELD(bool, alwaysSeePlayer) = false;
  MURK_FIELD(float, killDistance) = 1.6f;

  // state
  MURK_FIELD(int, killState) = 0;  // 0 hunting, 1 caught, 2 catch finished

  MURK_FIELD(engine::Ref<engine::GameObject>, returnPosition);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_enemyHeadCamera);
  MURK_FIELD(engine::AudioClipRef, catchSound);

  // state
  MURK_FIELD(engine::Ref<engine::AudioSource>, AS);

  MURK_FIELD(engine::Ref<engine::AudioSource>, enemyScream);  // its object is switched, not just played
  MURK_FIELD(engine::Ref<engine::AudioSource>, enemyChaseAS);
  MURK_FIELD(std::vector<engine::AudioClipRef>, enemySounds);
  MURK_FIELD(engine::AudioClipRef, enemyChase);
  MURK_FIELD(engine::Ref<engine::GameObject>, enemySound);  // whose Enemy plays the ambient sounds
  MURK_FIELD(bool, chasePlaying) = false;
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, wayPoints);

  // state
  MURK_FIELD(int, wpID) = -1;              // -1: no waypoint chosen
  MURK_FIELD(engine::Vec3, lastSawPoint);  // zero: nowhere to search

  MURK_FIELD(bool, m_useEnemyInteractPoints) = false;
  MURK_FIELD(engine::Ref<EnemyInteractPoint>, m_interactPoint);
  MURK_FIELD(bool, m_enemyUsingPoint) = false;
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, m_enemyHandsObjects);
  MURK_FIELD(float, m_radiusToFindInteractObjects) = 10;

  // state
  MURK_FIELD(float, m_findRadius) = 0;
  MURK_FIELD(int, radDegres) = 0;  // 0 growing, 1 shrinking

  // Summon: go to the position and search there as after losing sight; ignored while it sees him.
  void CallEnemy(engine::Vec3 position);
  MURK_OP(CallEnemy)
  // Ends any search and waypoint.
  void ResetPatrol();
  MURK_OP(ResetPatrol)
  void PatrolWayPoints();
  MURK_OP(PatrolWayPoints)
  void SearchInteractPoints();
  MURK_OP(SearchInteractPoints)
  void SearchPlayer();
  MURK_OP(SearchPlayer)
  void KillPlayer();
  MURK_OP(KillPlayer)
  bool PlayerFOV();
  MURK_OP(PlayerFOV)
  bool PlayerRaycast();
  MURK_OP(PlayerRaycast)
  void EnemySetDestination(engine::Vec3 position);
  MURK_OP(EnemySetDestination)
  void UpdateMovement();
  MURK_OP(UpdateMovement)

  engine::Task WaitPatrolTime();
  engine::Task Waithit();
  engine::Task EnemySound();

  void Awake() override;
  void Start() override;
  void Update() override;

  // For the interaction points, the controller and tests.
  int CurrentWaypoint() const { return wpID; }
  engine::Vec3 LastSawPoint() const { return lastSawPoint; }
  float CurrentSearchTime() const { return m_currentSearchTime; }
  float CurrentFollowTime() const { return m_currentFollowTime; }
  float FindRadius() const { return m_findRadius; }
  int KillState() const { return killState; }
  // The hand prop of that index, or null (logged) for an index the stalker has no prop for.
  engine::GameObject* HandObject(int index);
  // Lets go of the claimed point (a performer's point calls this when its action ends).
  void ReleasePoint();

 private:
  bool Ready();
  void SweepFindRadius(float dt);
  void ApproachPoint(EnemyInteractPoint* point, float dt);
  bool TryClaim(EnemyInteractPoint* point);
  void DropPoint();
  void SetScreamActive(bool on);
  void ReturnHome();
  // Arrival is judged across the floor: an agent rides a little above the walkable mesh.
  float FloorDistance(engine::Vec3 to) const;
  float StoppingDistance() const;

  engine::Coroutine patrolWait_{};
  bool warnedReady_ = false;
  bool warnedWaypoints_ = false;
  bool warnedHome_ = false;
};
