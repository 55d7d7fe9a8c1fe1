#pragma once
// The frame time over the last few seconds, mean and worst, with the quality level: printed and
// logged once per span (--frame-times).
#include <iosfwd>

namespace engine {

class FrameTimes {
 public:
  explicit FrameTimes(std::ostream& out, double spanSeconds = 5) : out_(out), span_(spanSeconds) {}
  // One frame of this many real seconds.
  void Add(double seconds);

 private:
  std::ostream& out_;
  double span_;
  double sum_ = 0, worst_ = 0;
  long frames_ = 0;
};

}  // namespace engine
