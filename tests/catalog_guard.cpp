// The unit tests share a few processes. Some tests empty the engine's catalogues of materials and
// textures to test them from nothing; the next test must find the game's looks that start-up put
// there, as every real run does.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/procedural/default_materials.h"

namespace {

class CatalogGuard : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!engine::MaterialLibrary::Find("ceiling_tiles") || !engine::MaterialLibrary::Find("hound_hide")) {
      engine::RegisterDefaultMaterials();
    }
  }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CatalogGuard);
  return true;
}();

}  // namespace
