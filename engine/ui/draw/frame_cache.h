#pragma once
// Keeps things made for drawing (text textures) while they are drawn: an entry not used for a
// number of frames goes, and past a byte budget the longest unused go first. The cache hands back
// what it drops so the owner frees it (GPU handles are not freed by a destructor here).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename V>
class FrameCache {
 public:
  FrameCache(int64_t keepFrames, size_t maxBytes) : keep_(keepFrames), maxBytes_(maxBytes) {}

  V* Find(const std::string& key, int64_t frame) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    it->second.used = frame;
    return &it->second.value;
  }
  // Replaces an entry under the same key; the old value is handed back by the next Evict.
  V& Insert(const std::string& key, V value, size_t bytes, int64_t frame) {
    if (auto it = map_.find(key); it != map_.end()) {
      replaced_.push_back(std::move(it->second.value));
      bytes_ -= it->second.bytes;
      map_.erase(it);
    }
    bytes_ += bytes;
    return map_.emplace(key, Entry{std::move(value), bytes, frame}).first->second.value;
  }
  std::vector<V> Evict(int64_t frame) {
    std::vector<V> out = std::move(replaced_);
    replaced_.clear();
    for (auto it = map_.begin(); it != map_.end();) {
      if (frame - it->second.used > keep_) it = Drop(it, out);
      else ++it;
    }
    while (bytes_ > maxBytes_ && !map_.empty()) {
      auto oldest = map_.begin();
      for (auto it = map_.begin(); it != map_.end(); ++it)
        if (it->second.used < oldest->second.used) oldest = it;
      if (oldest->second.used >= frame) break;  // everything left is on screen now
      Drop(oldest, out);
    }
    return out;
  }
  std::vector<V> Clear() {
    std::vector<V> out = std::move(replaced_);
    replaced_.clear();
    for (auto& [_, e] : map_) out.push_back(std::move(e.value));
    map_.clear();
    bytes_ = 0;
    return out;
  }
  size_t size() const { return map_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    V value;
    size_t bytes;
    int64_t used;
  };
  using Iter = typename std::unordered_map<std::string, Entry>::iterator;
  Iter Drop(Iter it, std::vector<V>& out) {
    out.push_back(std::move(it->second.value));
    bytes_ -= it->second.bytes;
    return map_.erase(it);
  }

  std::unordered_map<std::string, Entry> map_;
  std::vector<V> replaced_;
  int64_t keep_;
  size_t maxBytes_, bytes_ = 0;
};

}  // namespace engine
