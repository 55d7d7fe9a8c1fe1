/*
 * Eases a door between two stored rotations. The trigger callbacks set trig for the player, and
 * Update reads it to accept the E key and to write the prompt.
 */
#include "play/door_scriptt.h"

#include <algorithm>

#include "core/tags.h"
#include "engine/input/input.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(DoorSCRIPTT)

void DoorSCRIPTT::Start() {
  defaulRot = transform().localEulerAngles();
  // The pose at Start counts as closed: with y at 30 and DoorOpenAngle at 90, the open y is 120.
  openRot = defaulRot + engine::Vec3{0, DoorOpenAngle, 0};
}

void DoorSCRIPTT::Update() {
  engine::Quat target = engine::Quat::Euler(open ? openRot : defaulRot);
  // With smooth at 2, a 0.02 s frame covers 0.04 of the remaining turn; a frame over 0.5 s is held
  // at 1.
  float f = std::clamp(engine::Time::deltaTime() * smooth, 0.f, 1.f);
  transform().SetLocalRotation(engine::Quat::Slerp(transform().localRotation(), target, f));
  if (engine::Input::GetKeyDown("E") && trig) open = !open;
  if (trig)
    if (engine::Text* t = txt.Get()) t->SetText(open ? "Close E" : "Open E");
}

void DoorSCRIPTT::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag(Tags::Player)) trig = true;
}

void DoorSCRIPTT::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (engine::Text* t = txt.Get()) t->SetText(" ");
  trig = false;
}
