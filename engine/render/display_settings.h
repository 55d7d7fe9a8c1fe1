#pragma once
// What the player set for the screen: a brightness factor the final pass applies, and the
// window's size and full-screen mode. The game asks for a window change; the window host
// carries it out at the start of its next frame (a headless run just forgets it).
#include <optional>

namespace engine {

struct WindowMode {
  int width = 1280, height = 720;
  bool fullscreen = false;
};

class DisplaySettings {
 public:
  static constexpr float kMinBrightness = 0.5f, kMaxBrightness = 1.5f;

  static float brightness() { return brightness_; }
  // Clamped to kMinBrightness..kMaxBrightness; a value that is not a number is ignored.
  static void SetBrightness(float factor);

  // Sizes below 640 x 360 or above 7680 x 4320 are refused (false, nothing asked).
  static bool RequestWindow(WindowMode mode);
  // The request not yet carried out, taken once.
  static std::optional<WindowMode> TakeRequest();
  // The mode the window is in, as its host last reported it.
  static WindowMode Current() { return current_; }
  static void SetCurrent(WindowMode mode) { current_ = mode; }
  static void Reset();

 private:
  static inline float brightness_ = 1;
  static inline std::optional<WindowMode> request_;
  static inline WindowMode current_;
};

}  // namespace engine
