/*
 * Gives the text as read, stripping markup only when richText is on.
 */
#include "engine/ui/text.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/ui/rich_text.h"

namespace engine {

std::string Text::VisibleText() const { return richText ? StripRichText(text) : text; }

MURK_REGISTER(Text)

}  // namespace engine
