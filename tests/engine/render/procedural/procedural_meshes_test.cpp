/*
 * Checks the generated vertex data of each primitive against the bounds that the mesh library
 * reports, and then the data itself: unit normals, texture coordinates, index range and winding.
 * The parameterised tests run once for each name in Meshes::PrimitiveNames(), so a new primitive
 * is covered as soon as it is listed there. The last test registers a mesh of its own and follows
 * it through both ProceduralMeshes and Meshes. That state is shared by the whole process, so the
 * test has to clear both at its end.
 */
#include "engine/render/procedural/procedural_meshes.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_library.h"

using namespace engine;

namespace {

class EveryPrimitive : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryPrimitive, FillsTheBoundsTheLibraryCulls) {
  const MeshData* m = ProceduralMeshes::Get(GetParam());
  ASSERT_NE(m, nullptr);
  BoundingBox b = m->Bounds(), lib = *Meshes::LocalBounds(GetParam());
  for (int axis = 0; axis < 3; ++axis) {
    // Indexes x, y and z through a pointer to x, which relies on the three floats lying next to
    // each other in Vec3.
    const float* got = &b.extents.x;
    const float* want = &lib.extents.x;
    EXPECT_NEAR(got[axis], want[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR((&b.center.x)[axis], (&lib.center.x)[axis], 1e-4f) << "axis " << axis;
  }
}

TEST_P(EveryPrimitive, HasUnitNormalsValidIndicesAndOutwardWinding) {
  const MeshData& m = *ProceduralMeshes::Get(GetParam());
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_GT(m.TriangleCount(), 0u);
  for (const Vec3& n : m.normals) EXPECT_NEAR(n.Length(), 1.f, 1e-4f);
  for (const Vec2& uv : m.uvs) {
    EXPECT_GE(uv.x, 0.f);
    EXPECT_LE(uv.x, 1.f);
    EXPECT_GE(uv.y, 0.f);
    EXPECT_LE(uv.y, 1.f);
  }
  int checked = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), m.positions.size());
    // The cross product of two edges points to the side from which the corners run in the mesh's
    // winding order, and its length is twice the triangle's area.
    Vec3 face = Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // A triangle with almost no area has no usable direction, so its sign would be rounding noise.
    if (face.Length() < 1e-7f) continue;  // the closed point at a sphere's pole
    // The sum of the corner normals stands for the outward side; a positive dot product means that
    // winding and normals agree.
    Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    EXPECT_GT(Dot(face, n), 0.f) << "triangle " << t / 3 << " faces inward";
    ++checked;
  }
  // Without this, a mesh whose triangles were all skipped as degenerate would pass unchecked.
  EXPECT_GT(checked, 0);
}

// The primitive's name becomes part of the test name, and GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Procedural, EveryPrimitive, ::testing::ValuesIn(Meshes::PrimitiveNames()),
                         [](const auto& test) { return test.param; });

TEST(ProceduralMeshes, QuadFacesMinusZWithUpRightTexture) {
  const MeshData& q = *ProceduralMeshes::Get("Quad");
  for (size_t i = 0; i < q.positions.size(); ++i) {
    EXPECT_EQ(q.normals[i], (Vec3{0, 0, -1}));
    // A corner at x = -0.5 must have u = 0 and one at x = 0.5 must have u = 1.
    EXPECT_EQ(q.uvs[i].x, q.positions[i].x + 0.5f) << "u grows to +x, the right seen from -z";
    EXPECT_EQ(q.uvs[i].y, q.positions[i].y + 0.5f);
  }
}

TEST(ProceduralMeshes, RegisteredMeshesGiveBoundsAndNewVersions) {
  MeshData tri;
  tri.AddTriangle(tri.AddVertex({0, 0, 0}, {0, 0, -1}, {0, 0}), tri.AddVertex({0, 2, 0}, {0, 0, -1}, {0, 1}),
                  tri.AddVertex({4, 0, 0}, {0, 0, -1}, {1, 0}));
  ASSERT_TRUE(ProceduralMeshes::Register("Fin", tri));
  uint64_t v1 = ProceduralMeshes::Version("Fin");
  // The corners span 0 to 4 in x, 0 to 2 in y and nothing in z.
  EXPECT_EQ(Meshes::LocalBounds("Fin")->size(), (Vec3{4, 2, 0}));
  // The same data again on purpose: the version has to change with each registration, not only
  // when the vertices differ.
  ASSERT_TRUE(ProceduralMeshes::Register("Fin", tri));
  EXPECT_NE(ProceduralMeshes::Version("Fin"), v1) << "a GPU copy must see the change";
  // A built-in name is refused and keeps its own mesh: six faces of two triangles make 12, where
  // the fin has one.
  EXPECT_FALSE(ProceduralMeshes::Register("Box", tri));
  EXPECT_EQ(ProceduralMeshes::Get("Box")->TriangleCount(), 12u);
  ProceduralMeshes::ClearRegistered();
  EXPECT_EQ(ProceduralMeshes::Get("Fin"), nullptr);
  EXPECT_EQ(ProceduralMeshes::Version("Fin"), 0u);
  Meshes::ClearRegistered();
}

}  // namespace
