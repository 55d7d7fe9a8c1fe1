/*
 * Tests the stored scene name when the player walks into the trigger, then either loads that scene
 * or, once per component, logs the refusal and shows a tip through GameControll.
 */
#include "levels/level2_teleport.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "play/game_controll.h"

MURK_REGISTER(Level2Teleport)

void Level2Teleport::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (engine::SceneManager::SceneExists(sceneToLoadName)) {
    engine::SceneManager::LoadScene(sceneToLoadName);
    return;
  }
  if (refused_) return;
  // Set before the controller is looked up, so the refusal isn't repeated even when no controller
  // was there to show the tip.
  refused_ = true;
  engine::Log::Warning("Level2Teleport: scene '{}' couldn't be loaded; the player stays", sceneToLoadName);
  if (auto* gc = engine::FindObjectOfType<GameControll>()) {
    gc->tipToShow = "The way on is not open in this build yet.";
    gc->ShowTip();
  }
}
