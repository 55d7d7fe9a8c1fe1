#pragma once
// Text drawn in the world (a computer screen, a sign). The window step lays out the glyphs;
// a MeshRenderer beside it is not needed.
#include <string>

#include "engine/scene/game_object.h"

namespace engine {

MURK_ENUM(TextMeshAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight)
MURK_ENUM(TextMeshAlignment, Left, Center, Right)

class TextMesh : public Component {
  MURK_COMPONENT(TextMesh, Component)
 public:
  MURK_FIELD(std::string, text);
  MURK_FIELD(int, fontSize) = 0;  // 0: the font's own size
  MURK_FIELD(float, characterSize) = 1;
  MURK_FIELD(float, lineSpacing) = 1;
  MURK_FIELD(Color, color);
  MURK_FIELD(TextMeshAnchor, anchor) = TextMeshAnchor::UpperLeft;
  MURK_FIELD(TextMeshAlignment, alignment) = TextMeshAlignment::Left;
  MURK_FIELD(bool, richText) = true;
  // In world units: a line longer than this breaks at its spaces (0: lines break only at newlines).
  MURK_FIELD(float, wrapWidth) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
