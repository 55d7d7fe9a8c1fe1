#include "play/jumpscare_face.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(JumpscareFace)

float JumpscareFace::HalfSizeAt(float seconds) const {
  float u = rushTime > 0 ? std::clamp(seconds / rushTime, 0.f, 1.f) : 1.f;
  float distance = startDistance + (endDistance - startDistance) * u;
  return faceSize / std::max(distance, 0.01f);
}

void JumpscareFace::OnEnable() {
  elapsed = 0;
  if (engine::AudioSource* s = screamAS.Get()) {
    if (!scream.empty()) s->clip = scream;
    s->Stop();
    s->Play();
  }
  Update();
}

void JumpscareFace::Update() {
  engine::UIRect* r = face.Get();
  if (!r) return;
  float half = HalfSizeAt(elapsed);
  // Shaking grows as it closes in, as a camera held by trembling hands.
  float closeness = std::clamp(elapsed / std::max(rushTime, 0.01f), 0.f, 1.f);
  engine::Vec2 jitter = engine::Random::InsideUnitCircle() * (shake * closeness);
  engine::Vec2 centre{0.5f + jitter.x, 0.52f + jitter.y};
  r->anchorMin = {centre.x - half, centre.y - half * 1.15f};
  r->anchorMax = {centre.x + half, centre.y + half * 1.15f};
  if (engine::Image* f = flash.Get()) {
    // A red flash as it lands, fading back to the dark red of the panel.
    float hit = std::clamp((elapsed - rushTime) / 0.25f, 0.f, 1.f);
    float red = closeness >= 1 ? 0.75f * (1.f - hit) + 0.07f : 0.02f + 0.05f * closeness;
    f->color = {red, red * 0.08f, red * 0.05f, 1};
  }
  elapsed += engine::Time::unscaledDeltaTime();
}
