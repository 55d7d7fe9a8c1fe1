/*
 * Copies the usable scene lights into per-frame records, then picks the few that shade one box.
 * GatherLights runs first and takes position, linear radiance and cone cosines from each light;
 * SelectLights filters those records for one object at a time. The picks point into the gathered
 * vector, so it must stay alive and unresized while they are in use.
 */
#include "engine/render/gl/light_selection.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float DistanceToBox(Vec3 p, const BoundingBox& b) {
  Vec3 lo = b.min(), hi = b.max();
  Vec3 d{std::max({lo.x - p.x, 0.f, p.x - hi.x}), std::max({lo.y - p.y, 0.f, p.y - hi.y}),
         std::max({lo.z - p.z, 0.f, p.z - hi.z})};
  return d.Length();
}
// False only when the box lies wholly outside the spot's outer cone: the distance from the box's
// bounding sphere to the cone's side, never more than the true one, is beyond the sphere's radius.
bool InCone(const FrameLight& l, const BoundingBox& b) {
  Vec3 v = b.center - l.position;
  float r = b.extents.Length();
  float along = Dot(v, l.direction);
  float across = (v - l.direction * along).Length();
  float sinOuter = std::sqrt(std::max(0.f, 1.f - l.cosOuter * l.cosOuter));
  // The left side is the signed distance to the cone's side, negative inside: at a 45 degree half
  // angle, 10 ahead and 3 across give 0.707 * (3 - 10) = -4.9, so the box stays.
  return across * l.cosOuter - along * sinOuter <= r;
}
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
}  // namespace

Vec3 LinearRgb(Color c) {
  return {ToLinear(std::max(c.r, 0.f)), ToLinear(std::max(c.g, 0.f)), ToLinear(std::max(c.b, 0.f))};
}

// {2, 1, 0} has k = 2, so {1, 0.5, 0} decodes to {1, 0.214, 0} and comes back as {2, 0.428, 0};
// the curve alone would have raised the 2 to almost 5.
Vec3 LinearHdr(Color c) {
  float k = std::max({c.r, c.g, c.b});
  if (k <= 1.f) return LinearRgb(c);
  return LinearRgb({c.r / k, c.g / k, c.b / k, 1}) * k;
}

std::vector<FrameLight> GatherLights(const std::vector<Light*>& lights) {
  std::vector<FrameLight> out;
  out.reserve(lights.size());
  for (const Light* l : lights) {
    if (!l || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
    FrameLight f;
    f.light = l;
    f.type = l->type;
    f.position = l->transform().position();
    f.direction = l->transform().forward().Normalized();
    f.range = std::max(l->range, 1e-3f);
    f.radiance = LinearRgb(l->color) * l->intensity;
    if (f.radiance.SqrLength() <= 0) continue;
    // spotAngle is the full angle, and the clamp keeps its half below 90 degrees so the cosine
    // stays positive. 60 gives 0.866 at the outer edge and 0.934 at the inner one (21 degrees).
    float half = std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f * kDeg2Rad;
    f.cosOuter = std::cos(half);
    f.cosInner = std::cos(half * 0.7f);  // a soft rim on the cone, as a reflector gives
    f.cullingMask = l->cullingMask.value;
    out.push_back(f);
  }
  return out;
}

void SelectLights(const std::vector<FrameLight>& lights, const BoundingBox& bounds, int layer, int maxLights,
                  std::vector<const FrameLight*>& out) {
  out.clear();
  if (maxLights <= 0) return;
  struct Candidate {
    int rank;
    float distance;
    const FrameLight* light;
  };
  std::vector<Candidate> picks;
  // A layer outside 0..31 gets no bit and therefore no lights; shifting by it would be undefined.
  uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
  for (const FrameLight& l : lights) {
    if (!(l.cullingMask & bit)) continue;
    if (l.type == LightType::Directional) {
      picks.push_back({0, 0, &l});
      continue;
    }
    float d = DistanceToBox(l.position, bounds);
    if (d > l.range) continue;
    if (l.type == LightType::Spot && !InCone(l, bounds)) continue;
    picks.push_back({l.type == LightType::Spot ? 1 : 2, d, &l});
  }
  // Rank beats distance, which yields the directional, spot, point order the lit shader's arrays
  // are indexed by.
  auto less = [](const Candidate& a, const Candidate& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.distance < b.distance;
  };
  size_t n = std::min(picks.size(), static_cast<size_t>(maxLights));
  std::partial_sort(picks.begin(), picks.begin() + static_cast<long>(n), picks.end(), less);
  for (size_t i = 0; i < n; ++i) out.push_back(picks[i].light);
}

}  // namespace engine
