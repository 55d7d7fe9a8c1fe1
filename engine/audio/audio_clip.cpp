/*
 * Keeps one process-wide table of clips by name, filled by Register or from a JSON list. Find
 * returns a pointer into that table: registering the name again changes the clip behind it, and
 * Clear leaves it dangling, so look a clip up anew rather than keep the pointer.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <map>

#include "engine/base/log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so clips can be registered even during static
// initialisation.
std::map<std::string, AudioClip, std::less<>>& Registry() {
  static std::map<std::string, AudioClip, std::less<>> clips;
  return clips;
}
}  // namespace

bool AudioClips::Register(std::string name, float length, std::vector<float> samples, int frequency) {
  if (name.empty() || !std::isfinite(length) || length < 0) {
    Log::Error("AudioClips: refused clip '{}' of length {}", name, length);
    return false;
  }
  AudioClip c;
  c.name = name;
  c.length = length;
  c.samples = std::move(samples);
  c.frequency = frequency > 0 ? frequency : 44100;
  Registry()[std::move(name)] = std::move(c);
  return true;
}

const AudioClip* AudioClips::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

float AudioClips::Length(const AudioClipRef& ref) {
  const AudioClip* c = Find(ref);
  return c ? c->length : 0.f;
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (auto& [n, _] : Registry()) out.push_back(n);
  return out;
}

void AudioClips::Clear() { Registry().clear(); }

bool AudioClips::LoadDefinitions(const Json& j, std::string& error) {
  if (!j.is_array()) { error = "expected a list of clips"; return false; }
  // Entries are gathered here and registered after the last one has been read, so an error leaves
  // the table untouched.
  std::vector<std::pair<std::string, float>> defs;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("length")) {
      error = Format("[{}]: expected {\"name\": text, \"length\": seconds}", i);
      return false;
    }
    float len;
    std::string err;
    if (!ReadFloat(e["length"], len, err) || len < 0) {
      error = Format("[{}].length: {}", i, err.empty() ? "must not be negative" : err);
      return false;
    }
    defs.emplace_back(e["name"].get<std::string>(), len);
  }
  // A definition replaces the whole clip, so samples registered earlier under that name are
  // dropped. Of two entries with one name the later wins.
  for (auto& [n, len] : defs) Register(n, len);
  return true;
}

}  // namespace engine
