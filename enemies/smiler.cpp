/*
 * Runs three kinds of deadly contact for the player. Smiler drifts along its own axes while its
 * face is visible and the player's flashlight member tests true, and kills on entering its
 * trigger. SmilerEnemy keeps facing the player, jumps to a walkable point near him after staying
 * out of view long enough, and kills by collision or trigger. SmilerKill is a plain volume that
 * starts a different death call. All three pass over a player whose lockedByDying is set.
 */
#include "enemies/smiler.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"
#include "play/player_controller.h"

MURK_REGISTER(Smiler)
MURK_REGISTER(SmilerEnemy)
MURK_REGISTER(SmilerKill)

using engine::Vec3;

// Gives null for a null object, a wrong tag, a missing controller or a player already dying, so
// callers need just one test before starting a death.
PlayerController* LivingPlayerOf(engine::GameObject* go) {
  if (!go || !go->CompareTag(Tags::Player)) return nullptr;
  PlayerController* p = go->GetComponent<PlayerController>();
  return p && !p->lockedByDying ? p : nullptr;
}

// ---- Smiler ---------------------------------------------------------------------------------

void Smiler::Awake() {
  if (!player) player = engine::GameObject::FindWithTag(Tags::Player);
}

void Smiler::Update() {
  engine::MeshRenderer* face = smiler.Get();
  if (!face || !face->isVisible()) return;
  // Looked up again because the player may not have existed in Awake or may have been replaced
  // since.
  if (!player) player = engine::GameObject::FindWithTag(Tags::Player);
  PlayerController* p = engine::ComponentOf<PlayerController>(player);
  if (!p || !p->flashlight) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  // Scaling by dt makes both speeds units per second: a smilerSpeed of 2 with a 0.02 second frame
  // moves 0.04 along the object's own up axis.
  t.SetPosition(t.position() + t.up() * (smilerSpeed * dt) + t.forward() * (smileradjust * dt));
  // The sound starts on the first moving frame only, since the flag is set just after and Update
  // does not clear it.
  if (!smilerIsVisible)
    if (engine::AudioSource* s = smilerSound.Get()) s->Play();
  smilerIsVisible = true;
}

void Smiler::OnTriggerEnter(engine::Collider* other) {
  PlayerController* p = other ? LivingPlayerOf(other->gameObject()) : nullptr;
  if (!p) return;
  p->SmilerDeath();
  if (engine::MeshRenderer* face = smiler.Get()) face->gameObject()->SetActive(false);
}

// ---- SmilerEnemy ----------------------------------------------------------------------------

void SmilerEnemy::Start() {
  player_ = engine::GameObject::FindWithTag(playerTag);
  if (!player_) engine::Log::Warning("SmilerEnemy on '{}': no object tagged '{}'", name(), playerTag);
  navMeshAgent_ = GetComponent<engine::NavMeshAgent>();
  engine::Renderer* r = GetComponent<engine::Renderer>();
  m_Renderer_ = r ? r : gameObject()->GetComponentInChildren<engine::Renderer>();
  // Must come last: the jump is measured from player_ and moves through navMeshAgent_, both set
  // above.
  TeleportToRandomPosition();
}

void SmilerEnemy::Update() {
  RotateTowardsPlayer();
  if (IsVisibleByPlayerCamera()) {
    // Only unbroken time out of view counts. With an interval of 5, a glimpse after 4 seconds
    // means waiting another 5.
    teleportTimer = 0;
    return;
  }
  teleportTimer += engine::Time::deltaTime();
  if (teleportTimer >= teleportInterval) {
    TeleportToRandomPosition();
    // Reset even when no point was found, so the next try comes a full interval later.
    teleportTimer = 0;
  }
}

void SmilerEnemy::RotateTowardsPlayer() {
  engine::GameObject* p = player_.Get();
  if (!p) return;
  Vec3 offset = p->transform().position() - transform().position();
  // Dropping the height keeps the body upright when the player stands higher or lower.
  offset.y = 0;
  // A player straight above or below leaves no direction to look along, so the old rotation stays.
  if (offset.SqrLength() < 1e-10f) return;
  transform().SetRotation(engine::Quat::LookRotation(offset));
}

bool SmilerEnemy::IsVisibleByPlayerCamera() const {
  engine::Renderer* r = m_Renderer_.Get();
  // With no active renderer or no main camera it counts as unseen, and the teleport timer runs on.
  if (!r || !r->isActiveAndEnabled()) return false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  // The frustum only: a wall between them does not hide the face.
  return engine::GeometryUtility::TestPlanesAABB(cam->CalculateFrustumPlanes(), r->bounds());
}

std::optional<Vec3> SmilerEnemy::FindRandomPosition() const {
  engine::GameObject* p = player_.Get();
  if (!p) return std::nullopt;
  // The same distance serves twice: for 10, the guess lies within 10 of the player, and the
  // walkable point is searched within 10 of the guess.
  Vec3 guess = p->transform().position() + engine::Random::InsideUnitSphere() * minDistanceFromPlayer;
  return engine::Navigation::SamplePosition(guess, minDistanceFromPlayer);
}

void SmilerEnemy::TeleportToRandomPosition() {
  std::optional<Vec3> to = FindRandomPosition();
  if (!to) return;  // nowhere walkable in reach: it stays
  // Warp moves the agent together with the object; setting the transform alone is left for when no
  // active agent steers it.
  if (engine::NavMeshAgent* agent = navMeshAgent_.Get(); agent && agent->isActiveAndEnabled()) agent->Warp(*to);
  else transform().SetPosition(*to);
  ++jumps;
}

// Shared by both contact callbacks, so the touch kills whether the colliders are solid or
// triggers. Null is accepted.
void SmilerEnemy::Touched(engine::GameObject* other) {
  if (other && other->CompareTag(playerTag))
    if (PlayerController* p = LivingPlayerOf(other)) p->SmilerDeath();
}

void SmilerEnemy::OnCollisionEnter(const engine::Collision& collision) { Touched(collision.gameObject); }

void SmilerEnemy::OnTriggerEnter(engine::Collider* other) {
  if (other) Touched(other->gameObject());
}

// ---- SmilerKill -----------------------------------------------------------------------------

void SmilerKill::Start() {
  playerObject = engine::GameObject::FindWithTag(Tags::Player);
  playerController = engine::ComponentOf<PlayerController>(playerObject);
}

void SmilerKill::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  PlayerController* p = other->gameObject()->GetComponent<PlayerController>();
  // The tagged collider may sit on an object without the controller, so the one found in Start
  // stands in.
  if (!p) p = playerController.Get();
  if (p && !p->lockedByDying) p->RunLifeDeath();
}
