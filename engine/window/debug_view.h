#pragma once
// The debug view's lines, gathered from the physics world and the walkable mesh once a frame while
// the view is on: solid colliders green (boxes, spheres and capsules as outlines, triangle meshes
// such as the level geometry as wireframe), trigger volumes magenta, the walkable mesh blue.
// Disabled colliders are left out, and so is the player's own capsule, which the camera sits in.
#include "engine/render/gl/debug_lines.h"

namespace engine {

class PhysicsCollider;

inline constexpr Color kDebugSolidColor{0, 1, 0, 1};
inline constexpr Color kDebugTriggerColor{1, 0, 1, 1};
inline constexpr Color kDebugWalkableColor{0.15f, 0.45f, 1, 1};

// One collider's outline (or wireframe), as the physics world places and scales it.
void AddColliderLines(DebugLines& lines, const PhysicsCollider& collider, Color color);
// Every enabled collider of the loaded scenes and the walkable mesh, after clearing lines.
void FillDebugView(DebugLines& lines);

}  // namespace engine
