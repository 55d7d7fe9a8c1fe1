#include "engine/render/cell_visibility.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/scene/level_geometry.h"

namespace engine {

namespace {
// Runs of open cells this short between two walls are doorways or narrow halls.
constexpr int kPassageCells = 2;
// An eye this close to a portal looks through it at any angle.
constexpr float kNearPortal = 0.25f;
// Portal steps per look; a maze that needs more is simply all drawn.
constexpr int kStepBudget = 20000;
constexpr size_t kDeepest = 64;
constexpr float kTouch = 0.05f;  // what a box reaches past its faces, so a wall's face touches its room

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
  return (p - (a + ab * t)).Length();
}
}  // namespace

// The directions from the eye still open: counter-clockwise from right to left, less than a half turn.
struct CellVisibility::Cone {
  bool full = true;
  Vec2 right, left;
  bool Holds(Vec2 d) const { return full || (Cross(right, d) >= -1e-6f && Cross(d, left) >= -1e-6f); }
};

CellVisibility::CellVisibility(const LevelGeometry& level) {
  // The map's walls are the boxes of its wall cells that stand on the floor (door lintels do not).
  cell_ = level.cell;
  height_ = level.height;
  int mapColumns = 0, mapRows = 0;
  std::vector<std::pair<int, int>> walls;
  for (const GeometryBox& b : level.boxes) {
    if (b.surface != "wall" && b.surface != "floor" && b.surface != "ceiling") continue;
    Vec3 lo = b.center - b.size * 0.5f - level.origin, hi = b.center + b.size * 0.5f - level.origin;
    int c0 = static_cast<int>(std::lround(lo.x / cell_)), c1 = static_cast<int>(std::lround(hi.x / cell_));
    int r0 = static_cast<int>(std::lround(lo.z / cell_)), r1 = static_cast<int>(std::lround(hi.z / cell_));
    if (c0 < 0 || r0 < 0) continue;
    mapColumns = std::max(mapColumns, c1);
    mapRows = std::max(mapRows, r1);
    if (b.surface == "wall" && lo.y <= 0)
      for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) walls.emplace_back(c, r);
  }
  // A ring of open cells round the map, so sight that leaves the map through a gap can come back in.
  origin_ = level.origin - Vec3{cell_, 0, cell_};
  columns_ = mapColumns + 2;
  rows_ = mapRows + 2;
  std::vector<uint8_t> wall(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
  for (auto [c, r] : walls) wall[static_cast<size_t>(Index(c + 1, r + 1))] = 1;
  auto solid = [&](int c, int r) { return wall[static_cast<size_t>(Index(c, r))] != 0; };
  // Open run along one axis through a cell, counted only when walls close both its ends.
  auto narrow = [&](int c, int r, int dc, int dr) {
    int n = 1, a = c - dc, b = r - dr;
    for (; a >= 0 && b >= 0 && !solid(a, b); a -= dc, b -= dr)
      if (++n > kPassageCells) return false;
    if (a < 0 || b < 0) return false;
    a = c + dc, b = r + dr;
    for (; a < columns_ && b < rows_ && !solid(a, b); a += dc, b += dr)
      if (++n > kPassageCells) return false;
    return a < columns_ && b < rows_;
  };
  size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  std::vector<int8_t> kind(cells, -1);  // -1 wall, 0 room, 1 passage
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      if (!solid(c, r)) kind[static_cast<size_t>(Index(c, r))] = narrow(c, r, 1, 0) || narrow(c, r, 0, 1) ? 1 : 0;

  roomOf_.assign(cells, -1);
  std::vector<int> stack;
  for (size_t start = 0; start < cells; ++start) {
    if (kind[start] < 0 || roomOf_[start] >= 0) continue;
    int room = rooms_++;
    roomOf_[start] = room;
    stack.assign(1, static_cast<int>(start));
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      int c = i % columns_, r = i / columns_;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        int nc = c + s[0], nr = r + s[1];
        if (nc < 0 || nr < 0 || nc >= columns_ || nr >= rows_) continue;
        int j = Index(nc, nr);
        if (roomOf_[static_cast<size_t>(j)] >= 0 || kind[static_cast<size_t>(j)] != kind[static_cast<size_t>(i)]) continue;
        roomOf_[static_cast<size_t>(j)] = room;
        stack.push_back(j);
      }
    }
  }

  // Cell edges between two rooms, joined into one portal where they run on along the same line.
  // Key: which way the line runs, where it lies, the two rooms; value: the runs along it.
  std::map<std::tuple<int, int, int, int>, std::vector<std::pair<int, int>>> runs;
  auto edge = [&](int axis, int line, int at, int i, int j) {
    int a = roomOf_[static_cast<size_t>(i)], b = roomOf_[static_cast<size_t>(j)];
    if (a < 0 || b < 0 || a == b) return;
    auto& list = runs[{axis, line, std::min(a, b), std::max(a, b)}];
    if (!list.empty() && list.back().second == at) list.back().second = at + 1;
    else list.emplace_back(at, at + 1);
  };
  // Edges across x (between columns c and c + 1) run along z, and the other way round; rows and
  // columns are walked in order so the runs come out sorted.
  for (int c = 0; c + 1 < columns_; ++c)
    for (int r = 0; r < rows_; ++r) edge(0, c + 1, r, Index(c, r), Index(c + 1, r));
  for (int r = 0; r + 1 < rows_; ++r)
    for (int c = 0; c < columns_; ++c) edge(1, r + 1, c, Index(c, r), Index(c, r + 1));
  portalsOf_.assign(static_cast<size_t>(rooms_), {});
  Vec2 o{origin_.x, origin_.z};
  for (const auto& [key, list] : runs) {
    auto [axis, line, a, b] = key;
    for (auto [from, to] : list) {
      Portal p;
      float l = static_cast<float>(line) * cell_, f = static_cast<float>(from) * cell_, t = static_cast<float>(to) * cell_;
      p.a = o + (axis == 0 ? Vec2{l, f} : Vec2{f, l});
      p.b = o + (axis == 0 ? Vec2{l, t} : Vec2{t, l});
      p.rooms[0] = a;
      p.rooms[1] = b;
      int index = static_cast<int>(portals_.size());
      portals_.push_back(p);
      portalsOf_[static_cast<size_t>(a)].push_back(index);
      portalsOf_[static_cast<size_t>(b)].push_back(index);
    }
  }
}

int CellVisibility::RoomAt(Vec3 p) const {
  float fc = std::floor((p.x - origin_.x) / cell_), fr = std::floor((p.z - origin_.z) / cell_);
  if (!(fc >= 0 && fr >= 0 && fc < static_cast<float>(columns_) && fr < static_cast<float>(rows_))) return -1;
  return roomOf_[static_cast<size_t>(Index(static_cast<int>(fc), static_cast<int>(fr)))];
}

bool CellVisibility::Compute(Vec3 eye, std::vector<uint8_t>& seen) const {
  seen.clear();
  int room = RoomAt(eye);
  if (room < 0 || eye.y < origin_.y || eye.y > origin_.y + height_) return false;
  seen.assign(static_cast<size_t>(rooms_), 0);
  std::vector<int> path;
  int budget = kStepBudget;
  See(room, Cone{}, {eye.x, eye.z}, seen, path, budget);
  if (budget < 0) std::fill(seen.begin(), seen.end(), uint8_t{1});
  return true;
}

void CellVisibility::See(int room, const Cone& cone, Vec2 eye, std::vector<uint8_t>& seen, std::vector<int>& path,
                         int& budget) const {
  seen[static_cast<size_t>(room)] = 1;
  for (int index : portalsOf_[static_cast<size_t>(room)]) {
    if (budget < 0) return;
    if (path.size() >= kDeepest) {
      budget = -1;
      return;
    }
    // A straight line crosses a portal once.
    if (std::find(path.begin(), path.end(), index) != path.end()) continue;
    --budget;
    const Portal& p = portals_[static_cast<size_t>(index)];
    int next = p.rooms[0] == room ? p.rooms[1] : p.rooms[0];
    Cone through = cone;
    if (DistanceToSegment(eye, p.a, p.b) > kNearPortal) {
      Vec2 a = p.a - eye, b = p.b - eye;
      float turn = Cross(a, b);
      if (std::abs(turn) < 1e-9f) continue;  // seen edge on
      if (turn < 0) std::swap(a, b);
      Cone span{false, a.Normalized(), b.Normalized()};
      if (cone.full) {
        through = span;
      } else {
        // The overlap of two cones under a half turn: each edge is whichever of the two lies inside the other cone.
        bool rightIn = cone.Holds(span.right), leftIn = cone.Holds(span.left);
        if (!rightIn && !span.Holds(cone.right)) continue;
        if (!leftIn && !span.Holds(cone.left)) continue;
        through = {false, rightIn ? span.right : cone.right, leftIn ? span.left : cone.left};
        if (Cross(through.right, through.left) < -1e-6f) continue;
      }
    }
    path.push_back(index);
    See(next, through, eye, seen, path, budget);
    path.pop_back();
  }
}

bool CellVisibility::BoxSeen(const BoundingBox& box, const std::vector<uint8_t>& seen) const {
  if (seen.empty()) return true;
  Vec3 lo = box.min(), hi = box.max();
  float c0 = std::floor((lo.x - kTouch - origin_.x) / cell_), c1 = std::floor((hi.x + kTouch - origin_.x) / cell_);
  float r0 = std::floor((lo.z - kTouch - origin_.z) / cell_), r1 = std::floor((hi.z + kTouch - origin_.z) / cell_);
  if (!(c0 >= 0 && r0 >= 0 && c1 < static_cast<float>(columns_) && r1 < static_cast<float>(rows_))) return true;
  bool open = false;
  for (int r = static_cast<int>(r0); r <= static_cast<int>(r1); ++r)
    for (int c = static_cast<int>(c0); c <= static_cast<int>(c1); ++c) {
      int room = roomOf_[static_cast<size_t>(Index(c, r))];
      if (room < 0) continue;
      if (seen[static_cast<size_t>(room)]) return true;
      open = true;
    }
  return !open;
}

}  // namespace engine
