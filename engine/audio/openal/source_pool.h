#pragma once
// OpenAL sources, made as needed up to a limit and reused: making and deleting them every sound costs
// more than keeping them.
#include <vector>

#include "engine/audio/openal/al_api.h"

namespace engine {

class SourcePool {
 public:
  SourcePool(AlApi& al, int limit) : al_(al), limit_(limit) {}

  // A free source, made if fewer than the limit exist; 0 when every one is in use.
  AlId Take();
  // Back to the pool: stopped, its buffer detached, its settings left for the next voice to overwrite.
  void Give(AlId source);
  bool HasFree() const { return !free_.empty() || created_ < limit_; }
  int InUse() const { return created_ - static_cast<int>(free_.size()); }
  int Created() const { return created_; }
  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit; }

  void DeleteAll();  // every source must have been given back
  void Forget();     // the device went away with them: nothing to delete

 private:
  AlApi& al_;
  int limit_;
  int created_ = 0;
  std::vector<AlId> free_;
  std::vector<AlId> all_;
};

}  // namespace engine
