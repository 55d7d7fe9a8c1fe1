#pragma once
// A loaded scene: the objects it owns and the static level geometry compiled from its file.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

struct LevelGeometry;

class Scene {
 public:
  std::string name;
  std::string path;  // the file it came from, empty for made-up scenes
  int handle = 0;
  bool isLoaded = true;

  const std::vector<GameObject*>& RootObjects() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  // The compiled grid and boxes of the scene file, or null.
  std::shared_ptr<const LevelGeometry> geometry;

 private:
  friend class World;
  friend class GameObject;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object, parents before children
  std::vector<GameObject*> roots_;                    // in sibling order
};

}  // namespace engine
