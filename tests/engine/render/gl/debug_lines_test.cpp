/*
 * Checks the line list that the debug view draws, without needing a GL context. Vertices come in
 * pairs, two to a line, and the tests read them back to see which lines a box or a triangle list
 * produced.
 */
#include "engine/render/gl/debug_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace engine;

namespace {

TEST(DebugLines, ABoxIsItsTwelveEdges) {
  DebugLines lines;
  // Centre and full size: the box spans 0 to 2, 0 to 4 and 0 to 6, so its corner coordinates can
  // be compared exactly.
  lines.AddBox({1, 2, 3}, {2, 4, 6}, Quat::Identity(), Color::Red());
  ASSERT_EQ(lines.LineCount(), 12u);
  std::set<std::tuple<float, float, float>> corners;
  for (const DebugVertex& v : lines.vertices()) {
    corners.insert({v.position.x, v.position.y, v.position.z});
    EXPECT_TRUE(v.position.x == 0 || v.position.x == 2);
    EXPECT_TRUE(v.position.y == 0 || v.position.y == 4);
    EXPECT_TRUE(v.position.z == 0 || v.position.z == 6);
  }
  EXPECT_EQ(corners.size(), 8u);
  for (size_t i = 0; i < lines.vertices().size(); i += 2) {
    Vec3 d = lines.vertices()[i + 1].position - lines.vertices()[i].position;
    int axesMoved = (d.x != 0) + (d.y != 0) + (d.z != 0);
    EXPECT_EQ(axesMoved, 1) << "an edge, not a diagonal";
  }
}

TEST(DebugLines, TrianglesSkipBadIndicesAndClearEmpties) {
  DebugLines lines;
  std::vector<Vec3> verts = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // The first triple is good and gives three lines, the second is dropped whole because index 7 is
  // past the three vertices, and the trailing 2, 1 is no full triangle.
  lines.AddTriangles(verts, {0, 1, 2, 0, 1, 7, 2, 1}, Color::White());
  EXPECT_EQ(lines.LineCount(), 3u);
  lines.Clear();
  EXPECT_EQ(lines.LineCount(), 0u);
}

}  // namespace
