#pragma once
// Library materials built from a row of looks, each on a procedural texture. The game defines its
// looks through DefineMaterialLooks; each is defined at once and again by RegisterDefaultMaterials
// (call it after MaterialLibrary::Clear). A material already in the library is kept as it is.
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct MaterialLook {
  const char* name;
  Color color;   // multiplies the texture, so most stay near white
  float gloss;   // "_Glossiness": 0 matte, 1 wet glaze
  Color emission = Color::Black();  // linear, may pass 1
  const char* texture = nullptr;      // the main texture; null for the one of the material's name
  const char* emissionMap = nullptr;  // a glow that follows a texture, lighting what is near it
  const char* shader = nullptr;       // null for "Standard"
  const char* bumpMap = nullptr;
  Vec4 scrollSpeed{};  // texture widths a second
  float caustics = 0;    // "_Caustics": how strongly water above throws moving light on it
  float waterLevel = 0;  // "_WaterLevel": the height of that water's surface
};

// Remembers the looks and defines them. A name already remembered is refused (logged); false then.
bool DefineMaterialLooks(std::span<const MaterialLook> looks);
void RegisterDefaultMaterials();
const std::vector<std::string>& DefaultMaterialNames();
// Names a second file tried to define again: its look is lost, and its scenes wear the first one.
const std::vector<std::string>& MaterialLooksDefinedTwice();

}  // namespace engine
