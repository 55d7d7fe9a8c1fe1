// A monster in the dark still shows its eyes: every monster template has a pair of parts whose
// material glows by itself, strongly enough to be seen with no light on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/material.h"
#include "tests/source_content.h"

namespace {

using Json = nlohmann::json;

bool Glows(const Json& material) {
  engine::MaterialRef m;
  std::string error;
  if (!engine::Codec<engine::MaterialRef>::Read(material, m, nullptr, error) || !m) return false;
  const engine::Color e = m->emissionColor;
  return m->emissionEnabled() && std::max({e.r, e.g, e.b}) >= 1;
}

int GlowingParts(const Json& object) {
  int n = 0;
  for (const Json& c : object.value("components", Json::array()))
    if (c.value("type", "") == "MeshRenderer")
      for (const Json& m : c.value("sharedMaterials", Json::array()))
        if (Glows(m)) {
          ++n;
          break;
        }
  for (const Json& child : object.value("children", Json::array())) n += GlowingParts(child);
  return n;
}

TEST(MonsterEyes, EveryMonsterHasAPairOfGlowingEyes) {
  const auto folder = std::filesystem::path(murk::testing::SourceContent()) / "templates" / "enemies";
  int monsters = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++monsters;
    Json t = Json::parse(std::ifstream(entry.path()));
    EXPECT_GE(GlowingParts(t), 2) << entry.path().filename() << " would be an unseen shape in the dark";
  }
  EXPECT_GE(monsters, 6);
}

}  // namespace
