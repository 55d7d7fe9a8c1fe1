#include "engine/window/button_feed.h"

#include "engine/input/input_source.h"

namespace engine {

void ButtonFeed::Set(std::string_view button, std::string_view source, bool down) {
  auto it = held_.find(button);
  // Names stay in the map after release, so an empty set also means not held.
  bool was = it != held_.end() && !it->second.empty();
  if (down) {
    // The key string is built only on a button's first press.
    if (it == held_.end()) it = held_.emplace(std::string(button), std::set<std::string, std::less<>>{}).first;
    it->second.emplace(source);
  } else if (it != held_.end()) {
    if (auto s = it->second.find(source); s != it->second.end()) it->second.erase(s);
  }
  bool now = it != held_.end() && !it->second.empty();
  if (now != was) InputSource::Button(button, now);
}

void ButtonFeed::ReleaseSource(std::string_view source) {
  for (auto& [button, sources] : held_) {
    auto s = sources.find(source);
    if (s == sources.end()) continue;
    sources.erase(s);
    if (sources.empty()) InputSource::Button(button, false);
  }
}

bool ButtonFeed::Held(std::string_view button) const {
  auto it = held_.find(button);
  return it != held_.end() && !it->second.empty();
}

}  // namespace engine
