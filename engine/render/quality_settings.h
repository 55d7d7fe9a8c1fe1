#pragma once
// Quality levels, the swap interval and the device facts the settings screens read. The frame-rate
// target is the application's (Application::targetFrameRate).
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static const std::vector<std::string>& names();  // "Low" 0, "Medium" 1, "High" 2
  static int GetQualityLevel() { return level_; }
  // Out-of-range levels are clamped to the nearest one.
  static void SetQualityLevel(int level);
  // The level to start at while no one has set one (the device's best guess); a later
  // SetQualityLevel always wins.
  static void SetDefaultQualityLevel(int level);
  static bool levelChosen() { return chosen_; }
  static int vSyncCount() { return vSync_; }
  static void SetVSyncCount(int count);  // 0 (off) to 4
  static void Reset();

 private:
  static inline int level_ = 2;
  static inline int vSync_ = 1;
  static inline bool chosen_ = false;
};

class SystemInfo {
 public:
  // Megabytes. Headless runs report 4096; the window asks the system; tests set what they need.
  static inline int systemMemorySize = 4096;
  // Whether the device has a touch screen (the phone variant of the interface). Headless: no.
  static inline bool touchScreen = false;
};

}  // namespace engine
