/*
 * Start runs one coroutine that sets the animator's Rotate flag, waits 1.5 seconds, then marks
 * isRotating and plays the hum.
 */
#include "play/rotating_radar_script.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(RotatingRadarScript)

void RotatingRadarScript::Start() { StartCoroutine(RadarRoutine(), "RadarRoutine"); }

engine::Task RotatingRadarScript::RadarRoutine() {
  if (engine::Animator* a = animator.Require("RotatingRadarScript.animator")) a->SetBool("Rotate", true);
  co_await engine::Wait(kSpinUp);
  isRotating = true;
  if (engine::AudioSource* hum = audioRadarRotate.Get()) hum->Play();
}
