/*
 * Holds a local pose and the links to parent and children, from which world values are computed on
 * demand. World setters for position and rotation go through the parents and end in the local
 * setters, which store the value and raise the version. The hierarchy links are plain pointers,
 * and a parent and its child must always be changed together.
 */
#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  // Parent and children point at this very object, so a copy would have links that nobody points
  // back to.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
  // Normalized on every write, so rounding in repeated products can't creep in as scale.
  void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); Touch(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  // The order doesn't matter, since each value is converted with the parent's pose, which neither
  // call changes.
  void SetPositionAndRotation(Vec3 p, Quat q) { SetPosition(p); SetRotation(q); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

  void Translate(Vec3 delta, bool inWorldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool inWorldSpace = false);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());

  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  // Applies rotation only, so the length is kept; TransformVector applies scale as well.
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }
  Vec3 TransformVector(Vec3 v) const;
  Mat4 localToWorldMatrix() const;
  // Rebuilt and inverted on every call; keep the result when converting many points.
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  Transform* parent() const { return parent_; }
  Transform* root();
  // Keeps the world pose unless worldPositionStays is false. Refuses to make a cycle.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view pathOrName) const;  // "a/b/c" through children
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Grows on every change of this transform or one of its parents; the physics reads it to move bodies.
  uint64_t Version() const;

 private:
  friend class GameObject;
  // World cuts parent_ and children_ directly when it takes a destroyed tree apart.
  friend class World;
  // Code that writes a field directly must call this, or readers of Version() miss the change.
  void Touch() { ++version_; }
  void DetachFromParent();

  // The transform is a member of its owner, so this pointer holds for its whole life.
  GameObject* owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  // Not owning: objects belong to their scene. The order here is the sibling order.
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
};

}  // namespace engine
