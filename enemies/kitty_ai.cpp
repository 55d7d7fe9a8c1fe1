/*
 * Runs the Kitty as a set of coroutines steered by two flags, declining and receivedItem.
 * IdleState jumps between spawn points until a gift is taken, and pauses its jumps during a
 * refusal. Interaction judges the item in the player's hand and ends in DeclineItem or
 * ReceiveItem. A gift leads through HandleItemReceived to DoorOpenRoutine, then to ExplodeItem,
 * which pushes the player away over several frames. Nothing here clears receivedItem, so the idle
 * jumps do not resume after a gift.
 */
#include "enemies/kitty_ai.h"

#include <limits>

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "inventory/item_object.h"
#include "play/player_controller.h"

MURK_REGISTER(KittyAI)

using engine::GameObject;
using engine::Log;
using engine::Vec3;

void KittyAI::Start() {
  // Spots are collected once, so any created later are not used. Those destroyed later are skipped
  // when their Ref comes back null.
  kittySpawnPoints_.clear();
  for (GameObject* s : GameObject::FindGameObjectsWithTag("KittySpawn")) kittySpawnPoints_.emplace_back(s);
  PlayerController* p = engine::FindObjectOfType<PlayerController>();
  if (!p) Log::Warning("KittyAI: no player controller in the scene");
  playerCon_ = p;
  if (p) playerTransform_ = p->gameObject();
  // Started after the spots and the player are stored, because its first pass searches for a spot
  // before it waits at all.
  StartCoroutine(IdleState(), "IdleState");
  if (engine::HeadLook* look = lookAnimator.Get(); look && p) look->SetFollow(p->gameObject());
}

void KittyAI::Trigger(const char* name) {
  if (engine::Animator* a = kittyAnimator.Get()) a->SetTrigger(name);
}

// ---- the jumps between hidden spots ---------------------------------------------------------

GameObject* KittyAI::FindNearestSpawnPoint() {
  GameObject* player = playerTransform_.Get();
  // Without a player there is nothing to measure from, so the result is null just as it is without
  // spots.
  if (!player) return nullptr;
  const Vec3 at = player->transform().position();
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : kittySpawnPoints_) {
    GameObject* point = ref.Get();
    if (!point) continue;
    engine::MeshRenderer* r = point->GetComponentInChildren<engine::MeshRenderer>();
    // Visibility is judged by the mesh, so a spot without one cannot count as hidden. The fallback
    // below may still choose it.
    if (!r) {
      Log::Message("Spawn point {} has no visible mesh, skipping it.", point->name);
      continue;
    }
    float d = (point->transform().position() - at).Length();
    // A hidden spot wins over a nearer visible one: with a visible spot at 4 metres and a hidden
    // one at 12, the first is passed over and the second is chosen.
    if (d < bestDistance && !r->isVisible()) {
      best = point;
      bestDistance = d;
      Log::Message("Setting new nearest spawn point: {} at distance {}", point->name, d);
    }
  }
  if (best) {
    Log::Message("Selected spawn point: {} which is not visible.", best->name);
    return best;
  }
  Log::Message("All spawn points are visible, falling back to closest visible point.");
  // Reached only when no hidden spot was found, so bestDistance is still infinite and the first
  // live spot is accepted.
  for (const auto& ref : kittySpawnPoints_) {
    GameObject* point = ref.Get();
    if (!point) continue;
    float d = (point->transform().position() - at).Length();
    if (d < bestDistance) {
      best = point;
      bestDistance = d;
      Log::Message("Fallback nearest point: {} at distance {}", point->name, d);
    }
  }
  return best;
}

engine::Task KittyAI::IdleState() {
  while (!receivedItem) {
    if (!declining) {
      GameObject* p = FindNearestSpawnPoint();
      engine::Renderer* body = kittyRenderer.Get();
      // A Kitty without a renderer counts as unseen and may jump.
      bool seen = body && body->isVisible();
      if (!p) {
        // Without a single spot the jump has no target: said once, and the Kitty stays.
        if (!saidNoSpawns_) Log::Warning("KittyAI: no \"KittySpawn\" object in the scene; the Kitty stays where it is");
        saidNoSpawns_ = true;
      } else if ((p->transform().position() - transform().position()).Length() >= kMinJump && !seen) {
        // The distance is measured from the Kitty to the spot, not to the player. If it already
        // stands on the chosen spot the distance is 0, below kMinJump, and it stays.
        StartCoroutine(LegDelay(), "LegDelay");
        // An active agent is moved through Warp so that it takes up the new position itself;
        // writing the transform is for a Kitty without a usable agent.
        if (engine::NavMeshAgent* agent = kittyAgent.Get(); agent && agent->isActiveAndEnabled()) agent->Warp(p->transform().position());
        else transform().SetPosition(p->transform().position());
        transform().SetRotation(p->transform().rotation());
        ++teleports;
      } else {
        Log::Message("Chosen spawn point is too close or Kitty is visible, skipping teleport.");
      }
    }
    // The wait follows a skipped jump as well, so being seen costs the Kitty a whole interval.
    // When a gift arrives meanwhile, the loop condition ends the routine on waking.
    co_await engine::Wait(debugMode ? engine::Random::Range(1.5f, 2.f) : engine::Random::Range(20.f, 40.f));
  }
}

engine::Task KittyAI::LegDelay() {
  // The procedural legs rest for a tenth of a second around the jump, so they do not try to step
  // across the distance.
  if (engine::ProceduralLegs* l = legs.Get()) l->SetEnabled(false);
  co_await engine::Wait(0.1f);
  // The walk to the door switches them off for good.
  if (engine::ProceduralLegs* l = legs.Get(); l && !receivedItem) l->SetEnabled(true);
}

// ---- offerings ------------------------------------------------------------------------------

void KittyAI::Interaction() {
  PlayerController* p = playerCon_.Get();
  if (!p) p = engine::FindObjectOfType<PlayerController>();
  // An empty hand and a held thing that is not an ItemObject both give null here, and both are
  // refused.
  auto* item = p ? dynamic_cast<ItemObject*>(p->currentItem.Get()) : nullptr;
  if (!item) {
    DeclineItem();
    return;
  }
  // Strictly above the limit: a cuteness of 70 is refused, 71 is accepted.
  if (item->cuteness > kCuteAbove) {
    Log::Message("Item is Cute");
    // Taken only when accepted: during a refusal or after the gift the item stays in the hand.
    if (ReceiveItem()) item->MoveToKitty(kittyHand.Get());
  } else {
    Log::Message("Item Isn't Cute");
    DeclineItem();
  }
}

bool KittyAI::ReceiveItem() {
  // False leaves everything as it was, which Interaction relies on to keep the item in the
  // player's hand.
  if (declining || receivedItem) return false;
  Log::Message("Received an Item");
  receivedItem = true;
  StartCoroutine(HandleItemReceived(), "HandleItemReceived");
  return true;
}

void KittyAI::DeclineItem() {
  // One refusal at a time: repeated offers during the 4.5 seconds neither restart the animation
  // nor stack up sounds.
  if (declining) return;
  declining = true;
  Trigger("Decline");
  StartCoroutine(DeclineDelay(), "DeclineDelay");
  StartCoroutine(DeclineSoundDelay(), "DeclineSoundDelay");
}

engine::Task KittyAI::DeclineDelay() {
  co_await engine::Wait(4.5f);
  // From here on offers are judged again and IdleState may jump.
  declining = false;
}

engine::Task KittyAI::DeclineSoundDelay() {
  co_await engine::Wait(1);
  if (engine::AudioSource* s = disaprove.Get()) s->Play();
}

// ---- the gift, the door and the blast -------------------------------------------------------

engine::Task KittyAI::HandleItemReceived() {
  Trigger("ItemReceived");
  co_await engine::Wait(3.5f);
  // LegDelay checks receivedItem before switching the legs on, so a jump just before the gift
  // cannot undo this.
  if (engine::ProceduralLegs* l = legs.Get()) l->SetEnabled(false);
  Trigger("Walk");
  GameObject* door = doorLocation.Get();
  if (!door) {
    Log::Warning("KittyAI: no door to walk to; the door opens where the Kitty stands");
    StartCoroutine(DoorOpenRoutine(), "DoorOpenRoutine");
    co_return;
  }
  if (engine::NavMeshAgent* agent = kittyAgent.Get()) agent->SetDestination(door->transform().position());
  // Straight-line distance, height included. The walk counts as finished 3.5 metres from the
  // door's origin.
  while ((door->transform().position() - transform().position()).Length() > kDoorReach) {
    co_await engine::NextFrame();
    // Checked right after the wait, before the loop condition uses the raw door pointer again.
    if (!doorLocation) co_return;
  }
  StartCoroutine(DoorOpenRoutine(), "DoorOpenRoutine");
}

// Opens the way where the Kitty stands, with no gift and no walk.
void KittyAI::OpenDoor() { StartCoroutine(DoorOpenRoutine(), "DoorOpenRoutine"); }

engine::Task KittyAI::DoorOpenRoutine() {
  if (engine::AudioSource* s = kittyPortalAudio.Get()) s->Play();
  if (engine::HeadLook* look = lookAnimator.Get()) look->ClearFollow();
  if (engine::Animator* a = kittyAnimator.Get()) a->SetBool("Reached", true);
  // The portal and the blast come three seconds after the sound and the "Reached" pose begin.
  co_await engine::Wait(3);
  Log::Message("Kitty has opened the door!");
  if (GameObject* portal = exitPortal.Get()) portal->SetActive(true);
  ExplodeItem();
}

void KittyAI::ExplodeItem() {
  const Vec3 at = transform().position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(at, kBlastRadius)) {
    GameObject* go = c ? c->gameObject() : nullptr;
    if (!go || !go->GetComponent<PlayerController>()) continue;
    auto* cc = go->GetComponent<engine::CharacterController>();
    if (!cc) continue;
    Vec3 away = go->transform().position() - at;
    // A player standing exactly on the Kitty has no direction to be pushed in; the zero vector
    // avoids dividing by zero and leaves just the upward part.
    Vec3 direction = away.Length() < 1e-5f ? Vec3{} : away.Normalized();
    // The vector acts as a speed: 30 metres a second for 0.3 seconds carries the player about 9
    // metres away, plus about 0.6 up, unless something blocks the way.
    StartCoroutine(ApplyExplosionForce(cc, direction * 30.f + Vec3::Up() * 2.f, kBlastTime), "ApplyExplosionForce");
  }
}

engine::Task KittyAI::ApplyExplosionForce(engine::Ref<engine::CharacterController> controller, Vec3 force, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    // Resolved again each frame, so the push ends quietly if the player is destroyed during it.
    engine::CharacterController* cc = controller.Get();
    if (!cc) co_return;
    float dt = engine::Time::deltaTime();
    // Scaled by the frame time, so the distance hardly depends on the frame rate; the last frame
    // may run slightly past the duration.
    cc->Move(force * dt);
    elapsed += dt;
    co_await engine::NextFrame();
  }
}
