#pragma once
// A text widget.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/scene/ui_assets.h"

namespace engine {

class Text : public Graphic {
  MURK_COMPONENT(Text, Graphic)
 public:
  MURK_NESTED_ENUM(Anchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                   LowerLeft, LowerCenter, LowerRight)

  MURK_FIELD(std::string, text);
  MURK_FIELD(FontRef, font);
  MURK_FIELD(int, fontSize) = 14;
  MURK_FIELD(bool, richText) = true;
  MURK_FIELD(Anchor, alignment) = Anchor::UpperLeft;

  void SetText(std::string value) { text = std::move(value); }
  MURK_OP(SetText)
  // What the player reads: the text without markup when rich text is on.
  std::string VisibleText() const;
  MURK_OP(VisibleText)
};

}  // namespace engine
