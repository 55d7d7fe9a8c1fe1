/*
 * Turns a table of looks into library materials. RegisterDefaultMaterials registers the procedural
 * textures, then builds and defines a material for each row whose name the library lacks, so
 * repeated calls are harmless to materials already there. The same table supplies
 * DefaultMaterialNames, so a new row reaches both.
 */
#include "engine/render/procedural/default_materials.h"

#include "engine/render/material.h"
#include "engine/render/procedural/procedural_textures.h"

namespace engine {

namespace {
struct Look {
  const char* name;
  Color color;
  float gloss;  // "_Glossiness": 0 matte, 1 wet glaze
  Color emission = Color::Black();
};

// Colours multiply the texture, so most stay near white; emission is linear and may pass 1.
const Look kLooks[] = {
    {"wallpaper", {1, 1, 1, 1}, 0.12f},
    {"carpet", {1, 1, 1, 1}, 0.04f},
    {"ceiling_tiles", {1, 1, 1, 1}, 0.05f},
    {"light_panel", {1, 1, 1, 1}, 0.3f, {1.7f, 1.62f, 1.3f, 1}},
    {"tile", {1, 1, 1, 1}, 0.85f},
    {"water", {0.8f, 0.95f, 0.95f, 0.72f}, 0.95f},
    {"concrete", {1, 1, 1, 1}, 0.15f},
    {"wood", {1, 1, 1, 1}, 0.3f},
    {"metal", {1, 1, 1, 1}, 0.7f},
    {"rust", {1, 1, 1, 1}, 0.2f},
    {"skin", {1, 1, 1, 1}, 0.45f},
    {"eyes", {1, 1, 1, 1}, 0.6f, {2.2f, 1.8f, 0.8f, 1}},
};

Material Build(const Look& l) {
  Material m;
  m.name = l.name;
  m.color = l.color;
  m.SetMainTexture({l.name});
  m.SetFloat("_Glossiness", l.gloss);
  // Black marks a look as unlit, which leaves the emission settings of a fresh Material untouched.
  if (l.emission != Color::Black()) {
    m.emissionColor = l.emission;
    m.SetEmission(true);
    // The glow reuses the main texture as its map, so it follows the picture instead of covering
    // the surface evenly.
    m.SetTexture("_EmissionMap", {l.name});
    m.globalIlluminationFlags = MaterialGlobalIllumination::RealtimeEmissive;
  }
  if (std::string_view(l.name) == "water") {
    m.shader = "Transparent";
    m.SetTexture("_BumpMap", {"water_normal"});
    m.SetVector("_ScrollSpeed", {0.03f, 0.018f, 0, 0});  // texture widths a second
  }
  return m;
}

// Must stay below kLooks: initializers in one source file run from top to bottom, and this call
// reads the table.
const bool kDefined = (RegisterDefaultMaterials(), true);
}  // namespace

void RegisterDefaultMaterials() {
  ProceduralTextures::RegisterAll();
  for (const Look& l : kLooks)
    if (!MaterialLibrary::Find(l.name)) MaterialLibrary::Define(Build(l));
}

const std::vector<std::string>& DefaultMaterialNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Look& l : kLooks) out.push_back(l.name);
    return out;
  }();
  return names;
}

}  // namespace engine
