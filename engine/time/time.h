#pragma once
// Frame time: delta, fixed delta, time scale, unscaled time, frame count.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Game time stops at time scale 0; unscaled time and real-time waits go on.
  static float deltaTime();            // the fixed delta inside a physics step
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static float fixedDeltaTime() { return fixedDelta_; }
  static float fixedUnscaledDeltaTime() { return fixedDelta_; }
  static double time() { return inFixedStep_ ? fixedTime_ : time_; }
  static double fixedTime() { return fixedTime_; }
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }
  static float timeScale() { return timeScale_; }
  // Clamped to 0..kMaxTimeScale; NaN is refused (logged) and the scale kept.
  static void SetTimeScale(float s);
  static constexpr float kMaxTimeScale = 100;
  static int64_t frameCount() { return frameCount_; }
  static float maximumDeltaTime() { return maxDelta_; }

  // Driven by the World.
  static void Reset();
  static void BeginFrame(float unscaledDt);
  static bool NextFixedStep();  // true while another fixed step fits in the game time of this frame
  static void EndFixedSteps();
  static void MarkLevelLoaded() { levelLoadTime_ = time_; }
  static void SetFixedDeltaTime(float dt) { if (dt > 0) fixedDelta_ = dt; }

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f, timeScale_ = 1, maxDelta_ = 1.f / 3.f;
  static inline double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0, levelLoadTime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
