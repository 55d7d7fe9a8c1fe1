#pragma once
// Names of the assets widgets show; the drawing step looks them up.
#include "engine/scene/reflection.h"

namespace engine {

struct SpriteTag {};
using SpriteRef = AssetName<SpriteTag>;
struct FontTag {};
using FontRef = AssetName<FontTag>;

}  // namespace engine
