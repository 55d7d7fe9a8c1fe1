/*
 * Checks the materials that RegisterDefaultMaterials puts into the shared MaterialLibrary. Each
 * test starts with an empty library, registers the defaults and looks materials up by name. The
 * checks cover their link to the procedural textures, the glowing and see-through ones, and that a
 * scene's own definitions win.
 */
#include "engine/render/procedural/default_materials.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/procedural/procedural_textures.h"

using namespace engine;

namespace {

class DefaultMaterialsTest : public ::testing::Test {
 protected:
  void SetUp() override { MaterialLibrary::Clear(); }
  // Other tests in the process may rely on the defaults, so the library is cleared of this test's
  // materials and filled again.
  void TearDown() override {
    MaterialLibrary::Clear();
    RegisterDefaultMaterials();
  }
};

TEST_F(DefaultMaterialsTest, EveryLevelMaterialIsOnItsProceduralTexture) {
  RegisterDefaultMaterials();
  for (const char* name : {"wallpaper", "carpet", "ceiling_tiles", "tile", "concrete", "wood", "metal"}) {
    MaterialRef m = MaterialLibrary::Find(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_TRUE(ProceduralTextures::Knows(m->mainTexture().name)) << name;
    EXPECT_FALSE(m->emissionEnabled()) << name;
  }
  // The list of names and the registered materials must agree, so a name added to one needs its
  // material in the other.
  for (const std::string& name : DefaultMaterialNames()) EXPECT_NE(MaterialLibrary::Find(name), nullptr) << name;
}

TEST_F(DefaultMaterialsTest, LightPanelsAndEyesGlow) {
  RegisterDefaultMaterials();
  for (const char* name : {"light_panel", "eyes"}) {
    MaterialRef m = MaterialLibrary::Find(name);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->emissionEnabled()) << name;
    // Above 1 is beyond the display range, which is what sets a glowing surface apart from one
    // that is fully lit.
    EXPECT_GT(m->emissionColor.r, 1.f) << name << " is brighter than a lit wall";
    EXPECT_FALSE(m->GetTexture("_EmissionMap").empty()) << name;
  }
  MaterialRef water = MaterialLibrary::Find("water");
  // Alpha below 1 lets the ground show through, and the scroll speed must not be zero or the
  // surface would stand still.
  EXPECT_LT(water->color.a, 1.f);
  EXPECT_NE(water->GetVector("_ScrollSpeed"), Vec4{});
}

TEST_F(DefaultMaterialsTest, KeepsMaterialsTheSceneAlreadyDefined) {
  Material own;
  own.name = "carpet";
  own.color = Color::Red();
  // Must come before the registration: the test is about a name that is already taken.
  MaterialLibrary::Define(own);
  RegisterDefaultMaterials();
  EXPECT_EQ(MaterialLibrary::Find("carpet")->color, Color::Red());
  // The empty texture shows that the scene's material was left whole, not merged with the default
  // carpet.
  EXPECT_TRUE(MaterialLibrary::Find("carpet")->mainTexture().empty());
}

}  // namespace
