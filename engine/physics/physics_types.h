#pragma once
// Value types shared by the physics world, its queries and its events.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/math.h"

namespace engine {

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A handle stays valid until its object is removed; a stale handle finds nothing, never a freed object.
template <typename Tag>
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued
  constexpr bool IsValid() const { return generation != 0; }
  constexpr bool operator==(const Handle&) const = default;
  constexpr uint64_t Key() const { return (uint64_t(index) << 32) | generation; }
};
using ColliderHandle = Handle<struct ColliderTag>;
using CharacterHandle = Handle<struct CharacterTag>;

enum class ShapeType { Box, Sphere, Capsule, Mesh };

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // at once, ignoring mass
};

enum class QueryTriggers { Collide, Ignore };

struct QueryFilter {
  uint32_t layerMask = kAllLayers;
  QueryTriggers triggers = QueryTriggers::Collide;
};

struct WorldHit {
  Vec3 point;
  Vec3 normal;  // faces back along the cast
  float distance = 0;
  ColliderHandle collider;
  Vec2 textureCoord;       // triangle meshes with texture coordinates only
  int triangleIndex = -1;  // triangle meshes only
};

enum class TriggerPhase { Enter, Stay, Exit };

// user and userId are copied when the event is made, so an Exit for a removed collider still names it.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  ColliderHandle trigger;
  ColliderHandle other;
  void* triggerUser = nullptr;
  int triggerUserId = 0;
  void* otherUser = nullptr;
  int otherUserId = 0;
};

// The first step on which two solid colliders touch, at least one of them a dynamic body.
struct CollisionEvent {
  ColliderHandle a;
  ColliderHandle b;
  Vec3 point;             // on b
  Vec3 normal;            // from b towards a
  Vec3 relativeVelocity;  // velocity of a minus velocity of b, as they met
};

// A collider a character body touched during one move.
struct CharacterHit {
  ColliderHandle collider;
  Vec3 point;
  Vec3 normal;
  Vec3 moveDirection;  // of the whole move
  float moveLength = 0;
  std::string material;
};

struct CollisionFlags {
  bool sides = false;
  bool above = false;
  bool below = false;
  bool Any() const { return sides || above || below; }
};

}  // namespace engine
