/*
 * Keeps the list of objects in sight by asking the physics world afresh on each refresh. A sphere
 * query gathers colliders near the eye, the tag and layer checks drop what is not wanted, and the
 * cone test comes before the ray test. What passes is sorted by distance and replaces the old list
 * whole, so readers between refreshes see the last finished result.
 */
#include "engine/packages/line_of_sight_sensor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

namespace {
// True when a is b or one of b's ancestors or descendants: a target's own parts never hide it.
bool SameBody(const GameObject* a, const GameObject* b) {
  if (!a || !b) return false;
  // Both directions are asked, so a parent and its child match, but two siblings under one parent
  // do not.
  return a->transform().IsChildOf(&b->transform()) || b->transform().IsChildOf(&a->transform());
}
}  // namespace

Vec3 LineOfSightSensor::EyePosition() const { return transform().TransformPoint(eyeOffset); }

bool LineOfSightSensor::Wanted(const GameObject* go) const {
  if (!go || !go->activeInHierarchy() || !detectsOnLayers.Contains(go->layer)) return false;
  if (SameBody(go, gameObject())) return false;
  return detectsTags.empty() || std::find(detectsTags.begin(), detectsTags.end(), go->tag) != detectsTags.end();
}

bool LineOfSightSensor::InView(Vec3 eye, Vec3 point) const {
  Vec3 to = point - eye;
  float len = to.Length();
  // A point at the eye has no direction to divide by, so it counts as in view.
  if (len < 1e-4f) return true;
  float cosAngle = Dot(transform().forward(), to / len);
  // The field is the whole angle, so 110 allows 55 degrees to each side, a cosine of about 0.574.
  // At 360 the limit is -1 and every direction passes.
  float half = std::clamp(fieldOfView, 0.f, 360.f) * 0.5f * kDeg2Rad;
  return cosAngle >= std::cos(half) - 1e-6f;
}

bool LineOfSightSensor::LineClear(Vec3 eye, Vec3 point, const GameObject* target) const {
  Vec3 to = point - eye;
  float len = to.Length();
  if (len < 1e-4f) return true;
  // Every hit, so the sensor's own body and the target's parts can be stepped over.
  for (const RaycastHit& h : Physics::RaycastAll(eye, to / len, len, blocksLineOfSight.value, QueryTriggerInteraction::Ignore)) {
    const GameObject* hit = h.gameObject();
    if (!hit || SameBody(hit, gameObject()) || SameBody(hit, target)) continue;
    return false;
  }
  return true;
}

void LineOfSightSensor::Pulse() {
  Vec3 eye = EyePosition();
  struct Seen {
    GameObject* go;
    float distance;
  };
  std::vector<Seen> seen;
  for (Collider* c : Physics::OverlapSphere(eye, std::max(0.f, range), detectsOnLayers.value, QueryTriggerInteraction::Collide)) {
    GameObject* go = c ? c->gameObject() : nullptr;
    if (!c || !c->isActiveAndEnabled() || !Wanted(go)) continue;
    // An object with several colliders is listed once, with the distance of the first one that
    // passed; a collider that failed does not rule out the next.
    if (std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.go == go; })) continue;
    Bounds b = c->bounds();
    // Only the centre of the collider's bounds is tested, so a collider whose edge alone shows is
    // not seen.
    Vec3 point = (b.min + b.max) * 0.5f;
    if (!InView(eye, point) || !LineClear(eye, point, go)) continue;
    seen.push_back({go, Distance(eye, point)});
  }
  std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
  detected.clear();
  for (const Seen& s : seen) detected.emplace_back(s.go);
  detectedCount = static_cast<int>(detected.size());
}

std::vector<GameObject*> LineOfSightSensor::GetDetected() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : detected)
    if (GameObject* go = r.Get()) out.push_back(go);
  return out;
}

bool LineOfSightSensor::IsDetected(const GameObject* go) const {
  return go && std::any_of(detected.begin(), detected.end(), [&](const Ref<GameObject>& r) { return r.Get() == go; });
}

void LineOfSightSensor::Update() { Pulse(); }

void LineOfSightSensor::OnDisable() {
  detected.clear();
  detectedCount = 0;
}

MURK_REGISTER(LineOfSightSensor)

}  // namespace engine
