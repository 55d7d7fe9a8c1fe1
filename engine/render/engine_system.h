#pragma once
// The one instance of an engine system, added to the World the first time anything asks for it.
// Never freed: the World may call it until the process ends. T befriends InstallSystem<T>.
#include "engine/scene/world.h"

namespace engine {

template <typename T>
T& InstallSystem() {
  static T* s = [] {
    T* sys = new T();
    World::Get().AddSystem(sys);
    return sys;
  }();
  return *s;
}

}  // namespace engine
