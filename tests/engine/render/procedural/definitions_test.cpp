// The catalogues the game fills from its own files: a name defined twice keeps its first definition.
#include <gtest/gtest.h>

#include "engine/audio/synth/clip_catalog.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/procedural/default_materials.h"
#include "engine/render/procedural/procedural_textures.h"

using namespace engine;

namespace {

// Takes the place of a generator in the refused recipe. Its plain white image differs from the
// real concrete, so a recipe that did get through would show up in the pixel comparison.
RgbaImage Blank(uint32_t, int size) { return RgbaImage::White(size, size); }

void Silence(SynthRandom&, std::span<float> out) { std::fill(out.begin(), out.end(), 0.f); }

TEST(CatalogueDefinitions, ASecondTextureOfAKnownNameIsRefused) {
  // Start from an empty capture, so that the single error counted at the end can only come from
  // the refused definition.
  Log::ClearCapture();
  const TextureRecipe twice[] = {{"concrete", Blank, 4}};
  RgbaImage before = ProceduralTextures::Generate("concrete");
  EXPECT_FALSE(ProceduralTextures::Define(twice));
  EXPECT_EQ(ProceduralTextures::Generate("concrete").pixels, before.pixels) << "the first generator still makes it";
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST(CatalogueDefinitions, ASecondLookOfAKnownNameIsRefused) {
  // The game's own looks first (only this test adds one twice): two files' looks under one name
  // leave one level wearing the other's.
  for (const std::string& name : MaterialLooksDefinedTwice()) ADD_FAILURE() << "material look '" << name << "' is defined twice";
  ASSERT_FALSE(DefaultMaterialNames().empty());
  // A copy, because the look below holds only the pointer from c_str() and the name is compared
  // again after the definition.
  std::string known = DefaultMaterialNames().front();
  Log::ClearCapture();
  const MaterialLook twice[] = {{known.c_str(), Color::Red(), 0.f}};
  size_t count = DefaultMaterialNames().size();
  // Compared as a difference, since the list may already hold names from a real clash reported
  // above.
  size_t refused = MaterialLooksDefinedTwice().size();
  EXPECT_FALSE(DefineMaterialLooks(twice));
  EXPECT_EQ(DefaultMaterialNames().size(), count);
  ASSERT_EQ(MaterialLooksDefinedTwice().size(), refused + 1);
  EXPECT_EQ(MaterialLooksDefinedTwice().back(), known);
  // Clearing and registering again rebuilds the library from the stored looks, so a red look that
  // had been kept in spite of the refusal would appear here.
  MaterialLibrary::Clear();
  RegisterDefaultMaterials();
  EXPECT_NE(MaterialLibrary::Find(known)->color, Color::Red()) << "the first look comes back after a clear";
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST(CatalogueDefinitions, ASecondClipOfAKnownNameIsRefused) {
  Log::ClearCapture();
  const ClipRecipe twice[] = {{"hum_fluorescent", 0.1f, false, 0.5f, Silence}};
  size_t count = ClipCatalog().size();
  // Read before the attempt; the refused recipe gives 0.1 seconds, so a replaced entry would
  // change this length.
  float seconds = FindClipRecipe("hum_fluorescent")->seconds;
  EXPECT_FALSE(DefineClips(twice));
  EXPECT_EQ(ClipCatalog().size(), count);
  EXPECT_EQ(FindClipRecipe("hum_fluorescent")->seconds, seconds);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

}  // namespace
