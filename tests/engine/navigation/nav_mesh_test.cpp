/*
 * Bakes small hand-built levels and checks what NavMesh answers about them: paths, nearest points,
 * raycasts, area costs, tiles and the OBJ export. Most tests follow one route: fill a
 * NavInputBuilder, adjust the agent or bake settings through Input(), call Bake, then query.
 * Settings must be in place before Bake, while area costs and masks act on the queries of a
 * finished mesh. Tolerances are loose where the baked surface only approximates the input, and the
 * last tests cover empty and refused input.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "tests/engine/navigation/nav_test_levels.h"

namespace engine {
namespace {

using test::AddIsland;
using test::RoomsWithDoorway;
using test::WalledRoom;

// Where a leg from a to b crosses the plane x = planeX, if it does.
std::optional<float> CrossingZ(Vec3 a, Vec3 b, float planeX) {
  // A positive product means both ends lie on the same side of the plane. The second test keeps a
  // leg that runs inside the plane from dividing by zero below. A leg that merely touches the
  // plane counts as crossing.
  if ((a.x - planeX) * (b.x - planeX) > 0 || a.x == b.x) return std::nullopt;
  // From x = 3 to x = 17 with the plane at 10, t is 7 / 14 = 0.5, so z is taken halfway along the
  // leg.
  float t = (planeX - a.x) / (b.x - a.x);
  return a.z + (b.z - a.z) * t;
}

// Distance on the ground only, since the height of the baked surface may differ a little from that
// of the query point.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Bakes the split room together with an island that nothing connects to it, so one mesh serves
// both the complete and the partial path cases.
class NavWalledRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavInputBuilder level = WalledRoom();
    AddIsland(level);
    ASSERT_TRUE(mesh.Bake(level.Input()));
  }
  NavMesh mesh;
};

TEST_F(NavWalledRoomTest, PathGoesRoundTheEndOfTheWall) {
  Vec3 from{3, 0, 2}, to{17, 0, 2};
  NavPath path = mesh.CalculatePath(from, to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  // A detour needs at least one corner between the two end points.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Flat(path.corners.front(), from), 0.05f);
  EXPECT_LT(Flat(path.corners.back(), to), 0.05f);
  int crossings = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    if (auto z = CrossingZ(path.corners[i - 1], path.corners[i], 10.0f)) {
      ++crossings;
      EXPECT_GT(*z, 7.0f) << "leg " << i << " walks through the wall";
    }
  }
  // At least one and not exactly one: a corner lying on the plane is counted for both legs that
  // meet there.
  EXPECT_GE(crossings, 1);
  // Round the wall's end is at least twice the hypotenuse of 7 by 5 m.
  EXPECT_GT(path.Length(), 2 * std::hypot(7.0f, 5.0f));
}

// A query point and radius, with whether a point on the mesh should be found.
struct SampleCase {
  const char* name;
  Vec3 point;
  float radius;
  bool found;
};

class NavSamplePositionTest : public NavWalledRoomTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavSamplePositionTest, FindsTheNearestWalkablePointOnlyWithinTheRadius) {
  const SampleCase& c = GetParam();
  std::optional<Vec3> hit = mesh.SamplePosition(c.point, c.radius);
  ASSERT_EQ(hit.has_value(), c.found);
  if (!hit) return;
  // This is the distance in three dimensions, so height above the floor uses up the radius too.
  EXPECT_LE(Distance(*hit, c.point), c.radius);
  EXPECT_NEAR(hit->y, 0.0f, 0.15f) << "on the floor";
  EXPECT_GE(std::abs(hit->x - 10.0f), 0.55f) << "outside the wall and its clearance";
}

// The mesh starts 0.6 m from the wall's centre line: 0.2 m of half wall plus the 0.4 m agent
// radius. At floor level a radius of 1.0 reaches it and 0.5 does not. From 1.5 m up the distance
// is the root of 0.36 + 2.25, about 1.62 m, so 2.0 reaches and 1.2 falls short.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavSamplePositionTest,
    ::testing::Values(SampleCase{"InsideWallAtFloor", {10, 0, 3}, 1.0f, true},
                      SampleCase{"InsideWallTooFar", {10, 0, 3}, 0.5f, false},
                      SampleCase{"InsideWallHigh", {10, 1.5f, 3}, 2.0f, true},
                      SampleCase{"InsideWallHighTooFar", {10, 1.5f, 3}, 1.2f, false},
                      SampleCase{"FarAboveFloor", {5, 5, 5}, 6.0f, true},
                      SampleCase{"FarAboveFloorTooFar", {5, 5, 5}, 4.0f, false},
                      SampleCase{"NegativeRadius", {5, 0, 5}, -1.0f, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavWalledRoomTest, SampleFromInsideTheWallLandsNextToIt) {
  std::optional<Vec3> hit = mesh.SamplePosition({10, 0, 3}, 1.0f);
  ASSERT_TRUE(hit);
  // The wall face is at 9.8 / 10.2 and the agent radius keeps the mesh 0.4 back from it.
  EXPECT_NEAR(std::abs(hit->x - 10.0f), 0.6f, 0.15f);
  EXPECT_NEAR(hit->z, 3.0f, 0.1f);
}

// Two end points and how far a path between them should get.
struct PathCase {
  const char* name;
  Vec3 from, to;
  NavPathStatus status;
};

class NavPathStatusTest : public NavWalledRoomTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavPathStatusTest, ReportsHowFarThePathGets) {
  const PathCase& c = GetParam();
  NavPath path = mesh.CalculatePath(c.from, c.to);
  EXPECT_EQ(path.status, c.status) << NavPathStatusName(path.status);
  // Invalid means there is no path at all, so no corners may be left for a caller to follow.
  if (c.status == NavPathStatus::Invalid) {
    EXPECT_TRUE(path.corners.empty());
  }
  if (c.status == NavPathStatus::Partial) {
    ASSERT_FALSE(path.corners.empty());
    // The room ends at x = 20 and the island starts at x = 40, so a last corner below 20 has not
    // jumped the gap.
    EXPECT_LT(path.corners.back().x, 20.0f) << "a partial path ends in the reachable room";
  }
}

// Partial needs both ends on the mesh with no connection between them. An end at (30, 0, 30) is
// far from both floors, and it makes the path Invalid whether it is the start or the goal.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavPathStatusTest,
    ::testing::Values(PathCase{"ToIsland", {3, 0, 2}, {43, 0, 3}, NavPathStatus::Partial},
                      PathCase{"FromOffMesh", {30, 0, 30}, {3, 0, 2}, NavPathStatus::Invalid},
                      PathCase{"ToOffMesh", {3, 0, 2}, {30, 0, 30}, NavPathStatus::Invalid},
                      PathCase{"SamePoint", {3, 0, 2}, {3, 0, 2}, NavPathStatus::Complete}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavWalledRoomTest, RaycastStopsAtTheWallAndPassesOpenFloor) {
  NavRaycastHit hit;
  // Raycast returns true when something blocks the way, so open floor gives false.
  EXPECT_FALSE(mesh.Raycast({3, 0, 2}, {3, 0, 8}, &hit));
  ASSERT_TRUE(mesh.Raycast({3, 0, 2}, {17, 0, 2}, &hit));
  // The walkable edge is at 10 - 0.2 - 0.4 = 9.4, which from x = 3 leaves a distance of 6.4.
  EXPECT_NEAR(hit.position.x, 9.4f, 0.2f);
  EXPECT_NEAR(hit.position.z, 2.0f, 0.01f);
  EXPECT_NEAR(hit.distance, 6.4f, 0.2f);
  EXPECT_LT(hit.normal.x, -0.9f) << "the edge faces back towards the start";
  EXPECT_TRUE(mesh.Raycast({30, 0, 30}, {3, 0, 2})) << "a start off the mesh cannot walk anywhere";
}

// Parses the export back as a reader would: vertices first, then faces that refer to them, and
// compares the face count with the mesh.
TEST_F(NavWalledRoomTest, ObjExportHasEveryPolygonFacingUp) {
  std::string text = mesh.ExportObjText();
  std::istringstream in(text);
  std::vector<Vec3> verts;
  int faces = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    // Starts empty for every line, so blank lines and other kinds of row are skipped.
    std::string kind;
    row >> kind;
    if (kind == "v") {
      Vec3 v;
      row >> v.x >> v.y >> v.z;
      verts.push_back(v);
    } else if (kind == "f") {
      ++faces;
      std::vector<Vec3> poly;
      size_t index;
      while (row >> index) {
        // OBJ counts vertices from 1, hence the lower bound here and the index - 1 below.
        ASSERT_GE(index, 1u);
        ASSERT_LE(index, verts.size());
        poly.push_back(verts[index - 1]);
      }
      ASSERT_GE(poly.size(), 3u);
      Vec3 normal;  // Newell's method: robust for any convex polygon
      // The index wraps round so that the closing edge is included. The sum is a vector along the
      // face's normal, and its y is positive when the corners turn so that the face looks up.
      for (size_t i = 0; i < poly.size(); ++i) normal += Cross(poly[i], poly[(i + 1) % poly.size()]);
      EXPECT_GT(normal.y, 0.0f) << "face " << faces << " faces down";
    }
  }
  EXPECT_EQ(faces, mesh.PolygonCount());
  for (Vec3 v : verts) EXPECT_NEAR(v.y, 0.0f, 0.25f);

  std::string path = ::testing::TempDir() + "nav_export.obj";
  ASSERT_TRUE(mesh.ExportObj(path));
  std::ifstream file(path);
  std::stringstream read;
  read << file.rdbuf();
  // The file must match the text character for character, so both ways of exporting stay in step.
  EXPECT_EQ(read.str(), text);
  EXPECT_FALSE(mesh.ExportObj("/nonexistent-folder/nav.obj"));
}

// A doorway width and cell resolution, with the path status expected between the two rooms.
struct DoorCase {
  const char* name;
  float width;
  int cellsPerRadius;
  NavPathStatus status;
};

class NavDoorwayTest : public ::testing::TestWithParam<DoorCase> {};

// A doorway of 1.2 m leaves 1.2 - 0.8 = 0.4 m for the centre of the agent. Both resolutions must
// keep that narrow strip open when the level is cut into cells.
TEST_P(NavDoorwayTest, HumanSizedDoorwaysStayOpen) {
  NavMesh mesh;
  NavInputBuilder level = RoomsWithDoorway(GetParam().width);
  level.Input().bake.cellsPerRadius = GetParam().cellsPerRadius;
  ASSERT_TRUE(mesh.Bake(level.Input()));
  NavPath path = mesh.CalculatePath({2, 0, 3}, {10, 0, 3});
  ASSERT_EQ(path.status, GetParam().status) << NavPathStatusName(path.status);
  // The remaining check is about crossing the wall, which only a complete path has to do.
  if (path.status != NavPathStatus::Complete) return;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    if (auto z = CrossingZ(path.corners[i - 1], path.corners[i], 6.0f)) {
      EXPECT_NEAR(*z, 3.0f, GetParam().width * 0.5f) << "crosses the wall outside the doorway";
    }
  }
}

// An agent 0.8 m wide cannot pass 0.6 m.
INSTANTIATE_TEST_SUITE_P(Widths, NavDoorwayTest,
                         ::testing::Values(DoorCase{"Door1_2m", 1.2f, 2, NavPathStatus::Complete},
                                           DoorCase{"Door1_2mFineCells", 1.2f, 3, NavPathStatus::Complete},
                                           DoorCase{"Door0_6m", 0.6f, 2, NavPathStatus::Partial}),
                         [](const auto& test) { return std::string(test.param.name); });

// A ramp angle with the agent's limits, and whether the ramp should carry the agent.
struct SlopeCase {
  const char* name;
  float angle, maxSlope, maxClimb;
  bool walkable;
};

class NavSlopeTest : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(NavSlopeTest, RampsSteeperThanTheMaxSlopeAreNotWalkable) {
  const SlopeCase& c = GetParam();
  // Height gained over the 6 m run: about 3.5 m at 30 degrees and 10.4 m at 60.
  float rise = 6.0f * std::tan(c.angle * kDeg2Rad);
  NavInputBuilder level;
  // In this order the corners turn so that the face looks up: (0, 0, 4) crossed with (6, rise, 4)
  // has a y of 24.
  level.AddQuad({0, 0, 0}, {0, 0, 4}, {6, rise, 4}, {6, rise, 0});
  level.Input().agent.maxSlope = c.maxSlope;
  // Recast also drops slopes whose cell-to-cell rise exceeds the climb, so the climb is set to isolate the angle.
  level.Input().agent.maxClimb = c.maxClimb;
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(level.Input()));
  // Samples the middle of the ramp, away from its edges, where the agent radius trims the mesh.
  EXPECT_EQ(mesh.SamplePosition({3, rise / 2, 2}, 1.0f).has_value(), c.walkable);
}

// The two 60 degree ramps differ only in the allowed slope, so that alone decides between them.
INSTANTIATE_TEST_SUITE_P(Angles, NavSlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 30, 45, 0.4f, true},
                                           SlopeCase{"Steep", 60, 45, 1.2f, false},
                                           SlopeCase{"SteepButAllowed", 60, 70, 1.2f, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// The area painted on the strip and the mask used by the queries, with the path status they should
// lead to.
struct AreaCase {
  const char* name;
  NavArea stripArea;
  NavAreaMask mask;
  NavPathStatus status;
};

class NavAreaTest : public ::testing::TestWithParam<AreaCase> {};

// A 2 m strip of some area across a 10 m floor: crossing it decides the path.
TEST_P(NavAreaTest, StripAcrossTheFloor) {
  const AreaCase& c = GetParam();
  NavInputBuilder level;
  level.AddFloor(0, 0, 10, 10);
  // Lies at the same height as the first floor and is added after it; the strip's area has to win
  // where both cover the ground.
  level.AddFloor(4, 0, 6, 10, 0, c.stripArea);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(level.Input()));
  EXPECT_EQ(mesh.CalculatePath({2, 0, 5}, {8, 0, 5}, c.mask).status, c.status);
  // The strip's edges are 1 m from this point, so a radius of 0.3 cannot pick up the plain floor
  // beside it.
  EXPECT_EQ(mesh.SamplePosition({5, 0, 5}, 0.3f, c.mask).has_value(), c.status == NavPathStatus::Complete);
  // The point is 0.2 m outside the strip. Ground that is not walkable pushes the mesh back 0.4 m
  // to x = 3.6, which is 0.2 m away and beyond the 0.15 radius. A strip that is only masked out
  // stays in the mesh and pushes nothing back.
  EXPECT_EQ(mesh.SamplePosition({3.8f, 0, 5}, 0.15f, c.mask).has_value(), c.stripArea != kNavAreaNotWalkable)
      << "agents keep their radius from ground that is not walkable";
}

INSTANTIATE_TEST_SUITE_P(
    Areas, NavAreaTest,
    ::testing::Values(AreaCase{"NotWalkableCuts", kNavAreaNotWalkable, kNavAllAreas, NavPathStatus::Partial},
                      AreaCase{"JumpIsWalkable", kNavAreaJump, kNavAllAreas, NavPathStatus::Complete},
                      AreaCase{"MaskedOut", kNavAreaJump, NavAreaMask(kNavAllAreas & ~NavAreaBit(kNavAreaJump)),
                               NavPathStatus::Partial}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NavMeshAreaCost, ExpensiveAreaIsWalkedRound) {
  constexpr NavArea kMud = 3;
  NavInputBuilder level;
  level.AddFloor(0, 0, 10, 10);
  level.AddFloor(4, 0, 6, 7, 0, kMud);  // leaves 3 m of plain floor at z 7..10
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(level.Input()));
  // The straight line is 6 m long and leads through the mud.
  EXPECT_LT(mesh.CalculatePath({2, 0, 2}, {8, 0, 2}).Length(), 6.5f);
  // Works on the baked mesh without a new bake. Two metres of mud now cost 2 x 20 = 40, while the
  // way round by z = 7 is about 5.4 + 2 + 5.4 = 12.8 m.
  mesh.SetAreaCost(kMud, 20);
  NavPath round = mesh.CalculatePath({2, 0, 2}, {8, 0, 2});
  EXPECT_EQ(round.status, NavPathStatus::Complete);
  EXPECT_GT(round.Length(), 10.0f);
  mesh.SetAreaCost(kMud, 0.1f);  // refused: cheaper than distance breaks the search
  // The earlier cost must survive the refused call.
  EXPECT_FLOAT_EQ(mesh.AreaCost(kMud), 20.0f);
}

// A 100 m corridor needs several tiles, and a path along its middle has to cross their seams
// without a bend: from x = 1 to x = 99 is 98 m.
TEST(NavMeshTiles, LongLevelIsTiledAndSeamless) {
  NavInputBuilder level;
  level.AddFloor(0, 0, 100, 4);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(level.Input()));
  EXPECT_GE(mesh.TileCount(), 4);
  NavPath path = mesh.CalculatePath({1, 0, 2}, {99, 0, 2});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_NEAR(path.Length(), 98.0f, 0.1f) << "a straight corridor stays straight across tile seams";
}

TEST(NavMeshEmpty, EveryQueryFailsCleanly) {
  Log::ClearCapture();
  NavMesh mesh;
  // No geometry counts as a valid level: the bake succeeds with a single warning, unlike the
  // malformed input further down, which fails with an error.
  EXPECT_TRUE(mesh.Bake(NavBuildInput{}));
  EXPECT_TRUE(mesh.IsEmpty());
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 100));
  NavPath path = mesh.CalculatePath({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  // With no mesh under the start the ray counts as blocked.
  EXPECT_TRUE(mesh.Raycast({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(mesh.ExportObjText().find("\nf "), std::string::npos);
  EXPECT_EQ(mesh.PolygonCount(), 0);
}

// There is geometry here, but its normal is horizontal, so the bake succeeds and still yields
// nothing to stand on.
TEST(NavMeshEmpty, OnlyWallsGiveNoSurface) {
  NavInputBuilder level;
  level.AddQuad({0, 0, 0}, {0, 3, 0}, {5, 3, 0}, {5, 0, 0});  // a lone vertical face
  NavMesh mesh;
  EXPECT_TRUE(mesh.Bake(level.Input()));
  EXPECT_TRUE(mesh.IsEmpty());
  EXPECT_FALSE(mesh.SamplePosition({2, 0, 0}, 5));
}

struct BadInputCase {
  const char* name;
  void (*spoil)(NavBuildInput&);
};

class NavBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(NavBadInputTest, IsRefusedAndLeavesNoMesh) {
  NavInputBuilder level = WalledRoom();
  NavMesh mesh;
  // A good bake comes first, so the empty mesh below shows that a refused bake drops the old
  // surface rather than keeping it.
  ASSERT_TRUE(mesh.Bake(level.Input()));
  GetParam().spoil(level.Input());
  Log::ClearCapture();
  EXPECT_FALSE(mesh.Bake(level.Input()));
  EXPECT_GE(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(mesh.IsEmpty());
  EXPECT_FALSE(mesh.SamplePosition({3, 0, 2}, 1));
}

// Each case spoils one thing in an otherwise good level. PartTriangle leaves the index count no
// longer a multiple of three, and HugeLevel moves a single vertex far enough to stretch the bounds
// of the whole level.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavBadInputTest,
    ::testing::Values(
        BadInputCase{"IndexOutOfRange", [](NavBuildInput& in) { in.indices[4] = 999; }},
        BadInputCase{"PartTriangle", [](NavBuildInput& in) { in.indices.push_back(0); }},
        BadInputCase{"AreaCountMismatch", [](NavBuildInput& in) { in.areas.assign(3, kNavAreaWalkable); }},
        BadInputCase{"UnknownArea", [](NavBuildInput& in) { in.areas.assign(in.TriangleCount(), 40); }},
        BadInputCase{"NotANumber", [](NavBuildInput& in) { in.vertices[2].y = std::nanf(""); }},
        BadInputCase{"ZeroRadius", [](NavBuildInput& in) { in.agent.radius = 0; }},
        BadInputCase{"VerticalSlope", [](NavBuildInput& in) { in.agent.maxSlope = 90; }},
        BadInputCase{"CoarseCells", [](NavBuildInput& in) { in.bake.cellsPerRadius = 1; }},
        BadInputCase{"HugeLevel", [](NavBuildInput& in) { in.vertices[0].x = 1e7f; }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine
