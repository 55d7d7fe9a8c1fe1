#pragma once
// Tests reach through weak handles with Live(ref): an empty one fails the running test with the
// type's name instead of crashing every test of the shard.
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/scene/object.h"

namespace murk::testing {

template <typename T>
T& Live(const engine::Ref<T>& ref) {
  if (T* p = ref.Get()) return *p;
  throw std::logic_error(std::string("empty reference to ") + typeid(T).name());
}

}  // namespace murk::testing
