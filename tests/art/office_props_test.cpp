// The furniture and the picture papers as the level draws them: every face wound to face along its
// normal (a face wound against it is culled or lit from behind, and reads black), on materials the
// library has, and each paper carrying a picture of its own.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/procedural/procedural_meshes.h"
#include "engine/render/texture.h"
#include "engine/scene/geometry_props.h"

namespace {

using engine::Vec3;

// Triangles whose winding disagrees with their vertices' normals.
template <typename Positions, typename Normals, typename Indices>
int AgainstTheirNormals(const Positions& p, const Normals& n, const Indices& idx) {
  int wrong = 0;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    Vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
    Vec3 face = engine::Cross(b - a, c - a);
    if (face.SqrLength() < 1e-14f) continue;  // a sliver has no side
    Vec3 normal = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
    wrong += engine::Dot(face, normal) <= 0;
  }
  return wrong;
}

const char* const kProps[] = {"desk", "desk_computer", "meeting_table", "office_chair", "shelf",
                              "filing_cabinet", "water_cooler", "bin", "boxes"};

TEST(OfficeProps, FacesPointOutAlongTheirNormalsOnKnownMaterials) {
  for (const char* name : kProps) {
    const engine::GeometryProp* prop = engine::GeometryProps::Find(name);
    ASSERT_NE(prop, nullptr) << name;
    for (const engine::GeometryMesh& part : prop->parts) {
      EXPECT_EQ(AgainstTheirNormals(part.vertices, part.normals, part.indices), 0) << name << " / " << part.material;
      for (const Vec3& n : part.normals) ASSERT_NEAR(n.Length(), 1, 1e-3f) << name << " / " << part.material;
      EXPECT_TRUE(engine::MaterialLibrary::Find(part.material)) << name << " uses an undefined material " << part.material;
    }
    // Standing on the floor, no bigger than office furniture.
    EXPECT_NEAR(prop->boundsMin.y, 0, 1e-4f) << name;
    EXPECT_LT(prop->boundsMax.y, 2.0f) << name;
    EXPECT_LT(std::max(prop->boundsMax.x - prop->boundsMin.x, prop->boundsMax.z - prop->boundsMin.z), 2.5f) << name;
  }
}

TEST(OfficeProps, DesksStandOnLegsWithTheirTopsAtDeskHeight) {
  const engine::GeometryProp* desk = engine::GeometryProps::Find("desk");
  ASSERT_NE(desk, nullptr);
  EXPECT_NEAR(desk->boundsMax.y, 0.76f, 1e-4f);  // papers lie on it at that height
  // Under the middle of the top there is room for knees: nothing between the floor and the top.
  int underTop = 0;
  for (const engine::GeometryMesh& part : desk->parts)
    for (const Vec3& v : part.vertices) underTop += std::abs(v.x) < 0.2f && std::abs(v.z) < 0.2f && v.y > 0.05f && v.y < 0.7f;
  EXPECT_EQ(underTop, 0);
}

TEST(PicturePapers, AreThinSheetsWithAPictureEach) {
  const engine::MeshData* sheet = engine::ProceduralMeshes::Get("PaperSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(AgainstTheirNormals(sheet->positions, sheet->normals, sheet->indices), 0);
  engine::BoundingBox b = sheet->Bounds();
  EXPECT_NEAR(b.size().x, 0.21f, 1e-3f);
  EXPECT_NEAR(b.size().z, 0.297f, 1e-3f);
  EXPECT_LT(b.size().y, 0.02f);
  // Each picture has crayon on it, and no two are the same drawing.
  std::vector<std::vector<float>> pictures;
  for (int i = 1; i <= 6; ++i) {
    auto material = engine::MaterialLibrary::Find("picture_paper_" + std::to_string(i));
    ASSERT_TRUE(material) << i;
    const engine::Texture* t = engine::Textures::Find("picture_" + std::to_string(i));
    ASSERT_NE(t, nullptr) << i;
    std::vector<float> lum;
    int dark = 0;
    for (int y = 0; y < t->height; y += 4)
      for (int x = 0; x < t->width; x += 4) {
        engine::Color c = t->GetPixel(x, y);
        lum.push_back(c.r + c.g + c.b);
        dark += c.r + c.g + c.b < 1.2f;
      }
    EXPECT_GT(dark, static_cast<int>(lum.size()) / 100) << "picture " << i << " is blank";
    for (size_t k = 0; k < pictures.size(); ++k) {
      float diff = 0;
      for (size_t j = 0; j < lum.size(); ++j) diff += std::abs(lum[j] - pictures[k][j]);
      EXPECT_GT(diff / static_cast<float>(lum.size()), 0.05f) << "pictures " << k + 1 << " and " << i << " are alike";
    }
    pictures.push_back(std::move(lum));
  }
}

}  // namespace
