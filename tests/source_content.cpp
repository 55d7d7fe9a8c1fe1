/*
 * Gives tests the content folder path fixed at build time.
 */
#include "tests/source_content.h"

#include "murk_source_paths.h"

namespace murk::testing {
std::string SourceContent() { return MURK_SOURCE_CONTENT; }
}  // namespace murk::testing
