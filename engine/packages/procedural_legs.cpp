/*
 * Each late update moves the feet through their steps and then stretches the leg parts to match. A
 * foot is either planted at a world position or partway between two of them, and its progress
 * value tells which. Feet are matched to legs by index, so a change in the number of legs plants
 * them all again.
 */
#include "engine/packages/procedural_legs.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

namespace engine {

MURK_DEFINE_TYPE(ProceduralLeg)
MURK_REGISTER(ProceduralLegs)

Transform& ProceduralLegs::Body() const {
  GameObject* b = body.Get();
  return b ? b->transform() : transform();
}

Vec3 ProceduralLegs::RestPosition(size_t leg) const {
  if (leg >= legs.size()) return {};
  return Body().TransformPoint(legs[leg].foot);
}

Vec3 ProceduralLegs::FootPosition(size_t leg) const {
  if (leg >= feet_.size()) return RestPosition(leg);
  const Foot& f = feet_[leg];
  if (f.t >= 1) return f.planted;
  Vec3 p = Lerp(f.from, f.to, f.t);
  // The sine is zero at both ends and one halfway, so with the default height the foot peaks 0.06
  // above the straight path at t = 0.5.
  p.y += stepHeight * std::sin(f.t * kPi);
  return p;
}

void ProceduralLegs::Plant() {
  feet_.assign(legs.size(), Foot{});
  for (size_t i = 0; i < legs.size(); ++i) feet_[i].planted = RestPosition(i);
}

void ProceduralLegs::OnEnable() { Plant(); }

void ProceduralLegs::LateUpdate() {
  if (feet_.size() != legs.size()) Plant();
  const float dt = Time::deltaTime();
  // A group may lift its feet only while no other group is in the air.
  int airborne = -1;
  // Taken before any foot moves, so a group that lands in this pass still holds the others back
  // until the next one.
  for (size_t i = 0; i < legs.size(); ++i)
    if (feet_[i].t < 1) airborne = legs[i].group;
  for (size_t i = 0; i < legs.size(); ++i) {
    Foot& f = feet_[i];
    Vec3 rest = RestPosition(i);
    if (f.t < 1) {
      // A step time of zero or less lands the foot on the update after it lifts, with no division
      // by zero.
      f.t = stepTime > 0 ? std::min(1.f, f.t + dt / stepTime) : 1.f;
      if (f.t >= 1) {
        f.planted = f.to;
        ++stepsTaken;
      }
    } else if ((airborne < 0 || airborne == legs[i].group) && (rest - f.planted).Length() > stepDistance) {
      // Claims the air at once, so later legs of another group cannot lift in this same pass.
      airborne = legs[i].group;
      f.from = f.planted;
      // A lag of 0.2 with an overshoot of 0.4 lands 0.08 past the rest spot. The target is fixed
      // here and does not follow the body during the step.
      f.to = rest + (rest - f.planted) * overshoot;
      f.to.y = rest.y;
      f.t = 0;
    }
    Pose(i, FootPosition(i));
  }
}

void ProceduralLegs::Pose(size_t leg, Vec3 footAt) {
  GameObject* bone = legs[leg].bone.Get();
  if (!bone) return;
  Vec3 hip = Body().TransformPoint(legs[leg].hip);
  Vec3 span = footAt - hip;
  float length = std::max(span.Length(), 0.01f);
  Transform& t = bone->transform();
  t.SetPosition((hip + footAt) * 0.5f);
  t.SetRotation(Quat::FromToRotation(Vec3::Up(), span / length));
  Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
  float th = legs[leg].thickness;
  // The parent's scale is divided out so the part keeps its world size: a span of 1 with a part
  // length of 2 gives a y scale of 0.5.
  t.SetLocalScale({th / parentScale.x, length / std::max(partLength, 0.01f) / parentScale.y, th / parentScale.z});
}

}  // namespace engine
