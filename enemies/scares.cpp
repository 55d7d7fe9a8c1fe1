/*
 * Stages scares from engine callbacks: timers, visibility, trigger volumes and collisions switch
 * objects, animations and sounds. The components work on their own except for one link: a hard
 * knock in CollideEvent looks for an EnemyCall on the same object, which passes its position to
 * the Enemy components it gathered in Awake. EnemyReactionTrigger splits its work, with the
 * trigger callbacks only setting a flag and Update acting when that flag changes. The references
 * used here are tested first, so an unset one skips its own step.
 */
#include "enemies/scares.h"

#include "core/tags.h"
#include "enemies/enemy.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "play/player_controller.h"

MURK_REGISTER(monsteractive)
MURK_REGISTER(MonsterEventHandler)
MURK_REGISTER(MonsterTrigger)
MURK_REGISTER(EnemyReactionTrigger)
MURK_REGISTER(EnemyCall)
MURK_REGISTER(CollideEvent)
MURK_REGISTER(SCARE)
MURK_REGISTER(Fal)

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

// ---- monsteractive --------------------------------------------------------------------------

void monsteractive::Start() {
  // Both are hidden before the timer starts, so a monster left active in the scene does not show
  // early.
  Show(monster1, false);
  Show(monster2, false);
  StartCoroutine(Reveal(), "Reveal");
}

engine::Task monsteractive::Reveal() {
  co_await engine::Wait(kFirstDelay);
  Show(monster1, true);
  // This wait begins when the first has ended: monster1 shows 10 seconds after the start, monster2
  // at 70.
  co_await engine::Wait(kSecondDelay);
  Show(monster2, true);
}

// ---- MonsterEventHandler --------------------------------------------------------------------

void MonsterEventHandler::Update() {
  engine::MeshRenderer* m = monster.Get();
  // Until the renderer is seen, the check simply runs again next frame.
  if (!m || !m->isVisible()) return;
  if (engine::Animator* a = animationscare.Require("MonsterEventHandler.animationscare")) a->SetTrigger("hide");
  SetEnabled(false);  // the scare happens once
}

// ---- MonsterTrigger -------------------------------------------------------------------------

bool MonsterTrigger::Counts(const engine::Collider* other) const { return other && other->CompareTag(otherTagName); }

void MonsterTrigger::OnTriggerEnter(engine::Collider* other) {
  if (Counts(other)) onTriggerEnter.Invoke();
}
// Stay events repeat while the collider remains inside, so listeners must bear being called many
// times.
void MonsterTrigger::OnTriggerStay(engine::Collider* other) {
  if (Counts(other)) onTriggerStay.Invoke();
}
void MonsterTrigger::OnTriggerExit(engine::Collider* other) {
  if (Counts(other)) onTriggerExit.Invoke();
}

// ---- EnemyReactionTrigger -------------------------------------------------------------------

void EnemyReactionTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag(Tags::Enemy)) m_enemyHere = true;
}
// The flag is no count of enemies. When one of two leaves, the exit clears it, and the next stay
// event of the other sets it again.
void EnemyReactionTrigger::OnTriggerStay(engine::Collider* other) {
  if (other && other->CompareTag(Tags::Enemy)) m_enemyHere = true;
}
void EnemyReactionTrigger::OnTriggerExit(engine::Collider* other) {
  if (other && other->CompareTag(Tags::Enemy)) m_enemyHere = false;
}

void EnemyReactionTrigger::FadeAll(const std::string& clip) {
  for (const auto& r : m_reactor)
    if (engine::AnimationPlayer* a = r.Get()) a->CrossFade(clip, m_animationFade);
}

// state remembers which animation was last started, so fades and sound happen on a change and not
// every frame. With an enemy inside and state 0, one pass sets state to 1 and fades; on the next,
// neither branch matches.
void EnemyReactionTrigger::Update() {
  if (!m_enemyHere && state == 1) {
    state = 0;
    FadeAll(m_idleAnimationName);
    if (engine::AudioSource* as = m_AS.Get()) as->Pause();
  } else if (m_enemyHere && state == 0) {
    state = 1;
    FadeAll(m_reactionAnimationName);
    if (engine::AudioSource* as = m_AS.Get()) {
      as->clip = m_reactionSound;
      as->Stop();  // from the start, not from where the last reaction paused
      as->Play();
    }
  }
}

// ---- EnemyCall ------------------------------------------------------------------------------

void EnemyCall::Awake() {
  // Entries already in the field are dropped, so the list holds just what the tag search finds.
  enemy.clear();
  for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag(Tags::Enemy)) enemy.emplace_back(e);
}

int EnemyCall::CallEnemy() {
  int called = 0;
  // Read once, so every stalker is sent to the same spot: where this object was at the call.
  const engine::Vec3 at = transform().position();
  for (const auto& e : enemy) {
    engine::GameObject* go = e.Get();  // a monster destroyed since reads as empty
    // Entries without an Enemy component are passed over and not counted: of three entries, one
    // destroyed and one without it, the result is 1.
    Enemy* stalker = go ? go->GetComponent<Enemy>() : nullptr;
    if (!stalker) continue;
    stalker->CallEnemy(at);
    ++called;
  }
  return called;
}

// ---- CollideEvent ---------------------------------------------------------------------------

void CollideEvent::OnCollisionEnter(const engine::Collision& collision) {
  // The length ignores direction, so a fast graze counts like a head-on hit. A speed of exactly 2
  // is still silent.
  if (collision.relativeVelocity.Length() <= kKnockSpeed) return;
  ++knocks;
  if (!collideSound.empty()) engine::AudioSource::PlayClipAtPoint(collideSound, transform().position());
  // The knock is counted and heard even when no EnemyCall sits beside this component.
  if (EnemyCall* call = GetComponent<EnemyCall>()) call->CallEnemy();
}

// ---- SCARE ----------------------------------------------------------------------------------

void SCARE::Awake() { player = engine::GameObject::FindWithTag(Tags::Player); }

void SCARE::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
  // Without its box the volume could never be switched off, so it would scare at every entry.
  if (!box) {
    engine::Log::Warning("SCARE on '{}' has no box collider; it stays silent", name());
    return;
  }
  // The disabled box is the mark of a spent scare; no separate flag is kept.
  if (!box->enabled()) return;
  if (PlayerController* p = other->gameObject()->GetComponent<PlayerController>()) p->ScaryNoise();
  box->SetEnabled(false);
}

// ---- Fal ------------------------------------------------------------------------------------

void Fal::Start() {
  // An animator on the object itself wins; the children are searched only when it has none. The
  // sound source is looked for on this object alone.
  engine::Animator* a = GetComponent<engine::Animator>();
  animator_ = a ? a : gameObject()->GetComponentInChildren<engine::Animator>();
  audioSource_ = GetComponent<engine::AudioSource>();
}

// Nothing is switched off afterwards, so each entry plays the sound again, while setting "Fall"
// once more leaves it true.
void Fal::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (engine::Animator* a = animator_.Get()) a->SetBool("Fall", true);
  else engine::Log::Warning("Fal on '{}': no animator found", name());
  if (engine::AudioSource* s = audioSource_.Get()) s->Play();
  else engine::Log::Warning("Fal on '{}': no sound source found", name());
}
