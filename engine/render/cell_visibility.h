#pragma once
// Which parts of a level the eye can see, worked out from the level's map at load. Open cells are
// split into rooms and passages (runs of at most two cells between walls: doorways and narrow
// halls); where a room meets a passage there is a portal. From the eye, sight goes through portals
// whose span still lies inside the cone left by the portals before them, so a room behind two
// bends is never drawn. Only the map's walls hide anything, seen from above (the walls reach the
// ceiling), so the answer can only be too generous, never too strict.
#include <cstdint>
#include <vector>

#include "engine/render/geometry.h"

namespace engine {

struct LevelGeometry;

class CellVisibility {
 public:
  explicit CellVisibility(const LevelGeometry& level);

  int roomCount() const { return rooms_; }
  size_t portalCount() const { return portals_.size(); }
  // The room (or passage) of the open cell under a world point; -1 on a wall or off the map.
  int RoomAt(Vec3 p) const;

  // Fills seen with one flag per room. False, leaving seen empty, when the eye is not in an open cell
  // between the floor and the ceiling (off the map, in a wall, above the level): then nothing can be
  // ruled out.
  bool Compute(Vec3 eye, std::vector<uint8_t>& seen) const;
  // Whether anything in the box may be seen, given Compute's rooms. A box off the map, or one that
  // touches only walls, may always be.
  bool BoxSeen(const BoundingBox& box, const std::vector<uint8_t>& seen) const;

 private:
  struct Portal {
    Vec2 a, b;        // ends on the plane (x, z)
    int rooms[2];
  };
  struct Cone;
  void See(int room, const Cone& cone, Vec2 eye, std::vector<uint8_t>& seen, std::vector<int>& path,
           int& budget) const;
  int Index(int column, int row) const { return row * columns_ + column; }

  Vec3 origin_;
  float cell_ = 1, height_ = 0;
  int columns_ = 0, rows_ = 0, rooms_ = 0;
  std::vector<int> roomOf_;                 // per cell, -1 for walls
  std::vector<Portal> portals_;
  std::vector<std::vector<int>> portalsOf_;  // per room
};

}  // namespace engine
