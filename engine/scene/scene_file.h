#pragma once
// Scene and template files: JSON in, objects out, every mistake reported with file, place and reason.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/math.h"
#include "engine/scene/reflection.h"

namespace engine {

class Scene;
class Transform;
struct LevelGeometry;

struct LoadError {
  std::string file, place, reason;
  std::string ToString() const { return file + ": " + place + ": " + reason; }
};

struct BuildResult {
  bool ok = false;
  std::vector<GameObject*> roots;
  std::vector<LoadError> errors;
  std::shared_ptr<const LevelGeometry> geometry;
};

class SceneFile {
 public:
  // Builds a whole scene document into the scene. On any error nothing is left behind.
  // The roots are built but not yet activated: call World::Activate on each.
  static BuildResult Build(const Json& doc, const std::string& file, Scene* scene);
  // Reads content/<path> (cached) as a template: one object, with children and components.
  static const Json* Template(const std::string& path, std::vector<LoadError>& errors);
  static void ClearTemplateCache();
};

struct InstantiateOptions {
  Transform* parent = nullptr;
  bool hasPose = false;
  Vec3 position;
  Quat rotation;
  Json overrides;  // {"Child/Component.field": value, "Component.field": value}
};

// Creates an active copy of a template file; null (with the errors logged) when it has mistakes.
GameObject* Instantiate(const TemplateRef& templ, const InstantiateOptions& options = {});
GameObject* Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation, Transform* parent = nullptr);
// Copies a live object with its children and their reflected fields. References into the
// copied hierarchy point at the copy; references elsewhere stay as they were.
GameObject* Instantiate(GameObject* original, const InstantiateOptions& options = {});
GameObject* Instantiate(GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);

// A live object hierarchy as template JSON (what Instantiate copies).
Json SaveObjectTree(GameObject* root);

}  // namespace engine
