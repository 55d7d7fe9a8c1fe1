#pragma once
// How fast the window draws. vSyncCount > 0 waits for that many screen refreshes a frame (the
// swap does it; when the driver refuses, the pacer sleeps to the same rate); 0 follows
// Application::targetFrameRate, where -1, the platform default, is as fast as the machine goes up
// to kUncappedLimit. A hidden or minimised window draws at kHiddenRate to spare the battery.
namespace engine {

struct PacingInput {
  int vSyncCount = 1;
  int targetFrameRate = -1;
  bool swapIntervalWorks = true;  // the driver honoured SDL_GL_SetSwapInterval
  double refreshRate = 60;        // of the display, frames a second
  bool hidden = false;
};

// Frames a second the pacer should sleep to; 0 leaves it to the swap.
double PacingRate(const PacingInput& in);

// Sleeps to a steady rate: each frame is due one period after the last was due, so sleeping
// late now and then does not slow the game down, but a long stall (a load) starts afresh
// instead of rushing frames to catch up.
class FramePacer {
 public:
  static constexpr double kUncappedLimit = 1000;
  static constexpr double kHiddenRate = 10;

  void SetRate(double framesPerSecond);
  // now in seconds; returns how long to wait before starting the next frame.
  double WaitBeforeNextFrame(double now);

 private:
  double period_ = 0, due_ = -1;  // due_: when the frame now running was due to start
};

}  // namespace engine
