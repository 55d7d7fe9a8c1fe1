#pragma once
// The live, enabled components of one kind, kept by their OnEnable/OnDisable so the engine's systems
// need not search the scenes every frame. Removal during a walk leaves a hole that is swept later.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class ComponentList {
 public:
  void Add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
  }
  void Remove(T* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it == items_.end()) return;
    if (walking_ > 0) *it = nullptr;
    else items_.erase(it);
  }
  void Clear() { items_.clear(); }

  // Calls fn for every entry present when the walk began and still listed; additions wait.
  template <typename F>
  void ForEach(F&& fn) {
    ++walking_;
    size_t n = items_.size();
    for (size_t i = 0; i < n; ++i)
      if (T* c = items_[i]) fn(c);
    if (--walking_ == 0) std::erase(items_, nullptr);
  }

  std::vector<T*> Snapshot() const {
    std::vector<T*> out;
    for (T* c : items_)
      if (c) out.push_back(c);
    return out;
  }
  size_t Size() const { return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](T* c) { return c; })); }

 private:
  std::vector<T*> items_;
  int walking_ = 0;
};

}  // namespace engine
