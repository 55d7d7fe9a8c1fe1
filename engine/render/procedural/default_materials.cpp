/*
 * Turns rows of looks into library materials and remembers each accepted row, so the set can be
 * rebuilt after the library is cleared. DefineMaterialLooks fills the table and defines at once;
 * RegisterDefaultMaterials registers the textures, then replays the table through the same
 * DefineMissing.
 */
#include "engine/render/procedural/default_materials.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/procedural/procedural_textures.h"

namespace engine {

namespace {
// looks and names grow together, one entry for each accepted row. A stored look copies only its
// const char* pointers, so the strings must outlive the table.
struct Defined {
  std::vector<MaterialLook> looks;
  std::vector<std::string> names;
  std::vector<std::string> twice;
};

// Looks arrive from other files' start-up code, so the table is made on first use.
Defined& Table() {
  static Defined table;
  return table;
}

Material Build(const MaterialLook& l) {
  Material m;
  m.name = l.name;
  m.color = l.color;
  if (l.shader) m.shader = l.shader;
  // A look named Wall that gives no texture uses the texture called Wall.
  m.SetMainTexture({l.texture ? l.texture : l.name});
  m.SetFloat("_Glossiness", l.gloss);
  if (l.emission != Color::Black()) {
    m.emissionColor = l.emission;
    m.SetEmission(true);
  }
  if (l.emissionMap) {
    m.SetTexture("_EmissionMap", {l.emissionMap});
    m.globalIlluminationFlags = MaterialGlobalIllumination::RealtimeEmissive;
  }
  if (l.bumpMap) m.SetTexture("_BumpMap", {l.bumpMap});
  if (l.scrollSpeed != Vec4{}) m.SetVector("_ScrollSpeed", l.scrollSpeed);
  if (l.caustics > 0) {
    m.SetFloat("_Caustics", l.caustics);
    m.SetFloat("_WaterLevel", l.waterLevel);
  }
  return m;
}

void DefineMissing(const MaterialLook& l) {
  // Checking first keeps an existing material and makes repeated calls harmless.
  if (!MaterialLibrary::Find(l.name)) MaterialLibrary::Define(Build(l));
}
}  // namespace

bool DefineMaterialLooks(std::span<const MaterialLook> looks) {
  Defined& t = Table();
  bool all = true;
  for (const MaterialLook& l : looks) {
    if (std::find(t.names.begin(), t.names.end(), l.name) != t.names.end()) {
      Log::Error("Material look '{}' is defined twice; the second is ignored", l.name);
      t.twice.emplace_back(l.name);
      all = false;
      // A refused row does not stop the rows after it from being defined.
      continue;
    }
    t.looks.push_back(l);
    t.names.emplace_back(l.name);
    DefineMissing(l);
  }
  return all;
}

void RegisterDefaultMaterials() {
  ProceduralTextures::RegisterAll();
  for (const MaterialLook& l : Table().looks) DefineMissing(l);
}

const std::vector<std::string>& DefaultMaterialNames() { return Table().names; }
const std::vector<std::string>& MaterialLooksDefinedTwice() { return Table().twice; }

}  // namespace engine
