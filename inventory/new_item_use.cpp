/*
 * Turns an item id into an effect on the player: UseItem picks the method, and the methods can
 * also be called directly. Start looks up the health and player components once; the methods fetch
 * them through Require and give up on null. Nothing is returned, so a caller cannot learn from
 * UseItem whether an item had any effect.
 */
#include "inventory/new_item_use.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

MURK_REGISTER(NewItemUse)

namespace {
constexpr float kAlmondHeal = 50;
constexpr float kBatteryCharge = 60;
constexpr float kAntennaAhead = 0.6f;
constexpr float kFloorRay = 100;
}  // namespace

void NewItemUse::Start() {
  screenDamage = engine::FindObjectOfType<ScreenDamage>();
  playerControl = engine::FindObjectOfType<PlayerController>();
}

void NewItemUse::UseItem(std::string itemId) {
  // Ids are compared whole and with case; one that matches no branch is only logged.
  if (itemId == "com.almond.id") UseAlmond();
  else if (itemId == "com.battery.id") UseBattery();
  else if (itemId == "com.radar.id") UseRadar();
  else if (itemId == "com.antenna.id") UseTrackingAntenna();
  else if (itemId == "com.mothjelly.id") engine::Log::Message("Moth Jelly used - Implement effect here");
  else if (itemId == "com.luckcharm.id") engine::Log::Message("Luck Charm used - Implement effect here");
  else if (itemId == "com.liquidpain.id") engine::Log::Message("Liquid Pain used - Implement effect here");
  else engine::Log::Message("No action defined for item ID: {}", itemId);
}

void NewItemUse::UseAlmond() {
  engine::Log::Message("Almond used - Attempting to heal");
  ScreenDamage* health = screenDamage.Require("NewItemUse.screenDamage");
  if (!health) return;
  engine::Log::Message("Current Health before healing: {}", health->CurrentHealth());
  // Health already above the maximum is left alone, so healing cannot lower it.
  if (health->CurrentHealth() < health->maxHealth) {
    // With a maxHealth of 100, 30 becomes 80, while 70 would reach 120 and is cut to 100.
    float h = health->CurrentHealth() + kAlmondHeal;
    if (h > health->maxHealth) h = health->maxHealth;
    health->CurrentHealth(h);
    engine::Log::Message("Current Health after healing: {}", health->CurrentHealth());
  } else {
    engine::Log::Message("Health is already at or above maximum, no healing applied.");
  }
}

void NewItemUse::UseBattery() {
  engine::Log::Message("Battery used - Implement battery recharge logic here");
  PlayerController* p = playerControl.Require("NewItemUse.playerControl");
  if (!p || p->m_battery >= p->m_maxBattery) return;
  // The argument is the current level plus the charge, not the charge alone: a level of 20 passes
  // 80.
  p->RechargeBattery(p->m_battery + kBatteryCharge);  // no cap
}

void NewItemUse::UseRadar() {
  engine::Log::Message("Radar used - Implement radar activation logic here");
  PlayerController* p = playerControl.Require("NewItemUse.playerControl");
  if (p && !p->radarActive) p->AdsRadar();
}

void NewItemUse::UseTrackingAntenna() {
  engine::Log::Message("Tracking Antenna used - Implement effect here");
  PlayerController* p = playerControl.Require("NewItemUse.playerControl");
  if (!p) return;
  if (radarRotateTemplate.empty()) {
    engine::Log::Warning("NewItemUse: no radarRotateTemplate to place");
    return;
  }
  engine::Transform& t = p->transform();
  engine::Vec3 ahead = t.position() + t.forward() * kAntennaAhead;
  engine::RaycastHit hit;
  // The ray goes straight down from the point ahead of the player for at most 100 units; if it
  // hits nothing, the antenna is placed at that point itself.
  engine::Vec3 at = engine::Physics::Raycast(ahead, engine::Vec3{0, -1, 0}, &hit, kFloorRay) ? hit.point : ahead;
  engine::Instantiate(radarRotateTemplate, at, engine::Quat::Identity());
}
