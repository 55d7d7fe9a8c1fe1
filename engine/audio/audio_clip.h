#pragma once
// Sound clips by name. Headless runs keep only their lengths; the window step synthesises the sounds
// under the same names and may hand samples over here.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/reflection.h"

namespace engine {

struct AudioClipTag {};
using AudioClipRef = AssetName<AudioClipTag>;

struct AudioClip {
  std::string name;
  float length = 0;  // seconds at pitch 1
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;  // may be empty
};

class AudioClips {
 public:
  // Replaces a clip of the same name. A negative or non-finite length is refused (logged).
  static bool Register(std::string name, float lengthSeconds, std::vector<float> samples = {}, int frequency = 44100);
  static const AudioClip* Find(std::string_view name);
  static const AudioClip* Find(const AudioClipRef& ref) { return ref.empty() ? nullptr : Find(ref.name); }
  static float Length(const AudioClipRef& ref);  // 0 when unknown
  static std::vector<std::string> Names();
  static void Clear();
  // [{"name": "Door_Open", "length": 1.2}, ...]; nothing is registered when any entry is bad.
  static bool LoadDefinitions(const Json& j, std::string& error);
};

}  // namespace engine
