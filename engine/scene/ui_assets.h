#pragma once
// Names of the sprites and fonts that widgets and sprite renderers show; the drawing steps look
// them up.
#include "engine/scene/reflection.h"

namespace engine {

struct SpriteTag {};
using SpriteRef = AssetName<SpriteTag>;
struct FontTag {};
using FontRef = AssetName<FontTag>;

}  // namespace engine
