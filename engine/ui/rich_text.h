#pragma once
// Rich-text markup: <b>, <i>, <size=N>, <color=#RRGGBB or name>, <material=N> and their closing
// tags, and <quad ...>. Anything else that looks like a tag ("a < b", "<foo>") is plain text.
#include <string>
#include <string_view>

namespace engine {

// The text without its markup, for measuring and for checks on what the player reads.
std::string StripRichText(std::string_view text);

}  // namespace engine
