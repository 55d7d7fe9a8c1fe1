#pragma once
// Owns objects behind generational handles, so a removed object's handle reads as empty.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <typename T, typename HandleT>
class HandlePool {
 public:
  // make(handle) builds the object that will live behind handle; nullptr gives an invalid handle.
  template <typename Make>
  HandleT Emplace(Make&& make) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = uint32_t(slots_.size());
      slots_.push_back({});
    }
    HandleT h{index, slots_[index].generation};
    slots_[index].object = make(h);
    if (!slots_[index].object) {
      free_.push_back(index);
      return {};
    }
    return h;
  }

  T* Get(HandleT h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object.get() : nullptr;
  }

  // Hands the object back so the caller can tear it down after its handle has gone stale.
  std::unique_ptr<T> Release(HandleT h) {
    if (!Get(h)) return nullptr;
    Slot& s = slots_[h.index];
    std::unique_ptr<T> out = std::move(s.object);
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(h.index);
    return out;
  }

  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (const Slot& s : slots_)
      if (s.object) fn(*s.object);
  }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
