/*
 * Keeps the first instance with its start flags across scene changes and destroys later
 * duplicates.
 */
#include "progression/save_variables.h"
#include "engine/scene/reflection_codecs.h"

#include "engine/scene/world.h"

MURK_REGISTER(SaveVariables)

void SaveVariables::Awake() {
  if (engine::DestroyIfDuplicate(this, _instance)) return;
  engine::DontDestroyOnLoad(gameObject());
}
