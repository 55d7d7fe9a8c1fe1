#pragma once
// The library materials that level geometry and scene files name ("wallpaper", "carpet",
// "ceiling_tiles", "light_panel", "tile", "water", "concrete", "wood", "metal", "rust", "skin", "eyes"),
// each on the procedural texture of the same name. A material already in the library is kept as it is.
// They are defined when the program starts; call again after MaterialLibrary::Clear.
#include <string>
#include <vector>

namespace engine {

void RegisterDefaultMaterials();
const std::vector<std::string>& DefaultMaterialNames();

}  // namespace engine
