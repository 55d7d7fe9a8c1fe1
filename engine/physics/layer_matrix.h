#pragma once
// Which of the 32 layers collide with which; symmetric, everything collides by default.
#include <cstdint>

#include "engine/physics/physics_types.h"

namespace engine {

class LayerMatrix {
 public:
  static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

  bool Collide(int a, int b) const { return (rows_[a] >> b) & 1u; }
  // Layers that collide with `layer`, as a query mask.
  uint32_t Mask(int layer) const { return rows_[layer]; }
  void SetIgnore(int a, int b, bool ignore) {
    if (ignore) {
      rows_[a] &= ~(1u << b);
      rows_[b] &= ~(1u << a);
    } else {
      rows_[a] |= 1u << b;
      rows_[b] |= 1u << a;
    }
  }

 private:
  uint32_t rows_[kLayerCount] = {
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers};
};

}  // namespace engine
