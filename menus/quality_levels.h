#pragma once
// The three graphics choices stored under "GraphicsQuality" and what each sets: the renderer's
// quality level and the frame rate the window paces itself to, with vertical sync off.
#include <cstdint>
#include <string>
#include <string_view>

struct QualityLevel {
  const char* name;  // "Low", "Medium", "High"
  int index;         // the renderer's quality level
  int targetFrameRate;
};

namespace QualityLevels {

inline constexpr const char* kKey = "GraphicsQuality";
// A first start on a device with less memory than this (MB) takes Low, else Medium.
inline constexpr int64_t kMemoryForMedium = 2040;

// The level of a choice's text, or null for any other text.
const QualityLevel* Find(std::string_view choice);
// The level's quality index, vertical sync off and its frame rate.
void Apply(const QualityLevel& level);
// Quality level, vertical sync off and frame rate of index 0, 1 or 2 (the older chooser's setters).
void ApplyIndex(int index);
const char* FirstStartChoice(int64_t memoryMB);
// The stored choice, or the first-start choice for the device's memory when none is stored.
std::string StoredOrDefault();

}  // namespace QualityLevels
