#pragma once
// Named buttons that several devices drive at once: Tab and I both open the inventory, a pad's A
// and the E key both interact. A button is held while any of its sources holds it, and the input
// model hears only the changes, so letting go of one source never drops a button another holds.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class ButtonFeed {
 public:
  void Set(std::string_view button, std::string_view source, bool down);
  // Lets go of everything a source holds (a pad pulled out, a finger canceled).
  void ReleaseSource(std::string_view source);
  // Forgets every hold without telling the model (after InputSource::FocusLost released them).
  void Forget() { held_.clear(); }
  bool Held(std::string_view button) const;

 private:
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> held_;
};

}  // namespace engine
