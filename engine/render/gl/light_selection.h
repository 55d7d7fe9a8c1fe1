#pragma once
// The lights of one frame in the form the shaders take, and the choice of the few that shade one
// object. Shaders take at most kMaxObjectLights; a level of many lamps is cut into chunks so that
// each chunk gets its own nearest lamps.
#include <cstdint>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/light.h"

namespace engine {

inline constexpr int kMaxObjectLights = 8;

struct FrameLight {
  const Light* light = nullptr;
  LightType type = LightType::Point;
  Vec3 position, direction;  // direction: where a spot or directional light shines
  float range = 10;
  Vec3 radiance;             // linear colour times intensity
  float cosOuter = 0, cosInner = 0;  // spot cone edges
  uint32_t cullingMask = 0xFFFFFFFFu;
};

// Takes the enabled lights on active objects that give any light, with their state this frame.
std::vector<FrameLight> GatherLights(const std::vector<Light*>& lights);

// Fills out with up to maxLights lights for an object with these world bounds on that layer: those
// that reach the box (within range, and inside a spot's cone) and light its layer, directional and spot lights first (the flashlight must
// not drop out when ceiling lamps crowd round), then the nearest point lights.
void SelectLights(const std::vector<FrameLight>& lights, const BoundingBox& bounds, int layer, int maxLights,
                  std::vector<const FrameLight*>& out);

// Display colour to the linear light the shaders add up.
Vec3 LinearRgb(Color c);
// The same for a colour that may pass 1 (emission): the hue is decoded, the brightness kept as a factor.
Vec3 LinearHdr(Color c);

}  // namespace engine
