#pragma once
// The content folder of the source tree this test build was made from.
#include <string>

namespace murk::testing {
std::string SourceContent();
}
