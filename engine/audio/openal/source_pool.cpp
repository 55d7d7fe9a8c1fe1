#include "engine/audio/openal/source_pool.h"

#include <AL/al.h>

namespace engine {

AlId SourcePool::Take() {
  if (!free_.empty()) {
    AlId s = free_.back();
    free_.pop_back();
    return s;
  }
  if (created_ >= limit_) return 0;
  AlId s = al_.CreateSource();
  if (s == 0) {
    // The device allows fewer than we hoped: that is the limit from now on.
    limit_ = created_;
    return 0;
  }
  ++created_;
  all_.push_back(s);
  return s;
}

void SourcePool::Give(AlId source) {
  if (source == 0) return;
  al_.Stop(source);
  al_.SourceI(source, AL_BUFFER, 0);
  free_.push_back(source);
}

void SourcePool::DeleteAll() {
  for (AlId s : all_) {
    al_.Stop(s);
    al_.DeleteSource(s);
  }
  Forget();
}

void SourcePool::Forget() {
  all_.clear();
  free_.clear();
  created_ = 0;
}

}  // namespace engine
