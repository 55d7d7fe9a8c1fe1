/*
 * Gives path statuses their log names and measures a path by adding up its legs.
 */
#include "engine/navigation/nav_path.h"

namespace engine {

const char* NavPathStatusName(NavPathStatus status) {
  switch (status) {
    case NavPathStatus::Complete: return "PathComplete";
    case NavPathStatus::Partial: return "PathPartial";
    case NavPathStatus::Invalid: return "PathInvalid";
  }
  return "PathInvalid";
}

float PolylineLength(std::span<const Vec3> points) {
  float length = 0;
  // Starts at the second point, so an empty list or a single point has length 0.
  for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  return length;
}

}  // namespace engine
