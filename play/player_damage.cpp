/*
 * Looks up the tagged player once in Start and keeps the reference.
 */
#include "play/player_damage.h"

#include "core/tags.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(playerDamage)

void playerDamage::Start() { player = engine::GameObject::FindWithTag(Tags::Player); }
