// Doorways and props of compiled level geometry: a doorway is a thin wall with a framed opening in
// the middle of its cell; a prop adds its triangles where it is placed and its box for the walkable mesh.
#include <gtest/gtest.h>

#include "engine/scene/geometry_props.h"
#include "engine/scene/level_geometry.h"

namespace engine {
namespace {

LevelGeometry Compile(const std::string& text, std::vector<std::string>* errorsOut = nullptr) {
  LevelGeometry g;
  std::vector<std::string> errors;
  bool ok = CompileLevelGeometry(nlohmann::json::parse(text), g, errors);
  if (errorsOut) *errorsOut = errors;
  else EXPECT_TRUE(ok) << (errors.empty() ? "" : errors.front());
  return g;
}

// Whether a point lies inside any solid box of the grid (all unturned).
const GeometryBox* SolidAt(const LevelGeometry& g, Vec3 p) {
  for (const GeometryBox& b : g.boxes) {
    Vec3 d = p - b.center, h = b.size * 0.5f;
    if (std::abs(d.x) < h.x && std::abs(d.y) < h.y && std::abs(d.z) < h.z) return &b;
  }
  return nullptr;
}

TEST(LevelGeometryDoorway, IsAThinFramedWallAcrossTheMiddleOfItsCell) {
  // Rooms west and east of a door cell at x 12..16, z 8..12 (walls north and south of it), and the
  // same turned: rooms north and south of a door cell at x 8..12, z 12..16.
  LevelGeometry across = Compile(R"({"cell": 4, "height": 3, "doorHeight": 2.2, "doorWidth": 1.6,
      "legend": {"#": "wall", ".": "floor", "d": {"kind": "door", "frame": "door_frame"}},
      "map": ["#######", "#..#..#", "#..d..#", "#..#..#", "#######"]})");
  LevelGeometry along = Compile(R"({"cell": 4, "height": 3, "doorHeight": 2.2, "doorWidth": 1.6,
      "legend": {"#": "wall", ".": "floor", "d": {"kind": "door", "frame": "door_frame"}},
      "map": ["#####", "#...#", "#...#", "##d##", "#...#", "#...#", "#####"]})");
  struct Case {
    const char* where;
    Vec3 across, along;  // the same spot in both maps
    bool solid;
  };
  const Case cases[] = {
      {"in the opening", {14, 1, 10}, {10, 1, 14}, false},
      {"just under the head of the opening", {14, 2.19f, 10}, {10, 2.19f, 14}, false},
      {"above the opening", {14, 2.5f, 10}, {10, 2.5f, 14}, true},
      {"in the thin wall beside the opening", {14, 1, 8.5f}, {8.5f, 1, 14}, true},
      {"in the recess before the wall, high up", {12.5f, 2.7f, 8.5f}, {8.5f, 2.7f, 12.5f}, false},
      {"in the recess after the wall, low down", {15.5f, 0.5f, 11.5f}, {11.5f, 0.5f, 15.5f}, false},
      {"in the wall cell beside the doorway", {14, 1, 6}, {6, 1, 14}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SolidAt(across, c.across) != nullptr, c.solid) << c.where << " (rooms west and east)";
    EXPECT_EQ(SolidAt(along, c.along) != nullptr, c.solid) << c.where << " (rooms north and south)";
  }
  // The opening is lined by its frame: just inside each side, the frame's material.
  for (Vec3 p : {Vec3{14, 1, 9.21f}, Vec3{14, 1, 10.79f}, Vec3{14, 2.23f, 10}}) {
    const GeometryBox* b = SolidAt(across, p);
    ASSERT_NE(b, nullptr) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(b->material, "door_frame");
  }
}

TEST(LevelGeometryDoorway, WithoutWallsOnTwoOppositeSidesKeepsALintelOverTheCell) {
  // The door cell's neighbours: a wall west, floor north, east and south.
  LevelGeometry g = Compile(R"({"cell": 4, "height": 3, "doorHeight": 2.2,
      "legend": {"#": "wall", ".": "floor", "d": "door"}, "map": ["#####", "#...#", "#d..#", "#...#", "#####"]})");
  EXPECT_EQ(SolidAt(g, {6, 1, 10}), nullptr);
  ASSERT_NE(SolidAt(g, {6, 2.5f, 10}), nullptr);
  EXPECT_EQ(SolidAt(g, {6, 2.5f, 10})->material, "wallpaper");
}

class LevelGeometryProps : public ::testing::Test {
 protected:
  // A 1 x 1 x 0.5 block: its top and its front (-z) faces.
  static std::vector<GeometryMesh> Crate(float height = 0.5f) {
    GeometryMesh top{"wood", {{-0.5f, height, -0.5f}, {0.5f, height, -0.5f}, {0.5f, height, 0.5f}},
                     {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {{0, 0}, {1, 0}, {1, 1}}, {0, 2, 1}};
    GeometryMesh front{"metal", {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, height, -0.5f}},
                       {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {{0, 0}, {1, 0}, {1, 1}}, {0, 1, 2}};
    return {top, front};
  }
  static const GeometryMesh* Mesh(const LevelGeometry& g, const std::string& material) {
    for (const GeometryMesh& m : g.meshes)
      if (m.material == material) return &m;
    return nullptr;
  }
};

TEST_F(LevelGeometryProps, APlacedPropIsMovedAndTurnedIntoTheLevel) {
  ASSERT_TRUE(GeometryProps::Define("test_crate", Crate()));
  LevelGeometry g = Compile(R"({"props": [{"prop": "test_crate", "position": [10, 0, 20], "rotation": 90}]})");
  const GeometryMesh* front = Mesh(g, "metal");
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(front->vertices.size(), 3u);
  // Turned a quarter about the vertical, its front faces -x, half a metre from where it stands.
  EXPECT_NEAR(front->normals[0].x, -1, 1e-5f);
  EXPECT_NEAR(front->normals[0].z, 0, 1e-5f);
  EXPECT_NEAR(front->vertices[0].x, 9.5f, 1e-5f);
  EXPECT_NEAR(front->vertices[2].y, 0.5f, 1e-5f);
  ASSERT_NE(Mesh(g, "wood"), nullptr);
  // Its box is there for the walkable mesh only: the level's meshes hold just the prop's parts.
  ASSERT_EQ(g.boxes.size(), 1u);
  EXPECT_EQ(g.boxes[0].surface, "prop");
  EXPECT_NEAR(g.boxes[0].center.x, 10, 1e-5f);
  EXPECT_NEAR(g.boxes[0].center.y, 0.25f, 1e-5f);
  EXPECT_NEAR(g.boxes[0].size.y, 0.5f, 1e-5f);
  EXPECT_EQ(g.TriangleCount(), 2u);
}

TEST_F(LevelGeometryProps, MistakesAreNamed) {
  ASSERT_TRUE(GeometryProps::Define("test_crate", Crate()));
  struct Case {
    const char* json;
    const char* place;
    const char* why;
  };
  const Case cases[] = {
      {R"({"props": [{"prop": "test_sofa", "position": [0, 0, 0]}]})", "geometry.props[0].prop", "test_sofa"},
      {R"({"props": [{"prop": "test_crate"}]})", "geometry.props[0].position", "[x, y, z]"},
      {R"({"props": [{"prop": "test_crate", "position": [0, 0]}]})", "geometry.props[0].position", "[x, y, z]"},
      {R"({"props": [{"prop": "test_crate", "position": [0, 0, 0], "rotation": "left"}]})", "geometry.props[0].rotation", "degrees"},
      {R"({"props": [{"prop": "test_crate", "position": [0, 0, 0], "scale": 2}]})", "geometry.props[0].scale", "unknown"},
      {R"({"props": [{"position": [0, 0, 0]}]})", "geometry.props[0]", "prop"},
      {R"({"props": {"prop": "test_crate"}})", "geometry.props", "list"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    Compile(c.json, &errors);
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_EQ(errors.front().rfind(std::string(c.place) + ":", 0), 0u) << errors.front();
    EXPECT_NE(errors.front().find(c.why), std::string::npos) << errors.front();
  }
}

TEST_F(LevelGeometryProps, BrokenShapesAreRefused) {
  std::vector<GeometryMesh> badIndex = Crate();
  badIndex[0].indices = {0, 1, 7};
  std::vector<GeometryMesh> noNormals = Crate();
  noNormals[1].normals.clear();
  EXPECT_FALSE(GeometryProps::Define("test_bad", badIndex));
  EXPECT_FALSE(GeometryProps::Define("test_bad", noNormals));
  EXPECT_FALSE(GeometryProps::Define("test_bad", {}));
  EXPECT_FALSE(GeometryProps::Define("", Crate()));
  EXPECT_EQ(GeometryProps::Find("test_bad"), nullptr);
}

TEST_F(LevelGeometryProps, RedefiningAPropChangesTheLevelsContentHash) {
  const char* level = R"({"props": [{"prop": "test_crate", "position": [0, 0, 0]}]})";
  ASSERT_TRUE(GeometryProps::Define("test_crate", Crate(0.5f)));
  uint64_t before = Compile(level).contentHash;
  EXPECT_EQ(Compile(level).contentHash, before);
  ASSERT_TRUE(GeometryProps::Define("test_crate", Crate(0.9f)));
  EXPECT_NE(Compile(level).contentHash, before);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(LevelGeometryPool, IsABasinSunkIntoTheFloorAndLinedWhereItMeetsOtherCells) {
  // A pool two cells long (x 4..12, z 4..8) in a floor, and a bad depth.
  LevelGeometry g = Compile(R"({"cell": 4, "height": 3,
      "legend": {"#": "wall", ".": {"kind": "floor", "floor": "tiles"}, "~": {"kind": "pool", "depth": 1.5, "floor": "basin", "wall": "lining"}},
      "map": ["#####", "#~~.#", "#...#", "#####"]})");
  struct Case {
    const char* where;
    Vec3 at;
    const char* material;  // null: open
  };
  const Case cases[] = {
      {"in the water, above the basin floor", {8, -0.7f, 6}, nullptr},
      {"the basin floor", {8, -1.6f, 6}, "basin"},
      {"the lining toward the floor cell east", {11.95f, -0.7f, 6}, "lining"},
      {"the lining toward the floor cell south", {6, -0.7f, 7.95f}, "lining"},
      {"between the pool's own two cells", {8, -0.7f, 6}, nullptr},
      {"under the floor beside the pool", {14, -0.7f, 6}, nullptr},
      {"the floor beside the pool", {14, -0.1f, 6}, "tiles"},
  };
  for (const Case& c : cases) {
    const GeometryBox* b = SolidAt(g, c.at);
    EXPECT_EQ(b ? b->material : std::string("open"), c.material ? c.material : "open") << c.where;
  }
  std::vector<std::string> errors;
  Compile(R"({"legend": {"~": {"kind": "pool", "depth": -2}}, "map": ["~"]})", &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("depth"), std::string::npos) << errors[0];
}

// An open cell is a floor under the sky: no ceiling over it, while its neighbours keep theirs.
TEST(LevelGeometryOpen, HasAFloorAndNoCeiling) {
  LevelGeometry g = Compile(R"({"cell": 4, "height": 3,
      "legend": {"#": "wall", ".": {"kind": "floor", "ceiling": "roof"}, "o": {"kind": "floor", "floor": "grass", "open": true}},
      "map": ["####", "#.o#", "####"]})");
  const GeometryBox* roofed = SolidAt(g, {6, 3.1f, 6});
  EXPECT_EQ(roofed ? roofed->material : "open", "roof");
  EXPECT_EQ(SolidAt(g, {10, 3.1f, 6}), nullptr) << "the open cell has a ceiling";
  const GeometryBox* ground = SolidAt(g, {10, -0.1f, 6});
  EXPECT_EQ(ground ? ground->material : "open", "grass");
  std::vector<std::string> errors;
  Compile(R"({"legend": {"o": {"kind": "floor", "open": 1}}, "map": ["o"]})", &errors);
  EXPECT_EQ(errors.size(), 1u) << "open takes true or false";
}

}  // namespace
}  // namespace engine
