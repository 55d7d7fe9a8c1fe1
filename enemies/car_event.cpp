/*
 * Gives a car its own lamp materials and, once the player has set it off, flashes them for as long
 * as it is updated. Start copies the materials, hands them to the lamp parts and darkens them.
 * Either trigger leads to StartCarEvent, which sets eventStarted; from then on Update calls
 * FlickerLights whenever nextFlickerTime is reached. Nothing here clears eventStarted, so a car
 * goes off once.
 */
#include "enemies/car_event.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(CarEvent)
MURK_REGISTER(StartCarEvent)

namespace {
bool IsPlayer(engine::Collider* other) { return other && other->gameObject()->CompareTag(Tags::Player); }
}  // namespace

void CarEvent::SetLightsEmission(engine::Material* material, bool shouldEmit) {
  if (!material) return;
  material->SetEmission(shouldEmit);
  // FlickerLights reads this flag back from the blue lamp to know which lamp is lit, so it must
  // change together with the emission.
  material->globalIlluminationFlags = shouldEmit ? engine::MaterialGlobalIllumination::RealtimeEmissive
                                                 : engine::MaterialGlobalIllumination::EmissiveIsBlack;
}

void CarEvent::Start() {
  carRenderer = GetComponent<engine::MeshRenderer>();
  // After this return the lamp materials stay null and LightsReady is false: the siren can still
  // start, but nothing flashes.
  if (!carRenderer || carRenderer->sharedMaterials.size() < 5) {
    engine::Log::Error("PoliceCarEvent: Incorrect material setup!");
    return;
  }
  // The car's own copies, so one car's flashing leaves the others dark.
  const std::vector<engine::MaterialRef>& own = carRenderer->materials();
  frontLightsMaterial = own[1];
  blueLightMaterial = own[2];
  redLightMaterial = own[3];
  // The lamps are drawn by child parts named after them; they show the car's own copies.
  for (auto* part : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const std::string& name = part->gameObject()->name;
    if (name == "FrontLights") part->SetSharedMaterial(frontLightsMaterial);
    else if (name == "BlueLight") part->SetSharedMaterial(blueLightMaterial);
    else if (name == "RedLight") part->SetSharedMaterial(redLightMaterial);
  }
  SetLightsEmission(frontLightsMaterial.get(), false);
  SetLightsEmission(blueLightMaterial.get(), false);
  SetLightsEmission(redLightMaterial.get(), false);
}

void CarEvent::StartCarEvent() {
  eventStarted = true;
  if (engine::AudioSource* siren = audioSource.Require("CarEvent.audioSource")) siren->Play();
}

void CarEvent::FlickerLights() {
  if (!LightsReady()) return;
  // Red takes blue's old state, so the two are never lit together. Both start dark: the first call
  // lights blue, the next one red.
  bool blueWasLit = blueLightMaterial->globalIlluminationFlags == engine::MaterialGlobalIllumination::RealtimeEmissive;
  SetLightsEmission(blueLightMaterial.get(), !blueWasLit);
  SetLightsEmission(redLightMaterial.get(), blueWasLit);
  SetLightsEmission(frontLightsMaterial.get(), !frontLightsMaterial->emissionEnabled());
  // The time starts at 0, so the first flash comes with the first Update after the start. Later
  // ones count from the frame that really flashed.
  nextFlickerTime = engine::Time::time() + flickerRate;
}

void CarEvent::Update() {
  if (eventStarted && engine::Time::time() >= nextFlickerTime) FlickerLights();
}

void CarEvent::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other) && !eventStarted) StartCarEvent();
}

void StartCarEvent::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  // StartCarEvent does not check the flag itself; without this test, walking in again would call
  // Play on the siren once more.
  if (CarEvent* car = carEvent.Require("StartCarEvent.carEvent"); car && !car->eventStarted) car->StartCarEvent();
}
