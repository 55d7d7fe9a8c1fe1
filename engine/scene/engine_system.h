#pragma once
// The one instance of an engine system, added to the World the first time anything asks for it; the
// World runs it at its place in SystemOrder whenever that is. Every engine system is made this way
// (the window's on-screen controls, owned by the window, are added directly). Never freed: the World
// may call it until the process ends. T befriends InstallSystem<T> when its constructor is private.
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
