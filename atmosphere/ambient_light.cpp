/*
 * Adjusts lights, material colours and the sky according to what surrounds an object. Two
 * components start endless coroutines: one feeds the texture colours hit by random rays into a
 * point light, the other fades a light by its distance from the nearest wall. Colour sources enter
 * themselves in one shared list, which DynamicAmbientLight walks every frame to tint its own
 * material. The remaining two work per frame, moving an object to the camera and switching off
 * fog.
 */
#include "atmosphere/ambient_light.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/sky_time_of_day.h"
#include "engine/scene/component_list.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

MURK_REGISTER(ColorAverager)
MURK_REGISTER(ColorSource)
MURK_REGISTER(DynamicAmbientLight)
MURK_REGISTER(LightClose)
MURK_REGISTER(CloudsEffect)
MURK_REGISTER(fogcontroller94)

using engine::Color;

// ---- ColorAverager -----------------------------------------------------------------------------

void ColorAverager::Start() { StartCoroutine(Sample(), "Sample"); }

engine::Task ColorAverager::Sample() {
  for (;;) {
    Color c = GetAverageColor();
    Color black = Color::Black();
    float dr = c.r - black.r, dg = c.g - black.g, db = c.b - black.b, da = c.a - black.a;
    // GetAverageColor reports "nothing read" as opaque black, so a colour within about 0.00001 of
    // that is not stored and the light keeps its previous tint. Surfaces that really average to
    // opaque black are treated the same way.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) lastValidColor = c;
    if (engine::Light* light = pointLight.Get()) light->color = lastValidColor;
    co_await engine::Wait(kPeriod);
  }
}

Color ColorAverager::GetAverageColor() const {
  Color sum = Color::Clear();
  int read = 0;
  engine::Vec3 from = transform().position();
  for (int i = 0; i < kRays; ++i) {
    engine::RaycastHit hit;
    // Rays that miss, or hit something without a readable 2D texture, are left out of the count as
    // well as the sum: if two of five succeed, the sum is divided by two.
    if (!engine::Physics::Raycast(from, engine::Random::OnUnitSphere(), &hit)) continue;
    engine::Renderer* r = hit.gameObject() ? hit.gameObject()->GetComponent<engine::Renderer>() : nullptr;
    engine::MaterialRef m = r ? r->sharedMaterial() : nullptr;
    const engine::Texture* tex = m ? engine::Textures::Find(m->mainTexture()) : nullptr;
    if (!tex || tex->dimension != engine::TextureDimension::Tex2D || !tex->isReadable) continue;
    // A bare cast would round toward zero. With floor, -0.1 across 256 pixels gives -26, not -25,
    // so pixels keep an even width on both sides of zero.
    int x = static_cast<int>(std::floor(hit.textureCoord.x * static_cast<float>(tex->width)));
    int y = static_cast<int>(std::floor(hit.textureCoord.y * static_cast<float>(tex->height)));
    sum = sum + tex->GetPixel(x, y);
    ++read;
  }
  if (read == 0) return Color::Black();
  return sum * (1.f / static_cast<float>(read));
}

// ---- DynamicAmbientLight -----------------------------------------------------------------------

namespace {
// Being local to the function, the list is built on first use, so no caller can reach it before it
// exists.
engine::ComponentList<ColorSource>& Sources() {
  static engine::ComponentList<ColorSource> sources;
  return sources;
}
}  // namespace

void ColorSource::OnEnable() { Sources().Add(this); }

void ColorSource::OnDestroy() { Sources().Remove(this); }

// Every frame, so the sources' own colliders are looked at rather than everything in reach: a sphere
// query against the level's triangles cost a Level 0 frame most of its time, with no source about.
void DynamicAmbientLight::Update() {
  Color sum = Color::Black();
  float total = 0;
  int n = 0;
  engine::Vec3 at = transform().position();
  Sources().ForEach([&](ColorSource* s) {
    for (engine::Collider* c : s->gameObject()->GetComponents<engine::Collider>()) {
      engine::PhysicsCollider* body = c->Body();
      if (!body || !body->IsEnabled() || (c->isTrigger && !engine::Physics::queriesHitTriggers)) continue;
      // Reach is measured to the collider's nearest point, not the source's centre, so a large
      // source starts to tint from further off.
      if (engine::Distance(c->ClosestPoint(at), at) > kReach) continue;
      // This runs per collider: a source with two colliders in reach is counted twice in sum,
      // total and n.
      sum = sum + s->color * s->intensity;
      total += s->intensity;
      ++n;
    }
  });
  // Sources whose intensities cancel out tint nothing: the same as none at all.
  if (n == 0 || total == 0) {
    currentAmbientColor = Color::White();
    ambientIntensity = 1;
  } else {
    // Red at intensity 1 and blue at 3 give a colour of (0.25, 0, 0.75) and an intensity of 4 / 2
    // = 2, so the material gets (0.5, 0, 1.5).
    currentAmbientColor = sum * (1.f / total);
    ambientIntensity = total / static_cast<float>(n);
  }
  if (engine::Renderer* r = GetComponent<engine::Renderer>())
    if (engine::MaterialRef m = r->material()) m->color = currentAmbientColor * ambientIntensity;
}

// ---- LightClose --------------------------------------------------------------------------------

void LightClose::Start() {
  if (!controlledLight) controlledLight = GetComponent<engine::Light>();
  StartCoroutine(Check(), "Check");
}

// With the default distances 1 and 3 and a maximum of 0.35, a wall 2 away gives (3 - 2) / (3 - 1)
// * 0.35 = 0.175. The division is reached only when d lies between the two distances, so its
// divisor is above zero.
float LightClose::TargetIntensity(float d) const {
  if (d <= maxDistance) return maxIntensity;
  if (d < safeDistance) return (safeDistance - d) / (safeDistance - maxDistance) * maxIntensity;
  return -1;
}

engine::Task LightClose::Check() {
  for (;;) {
    engine::Vec3 at = transform().position();
    // Starting at safeDistance means that finding no wall counts as open space, for which
    // TargetIntensity returns -1.
    float d = safeDistance;
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, safeDistance, wallLayer.value))
      d = std::min(d, engine::Distance(at, c->ClosestPoint(at)));
    if (engine::Light* light = controlledLight.Get()) {
      float target = TargetIntensity(d);
      // Open space cuts the light at once; other targets are approached by a share of the
      // remaining gap, clamped to 1 so that a long frame cannot overshoot.
      if (target < 0) light->intensity = 0;
      else light->intensity += (target - light->intensity) *
                               std::clamp(engine::Time::deltaTime() * intensityChangeSpeed, 0.f, 1.f);
    }
    co_await engine::Wait(checkInterval);
  }
}

// ---- CloudsEffect, fogcontroller94 -------------------------------------------------------------

void CloudsEffect::Start() { thisTransform = &transform(); }

void CloudsEffect::Update() {
  engine::GameObject* cam = cameraTransform.Get();
  if (cam && thisTransform) thisTransform->SetPosition(cam->transform().position());
}

void fogcontroller94::Update() {
  // Repeating this every frame also catches skies created later and fog that other code has turned
  // back on.
  for (engine::SkyTimeOfDay* sky : engine::FindObjectsOfType<engine::SkyTimeOfDay>()) sky->SetFog(false);
}
