// The walkable mesh of compiled level geometry: floors yes, the tops of walls and ceilings never.
#include "engine/navigation/nav_level_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/files/data_folders.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {
namespace {

LevelGeometry Compile(const nlohmann::json& j) {
  LevelGeometry g;
  std::vector<std::string> errors;
  EXPECT_TRUE(CompileLevelGeometry(j, g, errors)) << (errors.empty() ? "" : errors.front());
  return g;
}

// The highest vertex of the baked mesh: with roofs walkable it is up on the walls.
float HighestVertex(const NavMesh& mesh) {
  std::istringstream in(mesh.ExportObjText());
  float highest = -1e9f;
  std::string kind;
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    Vec3 v;
    if (row >> kind && kind == "v" && row >> v.x >> v.y >> v.z) highest = std::max(highest, v.y);
  }
  return highest;
}

// Two 4 m cells of office each side of a wall, a lintel doorway between them, a desk in one.
class NavLevelRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelGeometry g = Compile(nlohmann::json::parse(R"({
      "cell": 4, "height": 3, "doorHeight": 2.2,
      "legend": {"#": "wall", ".": "floor", "d": "door"},
      "map": ["#######", "#..#..#", "#..d..#", "#..#..#", "#######"],
      "boxes": [{"center": [6, 0.38, 6], "size": [1.6, 0.76, 0.8], "material": "wood"}]})"));
    NavInputBuilder input;
    AddLevelGeometry(input, g);
    ASSERT_TRUE(mesh.Bake(input.Input()));
  }
  NavMesh mesh;
};

TEST_F(NavLevelRoomTest, SamplesNearRoofsLandOnTheFloor) {
  struct Case { const char* where; Vec3 at; };
  for (const Case& c : {Case{"on the middle wall's top", {14, 3.3f, 6}},
                        Case{"on the outer wall's top", {2, 3.3f, 10}},
                        Case{"on the doorway's lintel", {14, 3.3f, 10}},
                        Case{"on the ceiling over a room", {6, 3.3f, 10}}}) {
    std::optional<Vec3> p = mesh.SamplePosition(c.at, 4.5f);
    ASSERT_TRUE(p) << c.where;
    EXPECT_NEAR(p->y, 0, 0.3f) << c.where;
    // Inside the rooms, not out on the walls' footprint.
    EXPECT_GT(p->x, 4 - 0.01f) << c.where;
    EXPECT_LT(p->x, 24 + 0.01f) << c.where;
  }
  EXPECT_LT(HighestVertex(mesh), 1.0f);
}

TEST_F(NavLevelRoomTest, FloorsStayConnectedThroughTheDoorway) {
  NavPath path = mesh.CalculatePath({6, 0, 10}, {22, 0, 10});
  EXPECT_EQ(path.status, NavPathStatus::Complete);
}

TEST(NavLevelInput, AreasLineUpWhenTheFirstQuadIsNotWalkable) {
  NavInputBuilder b;
  b.AddFloor(0, 0, 1, 1, 3, kNavAreaNotWalkable);
  b.AddFloor(0, 0, 1, 1, 0);
  b.AddFloor(0, 0, 1, 1, 1, kNavAreaJump);
  ASSERT_EQ(b.Input().areas.size(), b.Input().TriangleCount());
  const NavArea expected[] = {kNavAreaNotWalkable, kNavAreaNotWalkable, kNavAreaWalkable, kNavAreaWalkable, kNavAreaJump, kNavAreaJump};
  for (size_t t = 0; t < 6; ++t) EXPECT_EQ(b.Input().AreaOf(t), expected[t]) << t;
}

TEST(NavLevelInput, LevelOneHasNoWalkableRoof) {
  auto scene = ContentFiles::ReadJson("scenes/Level 1.json");
  ASSERT_TRUE(scene && scene->contains("geometry"));
  LevelGeometry g = Compile((*scene)["geometry"]);
  NavInputBuilder input;
  AddLevelGeometry(input, g);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(input.Input()));
  EXPECT_GT(mesh.PolygonCount(), 0);
  EXPECT_LT(HighestVertex(mesh), 1.2f);  // the stair's top step is the highest floor
}

}  // namespace
}  // namespace engine
