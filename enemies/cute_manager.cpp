/*
 * Picks one ItemObject at random as the cute one and, separately, keeps an object facing the
 * player. CuteManager does all its work in Start, so items that appear later keep the cuteness
 * they came with. FacePlayer looks the player up once in Start, and its Update turns the object
 * from then on.
 */
#include "enemies/cute_manager.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "inventory/item_object.h"
#include "play/player_controller.h"

MURK_REGISTER(CuteManager)
MURK_REGISTER(FacePlayer)

using engine::Log;

void CuteManager::Start() {
  std::vector<ItemObject*> items = engine::FindObjectsOfType<ItemObject>();
  if (items.empty()) {
    Log::Error("No ItemObject instances found in the scene.");
    return;
  }
  cuteIndex = engine::Random::Range(0, static_cast<int>(items.size()));
  Log::Message("Randomly selected ItemObject index: {}", cuteIndex);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    items[i]->cuteness = i == cuteIndex ? kCute : kPlain;
    Log::Message("ItemObject at index {} set to cuteness {}", i, items[i]->cuteness);
  }
  for (ItemObject* item : items) Log::Message("ItemObject {} has cuteness {}", item->name(), item->cuteness);
}

void FacePlayer::Start() {
  PlayerController* p = engine::FindObjectOfType<PlayerController>();
  if (!p) {
    Log::Error("FacePlayer on '{}': no player controller in the scene", name());
    return;
  }
  playerTransform_ = p->gameObject();
}

void FacePlayer::Update() {
  engine::GameObject* p = playerTransform_.Get();
  // Also covers a scene where Start found no player: the object then keeps its rotation.
  if (!p) return;
  engine::Vec3 d = p->transform().position() - transform().position();
  d.y = 0;  // turns on the level, never tilts
  // With the player straight above or below, no level direction is left to look along, so the last
  // rotation stays.
  if (d.SqrLength() < 1e-10f) return;
  transform().SetRotation(engine::Quat::LookRotation(d));
}
