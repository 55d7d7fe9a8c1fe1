/*
 * Works out world-space values from local ones by recursing through the parents, and edits the
 * hierarchy. No world value is cached, so a moved parent shows at once in its children. World
 * setters convert into the parent's space and store the result through the local setters, which
 * also raise the version.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

// The local position is a point in the parent's space. Under an unrotated parent at x = 10 with
// scale 2, a local x of 1 gives 12.
Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated child
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  // World rotation is parent * local, so local is the parent's inverse * world.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  // Scale, then rotate, then move; InverseTransformPoint undoes these in reverse order.
  Vec3 local = localRotation_ * Scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
  // An axis scaled to zero can't be inverted and yields 0 instead of infinity.
  auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : 0.f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::TransformVector(Vec3 v) const {
  Vec3 local = localRotation_ * Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vec3 delta, bool inWorldSpace) {
  // A local delta is turned but not scaled, so its length stays in world units.
  SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 e, bool inWorldSpace) {
  Quat r = Quat::Euler(e);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  if (inWorldSpace) SetRotation(r * rotation());
  else SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::AngleAxis(degrees, axis);
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // A target practically at this position gives no direction, so the rotation stays.
  if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Counts the transform itself as its own child; SetParent relies on this to refuse itself as
// parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose depends on the old parent, so it must be read before detaching.
  Vec3 p = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    // Under a zero parent scale the world scale is kept as the local one: 6 under 2 becomes 3, 6
    // under 0 stays 6.
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
    localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
  }
  // Needed even when no local value changed, because the new parent alters the world pose.
  Touch();
  owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Takes the first child matching each part and never backtracks to a later one of the same name.
// An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_->name == part) { next = c; break; }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) { owner_->SetRootSiblingIndex(index); return; }
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts the list without this transform: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

uint64_t Transform::Version() const {
  uint64_t v = version_;
  for (const Transform* t = parent_; t; t = t->parent_) v += t->version_;
  return v;
}

}  // namespace engine
