#pragma once
// Remembers which pairs of colliders touched on the last step and reports what changed.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

struct TrackedPair {
  ColliderHandle first;  // for trigger pairs, the trigger
  ColliderHandle second;
  void* firstUser = nullptr;
  int firstUserId = 0;
  void* secondUser = nullptr;
  int secondUserId = 0;
  int payload = -1;  // caller's index for extra data of this step

  uint64_t KeyFirst() const { return first.Key(); }
  uint64_t KeySecond() const { return second.Key(); }
  bool SameAs(const TrackedPair& o) const { return first == o.first && second == o.second; }
};

class PairTracker {
 public:
  // report(phase, pair) for every change and every pair still touching; `current` is this step's
  // touching set in any order, duplicates allowed. Ends pairs dropped by Forget first.
  template <typename Report>
  void Update(std::vector<TrackedPair>& current, Report&& report);

  // Drops every pair that holds h; with reportExit they end with an Exit on the next Update, naming h
  // with the user and userId it has now, and a collider that comes back before then starts over.
  void Forget(ColliderHandle h, bool reportExit, void* user = nullptr, int userId = 0);

  const std::vector<TrackedPair>& Touching() const { return touching_; }

 private:
  static void Sort(std::vector<TrackedPair>& pairs);
  static bool Less(const TrackedPair& a, const TrackedPair& b);
  std::vector<TrackedPair> touching_;  // sorted
  std::vector<TrackedPair> ended_;
};

template <typename Report>
void PairTracker::Update(std::vector<TrackedPair>& current, Report&& report) {
  Sort(current);
  for (const TrackedPair& p : ended_) report(TriggerPhase::Exit, p);
  ended_.clear();
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < current.size()) {
    if (j == current.size() || (i < touching_.size() && Less(touching_[i], current[j]))) {
      report(TriggerPhase::Exit, touching_[i++]);
    } else if (i == touching_.size() || Less(current[j], touching_[i])) {
      report(TriggerPhase::Enter, current[j++]);
    } else {
      report(TriggerPhase::Stay, current[j++]);
      ++i;
    }
  }
  touching_.swap(current);
}

}  // namespace engine
