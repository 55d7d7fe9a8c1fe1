#pragma once
// The one hidden GL 3.3 core context of a test process; renderer tests skip with the reason when none
// can be made.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/gl/offscreen_context.h"

namespace engine::testing_gl {

class GlTestContext {
 public:
  // True when a context is current; otherwise why says what failed.
  static bool Ensure(std::string& why) {
    // The software rasteriser draws the tests' small frames as fast on the calling thread, and its
    // worker threads now and then strand an allocation at exit that the leak checker reports.
    static bool oneThread = setenv("LP_NUM_THREADS", "0", 0) == 0;
    (void)oneThread;
    // Kept to the end of the process: unloading the GL driver at exit strands a few of its own
    // allocations, which the leak checker would blame on the test.
    static OffscreenGlContext* context = new OffscreenGlContext;
    static std::string error;
    static bool ok = context->Create(error);
    // Other tests in the process may make their own context current, or shut the video system down
    // with ours in it; then a new one is made (the old one's window went with the video system).
    if (ok && !context->MakeCurrent()) {
      // Kept, like the first, to the end (behind a pointer, as no destructor may drop them).
      static auto* spent = new std::vector<OffscreenGlContext*>;
      spent->push_back(context);
      context = new OffscreenGlContext;
      ok = context->Create(error);
    }
    why = error;
    return ok;
  }
};

}  // namespace engine::testing_gl
