#pragma once
// The one argument of an operation called by name; object arguments come resolved.
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

struct OpArg {
  nlohmann::json value;
  GameObject* object = nullptr;
};

}  // namespace engine
