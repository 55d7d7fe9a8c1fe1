/*
 * Turns each cabinet operation into a flip of one animator bool.
 */
#include "play/cabinet_script.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(CabinetScript)

void CabinetScript::Start() {
  if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void CabinetScript::Flip(const char* parameter) {
  engine::Animator* a = animator.Require("CabinetScript.animator");
  // The animator itself holds the open state, so a second call with the same name undoes the
  // first.
  if (a) a->SetBool(parameter, !a->GetBool(parameter));
}

void CabinetScript::Open1() { Flip("Open1"); }
void CabinetScript::Open2() { Flip("Open2"); }
void CabinetScript::Open3() { Flip("Open3"); }
void CabinetScript::Open4() { Flip("Open4"); }
