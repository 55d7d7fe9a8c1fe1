/*
 * Keeps the pair lists that Update merges: Sort orders a step's pairs and drops repeats, while
 * Forget takes a collider's pairs out of touching_ and, if asked, queues them in ended_.
 */
#include "engine/physics/pair_tracker.h"

#include <algorithm>

namespace engine {

bool PairTracker::Less(const TrackedPair& a, const TrackedPair& b) {
  if (a.KeyFirst() != b.KeyFirst()) return a.KeyFirst() < b.KeyFirst();
  return a.KeySecond() < b.KeySecond();
}

void PairTracker::Sort(std::vector<TrackedPair>& pairs) {
  std::sort(pairs.begin(), pairs.end(), Less);
  // unique drops only neighbouring repeats, so the sort must come first.
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const TrackedPair& a, const TrackedPair& b) { return a.SameAs(b); }),
              pairs.end());
}

void PairTracker::Forget(ColliderHandle h, bool reportExit, void* user, int userId) {
  auto holds = [h](const TrackedPair& p) { return p.first == h || p.second == h; };
  if (reportExit) {
    for (TrackedPair p : touching_) {
      if (!holds(p)) continue;
      if (p.first == h) { p.firstUser = user; p.firstUserId = userId; }
      if (p.second == h) { p.secondUser = user; p.secondUserId = userId; }
      ended_.push_back(p);
    }
  }
  // remove_if keeps the remaining order, which Update's merge relies on.
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(), holds), touching_.end());
}

}  // namespace engine
