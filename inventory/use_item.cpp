/*
 * Spends one almond, battery or radar from the cloud-saved counters when its button is used. Each
 * use first checks that there is a unit and that it would have an effect, then lowers the counter
 * in both stores, applies the effect, refreshes the sum and saves. The cloud counter is the one
 * read; the preference value is written from it as a copy.
 */
#include "inventory/use_item.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "play/player_controller.h"

MURK_REGISTER(UseItem)

using engine::CloudSaveStore;
using engine::PreferenceStore;

void UseItem::Start() { screenDamage = engine::FindObjectOfType<ScreenDamage>(); }

void UseItem::UpdateSum() {
  // This has to run after a counter was lowered and before CloudSaveStore::Save, so that the saved
  // sum matches: 2, 1 and 3 give 6, and 5 after a battery is used.
  CloudSaveStore::Set("SumItem", CloudSaveStore::Get("Almond") + CloudSaveStore::Get("Battery") +
                                     CloudSaveStore::Get("Radar"));
}

void UseItem::PlayOnce(const engine::AudioClipRef& clip) {
  if (engine::AudioSource* s = itemSound.Get(); s && !clip.empty()) s->PlayOneShot(clip);
}

void UseItem::UseAlmond() {
  int n = CloudSaveStore::Get("Almond");
  ScreenDamage* health = screenDamage.Require("UseItem.screenDamage");
  // Leaving here spends nothing, so at full health the almond is kept.
  if (n <= 0 || !health || health->CurrentHealth() >= health->maxHealth) return;
  PreferenceStore::SetInt("Almond", n - 1);
  PreferenceStore::Save();
  CloudSaveStore::Set("Almond", CloudSaveStore::Get("Almond") - 1);
  health->CurrentHealth(health->CurrentHealth() + 25);  // these buttons heal without a cap
  PlayOnce(almondSound);
  UpdateSum();
  CloudSaveStore::Save();
}

void UseItem::UseBattery() {
  int n = CloudSaveStore::Get("Battery");
  engine::GameObject* go = player.Require("UseItem.player");
  PlayerController* p = go ? go->GetComponent<PlayerController>() : nullptr;
  if (n < 1 || !p || p->m_battery >= p->m_maxBattery) return;
  PreferenceStore::SetInt("Battery", n - 1);
  PreferenceStore::Save();
  CloudSaveStore::Set("Battery", CloudSaveStore::Get("Battery") - 1);
  p->RechargeBattery(p->m_battery + 60);
  PlayOnce(batterySound);
  UpdateSum();
  CloudSaveStore::Save();
}

void UseItem::UseRadar() {
  engine::GameObject* go = player.Require("UseItem.player");
  PlayerController* p = go ? go->GetComponent<PlayerController>() : nullptr;
  int n = CloudSaveStore::Get("Radar");
  if (!p || p->radarActive || n <= 0) return;
  CloudSaveStore::Set("Radar", n - 1);
  PreferenceStore::SetInt("Radar", n - 1);
  PreferenceStore::Save();
  p->AdsRadar();
  UpdateSum();
  CloudSaveStore::Save();
}
