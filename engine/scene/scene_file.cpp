/*
 * Builds game objects from JSON for scenes, templates and copies of live objects, and writes live
 * trees back in the same shape. It works in two passes: BuildObject creates objects and components
 * and queues field values as jobs, then RunFieldJobs reads them, when the objects that references
 * name exist. Scopes decide where a name is searched. Mistakes gather in one list instead of
 * ending the build at the first; if there are any, Cleanup destroys what was created. World's
 * BeginBuild and EndBuild enclose both passes.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "engine/base/log.h"
#include "engine/files/confined_files.h"
#include "engine/files/json.h"
#include "engine/scene/level_geometry.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/term_source.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Counts templates inside templates, not child levels: children pass depth on unchanged. A
// template key met at depth 16 is refused, so a file that includes itself ends in an error instead
// of exhausting the stack.
constexpr int kMaxTemplateDepth = 16;

// One for the scene file or instantiated document, and one more for each template placed in it. A
// job keeps the scope it was written in, so a name used inside a template means an object of that
// copy.
struct Scope {
  std::vector<GameObject*> roots;
  GameObject* instanceRoot = nullptr;  // set for a template copy: "$path" references start here
};

// Appends the object first and then its descendants, parents before children.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform().children()) CollectTree(c->gameObject(), out);
}

// Past this a float has no centimetres left, and physics and the triangle trees break down.
constexpr double kMaxCoordinate = 1e5;

// The range is tested on the double, before narrowing. NaN, infinity and anything beyond 100000
// either way are refused, and out is then left alone.
bool ReadNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) return false;
  out = static_cast<float>(d);
  return true;
}

// Fills r first, so v changes only when the three numbers are good. Rotations and scales come
// through here too and share the coordinate limit.
bool ReadVec3(const Json& j, Vec3& v) {
  if (!j.is_array() || j.size() != 3) return false;
  Vec3 r;
  if (!ReadNumber(j[0], r.x) || !ReadNumber(j[1], r.y) || !ReadNumber(j[2], r.z)) return false;
  v = r;
  return true;
}

// A text value of an object, or the fallback when it is absent or not text (the caller reports that).
std::string TextOr(const Json& e, const char* key, const std::string& fallback) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Call BuildObject for the roots, then RunFieldJobs, then RunSurvivorJobs if there are no errors,
// and Cleanup on failure. The error list belongs to the caller and must outlive the builder.
class Builder : public ReadContext {
 public:
  Builder(Scene* scene, std::vector<LoadError>& errors, const LevelGeometry* geometry)
      : scene_(scene), errors_(errors), geometry_(geometry) {}

  // Scopes sit behind unique_ptr so that the pointers kept in jobs stay valid while the vector
  // grows.
  Scope* NewScope() {
    scopes_.push_back(std::make_unique<Scope>());
    return scopes_.back().get();
  }

  void Error(const std::string& file, const std::string& place, const std::string& reason) {
    errors_.push_back({file, place, reason});
  }

  GameObject* BuildObject(const Json& e, Transform* parent, const std::string& file, const std::string& place,
                          Scope* scope, int depth);
  void AddOverrides(GameObject* root, const Json& overrides, const std::string& file, const std::string& place,
                    Scope* scope);
  void RunFieldJobs();
  // The overrides meant for survivors, once the scene's own objects were built without a mistake.
  void RunSurvivorJobs() {
    // Replaces the first batch instead of adding to it, since those jobs have already run.
    jobs_ = std::move(survivorJobs_);
    survivorJobs_.clear();
    RunFieldJobs();
  }
  // Goes backwards through creation order, so children go before their parents. An object that is
  // already gone gives null from its Ref and is skipped.
  void Cleanup() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
      if (GameObject* go = it->Get()) World::Get().DestroyImmediate(go);
  }

  GameObject* ResolveObject(const Json& ref, std::string& error) override;

 private:
  // One field value waiting for the second pass. It owns a copy of the JSON, which RunFieldJobs
  // may replace with translated text, and file and place keep the origin for error messages.
  struct FieldJob {
    Ref<Component> component;
    std::string field;
    Json value;
    std::string file, place;
    Scope* scope;
  };
  bool ApplyTransformKeys(GameObject* go, const Json& e, const std::string& file, const std::string& place);
  void AddComponents(GameObject* go, const Json& list, const std::string& file, const std::string& place, Scope* scope);

  Scene* scene_;
  std::vector<LoadError>& errors_;
  const LevelGeometry* geometry_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<Ref<GameObject>> created_;
  std::vector<FieldJob> jobs_;
  // Kept apart from jobs_ so that survivors are changed only after the rest went through without
  // an error.
  std::vector<FieldJob> survivorJobs_;
  // The scope of the job being read. Codecs hand ResolveObject only the reference, so this is how
  // it learns where to search; it is null until the jobs run.
  Scope* resolving_ = nullptr;
  std::map<std::string, Ref<GameObject>> standIns_;  // objects left out for a survivor, by name
};

// A root object that survives scene loads and carries the tag, or null.
GameObject* Survivor(const std::string& tag) {
  // If several roots carry the tag, the first in root order is taken.
  for (GameObject* r : World::Get().PersistentScene()->RootObjects())
    if (r->tag == tag) return r;
  return nullptr;
}

// Touches only what has a key, so for a template copy the placing entry changes what it names and
// the template's other values stay. A mistake is reported and the next key is still read, so one
// load shows them together.
bool Builder::ApplyTransformKeys(GameObject* go, const Json& e, const std::string& file, const std::string& place) {
  bool ok = true;
  Transform& t = go->transform();
  Vec3 v;
  if (e.contains("name")) {
    if (e["name"].is_string()) go->name = e["name"].get<std::string>();
    else { Error(file, place + ".name", "expected text"); ok = false; }
  }
  if (e.contains("tag")) {
    if (e["tag"].is_string()) go->tag = e["tag"].get<std::string>();
    else { Error(file, place + ".tag", "expected text"); ok = false; }
  }
  if (e.contains("layer")) {
    // A name, or a whole number; anything else becomes -1 and is reported below together with
    // unknown names. Valid layers are 0 to 31, the bits of a 32-bit mask.
    int l = e["layer"].is_string() ? Layers::NameToLayer(e["layer"].get<std::string>())
                                   : (e["layer"].is_number_integer() ? e["layer"].get<int>() : -1);
    if (l < 0 || l > 31) { Error(file, place + ".layer", "unknown layer " + e["layer"].dump()); ok = false; }
    else go->layer = l;
  }
  if (e.contains("active")) {
    if (e["active"].is_boolean()) go->SetActive(e["active"].get<bool>());
    else { Error(file, place + ".active", "expected true or false"); ok = false; }
  }
  Vec3 base;
  bool placed = false;
  // "at" and "position" add up: a marker at (4, 0, 6) with position [0, 1, 0] puts the object at
  // (4, 1, 6).
  if (e.contains("at")) {
    const Json& at = e["at"];
    if (!at.is_string() || at.get<std::string>().size() != 1) {
      Error(file, place + ".at", "expected one map character");
      ok = false;
    } else if (!geometry_ || !geometry_->Marker(at.get<std::string>()[0], base)) {
      Error(file, place + ".at", "no marker cell '" + at.get<std::string>() + "' in the level map");
      ok = false;
    } else {
      placed = true;
    }
  }
  if (e.contains("position")) {
    if (ReadVec3(e["position"], v)) { base = base + v; placed = true; }
    else { Error(file, place + ".position", Format("expected [x, y, z], each within {} of 0", kMaxCoordinate)); ok = false; }
  }
  // Without a usable "at" or "position" the position is left alone, so a template's own one
  // survives.
  if (placed) t.SetLocalPosition(base);
  if (e.contains("rotation")) {
    if (ReadVec3(e["rotation"], v)) t.SetLocalEulerAngles(v);
    else { Error(file, place + ".rotation", "expected Euler degrees [x, y, z]"); ok = false; }
  }
  float uniform = 0;
  if (e.contains("scale")) {
    // Three numbers are tried first, then a single one: 2 becomes (2, 2, 2).
    if (ReadVec3(e["scale"], v)) t.SetLocalScale(v);
    else if (ReadNumber(e["scale"], uniform)) t.SetLocalScale(Vec3::One() * uniform);
    else { Error(file, place + ".scale", "expected [x, y, z] or one number"); ok = false; }
  }
  return ok;
}

// "type" names the component in scene data, so a component's own field called type (a Light's
// kind) goes by the component's name plus "Type" there: "lightType".
std::string OwnTypeFieldKey(const TypeInfo& t) {
  std::string key = t.name;
  // Only the first letter is lowered, so PointLight gives "pointLightType". The cast to unsigned
  // char matters because tolower is undefined for negative char values.
  if (!key.empty()) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  return key + "Type";
}

void Builder::AddComponents(GameObject* go, const Json& list, const std::string& file, const std::string& place,
                            Scope* scope) {
  if (!list.is_array()) { Error(file, place, "expected a list of components"); return; }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    std::string cp = place + "[" + std::to_string(i) + "]";
    // A bad entry is reported and skipped, and the following components are still read.
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error(file, cp, "expected {\"type\": \"ComponentName\", fields...}");
      continue;
    }
    std::string type = c["type"].get<std::string>();
    cp += " (" + type + ")";
    const TypeInfo* t = TypeRegistry::Find(type);
    // A registered type without create can't be built from a file, so it gets the same message as
    // an unknown name.
    if (!t || !t->create) { Error(file, cp, "unknown component type '" + type + "'"); continue; }
    Component* comp = go->AddComponent(*t);
    if (!comp) { Error(file, cp, "could not be added"); continue; }
    for (auto& [k, v] : c.items()) {
      if (k == "type") continue;
      // Set on the component at once: it is handled apart from the reflected fields and never
      // becomes a job.
      if (k == "enabled") {
        if (v.is_boolean()) comp->SetEnabled(v.get<bool>());
        else Error(file, cp + ".enabled", "expected true or false");
        continue;
      }
      // The long key is translated only when the type really has a field called type; otherwise it
      // stays as written and RunFieldJobs looks it up like any other.
      bool ownType = k == OwnTypeFieldKey(*t) && t->FindField("type");
      // The value is not read yet, because it may refer to an object that comes later in the file.
      jobs_.push_back({Ref<Component>(comp), ownType ? "type" : k, v, file, cp + "." + k, scope});
    }
  }
}

// Returns null for an entry it can't build, but also when a survivor takes its place, and the
// latter adds no error. Callers have to look at the error list, not just the result, to tell the
// two apart.
GameObject* Builder::BuildObject(const Json& e, Transform* parent, const std::string& file, const std::string& place,
                                 Scope* scope, int depth) {
  if (!e.is_object()) { Error(file, place, "expected an object"); return nullptr; }
  static const char* plainKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "at",
                                    "components", "children", "onlyIfAbsent", "survivorTakesOverrides"};
  bool isTemplate = e.contains("template");
  // Unknown keys are reported without stopping, so the rest of the object is still checked.
  for (auto& [k, _] : e.items()) {
    bool known = std::find(std::begin(plainKeys), std::end(plainKeys), k) != std::end(plainKeys) ||
                 (isTemplate && (k == "template" || k == "overrides"));
    if (!known) Error(file, place + "." + k, isTemplate ? "unknown key" : "unknown key (\"overrides\" needs \"template\")");
  }

  if (e.contains("onlyIfAbsent")) {
    if (!e["onlyIfAbsent"].is_string()) {
      Error(file, place + ".onlyIfAbsent", "expected the tag of a surviving object");
      return nullptr;
    }
    bool takesOverrides = false;
    if (e.contains("survivorTakesOverrides")) {
      if (e["survivorTakesOverrides"].is_boolean()) takesOverrides = e["survivorTakesOverrides"].get<bool>();
      else Error(file, place + ".survivorTakesOverrides", "expected true or false");
    }
    if (GameObject* survivor = Survivor(e["onlyIfAbsent"].get<std::string>())) {
      // The survivor stands in for the object, also where the file refers to it by name.
      std::string name = TextOr(e, "name", "");
      // With no name in the entry, the template's own name is used, since that is what the object
      // would have been called.
      if (name.empty() && isTemplate && e["template"].is_string())
        if (const Json* doc = SceneFile::Template(e["template"].get<std::string>(), errors_))
          if (doc->is_object()) name = TextOr(*doc, "name", "");
      if (!name.empty()) standIns_[name] = survivor;
      // What this scene says of its own copy holds for the survivor too (a level's goal, its
      // monsters, its tips), with references into this scene.
      if (takesOverrides && isTemplate && e.contains("overrides")) {
        // AddOverrides appends to jobs_, so the two lists trade places around the call. The new
        // jobs thus land in survivorJobs_, and the ordinary queue comes back unchanged.
        std::swap(jobs_, survivorJobs_);
        AddOverrides(survivor, e["overrides"], file, place + ".overrides", scope);
        std::swap(jobs_, survivorJobs_);
      }
      // Leaves out the whole entry, with its components and children, without reporting an error.
      return nullptr;
    }
  } else if (e.contains("survivorTakesOverrides")) {
    Error(file, place + ".survivorTakesOverrides", "only an object with \"onlyIfAbsent\" has a survivor");
  }
  GameObject* go = nullptr;
  if (isTemplate) {
    if (!e["template"].is_string()) { Error(file, place + ".template", "expected a template path"); return nullptr; }
    std::string path = e["template"].get<std::string>();
    if (depth >= kMaxTemplateDepth) { Error(file, place + ".template", "templates nest too deep (a template that includes itself?)"); return nullptr; }
    const Json* doc = SceneFile::Template(path, errors_);
    if (!doc) { Error(file, place + ".template", "template '" + path + "' could not be read"); return nullptr; }
    // The template's contents resolve names in this inner scope. The entry's own components,
    // children and overrides, handled below, keep the outer one.
    Scope* inner = NewScope();
    go = BuildObject(*doc, parent, path, "(template root)", inner, depth + 1);
    if (!go) return nullptr;
    // The scope is filled in only after the copy is built. That is early enough, because
    // references are resolved when the jobs run.
    inner->roots.push_back(go);
    inner->instanceRoot = go;
  } else {
    go = World::Get().NewObject(TextOr(e, "name", "GameObject"), scene_);
    // Recorded right after creation, so Cleanup also finds it if a later step throws.
    created_.emplace_back(go);
    if (parent) go->transform().SetParent(parent, false);
  }
  // For a template copy this is the second run on the same object: the template's keys came first
  // inside the nested call, and the entry's now go over them.
  ApplyTransformKeys(go, e, file, place);
  if (e.contains("components")) AddComponents(go, e["components"], file, place + ".components", scope);
  if (e.contains("children")) {
    const Json& children = e["children"];
    if (!children.is_array()) Error(file, place + ".children", "expected a list of objects");
    else
      for (size_t i = 0; i < children.size(); ++i)
        BuildObject(children[i], &go->transform(), file, place + ".children[" + std::to_string(i) + "]", scope, depth);
  }
  // Comes last so that paths can reach the children and components just added. These jobs also
  // queue after the template's own values for the same fields, so the override is what remains.
  if (isTemplate && e.contains("overrides")) AddOverrides(go, e["overrides"], file, place + ".overrides", scope);
  return go;
}

void Builder::AddOverrides(GameObject* root, const Json& overrides, const std::string& file, const std::string& place,
                           Scope* scope) {
  if (!overrides.is_object()) { Error(file, place, "expected {\"Component.field\": value}"); return; }
  for (auto& [key, value] : overrides.items()) {
    std::string op = place + "[\"" + key + "\"]";
    // Splits from the right: "Body/Arm/Gun.damage" gives the field damage, the component Gun and
    // the path Body/Arm. Using the last dot also lets a child's name contain one, as in
    // "Arm.L/Gun.damage".
    size_t dot = key.rfind('.');
    if (dot == std::string::npos) { Error(file, op, "expected \"[Child/Path/]Component.field\""); continue; }
    std::string field = key.substr(dot + 1), head = key.substr(0, dot);
    size_t slash = head.rfind('/');
    std::string path = slash == std::string::npos ? "" : head.substr(0, slash);
    std::string type = slash == std::string::npos ? head : head.substr(slash + 1);
    // No path means the root object itself.
    Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
    if (!t) { Error(file, op, "no child '" + path + "' in the template"); continue; }
    Component* c = t->gameObject()->GetComponent(type);
    if (!c) { Error(file, op, "'" + t->gameObject()->name + "' has no component " + type); continue; }
    // Both spellings reach the field here: plain "type" is free in an override key, since the
    // component is named before the dot.
    if (field == OwnTypeFieldKey(c->Type()) && c->Type().FindField("type")) field = "type";
    jobs_.push_back({Ref<Component>(c), field, value, file, op, scope});
  }
}

// Jobs run in the order they were queued, so the last value for a field wins. A failing job is
// reported and the others still run.
void Builder::RunFieldJobs() {
  for (FieldJob& job : jobs_) {
    Component* c = job.component.Get();
    // A component that no longer exists drops its job without an error.
    if (!c) continue;
    const FieldInfo* f = c->Type().FindField(job.field);
    if (!f) { Error(job.file, job.place, "unknown field '" + job.field + "' of " + c->Type().name); continue; }
    // Must be set before the read below, because a reference codec calls back into ResolveObject.
    resolving_ = job.scope;
    std::string err;
    // {"term": "Name"}: a text shown to the player, in the current language when the scene loads.
    if (job.value.is_object() && job.value.size() == 1 && job.value.contains("term")) {
      const Json& term = job.value["term"];
      if (!term.is_string() || !TermSource::Has(term.get<std::string>())) {
        Error(job.file, job.place, "no localization term " + term.dump());
        continue;
      }
      // The text replaces the job's JSON, so the field's codec reads it like text from the file. A
      // term without a translation gives an empty string.
      job.value = TermSource::Translate(term.get<std::string>()).value_or("");
    }
    // Passes a Component pointer as void*, which is what the closures made by TypeBuilder::Field
    // convert back from. The builder itself is the read context, so references end up in
    // ResolveObject.
    if (!f->read(static_cast<void*>(c), job.value, this, err)) Error(job.file, job.place, err + " (a " + f->kind + ")");
  }
  resolving_ = nullptr;
}

// Objects are tried as "$id", then "$path", then a wrapped "object". Text is tried as a root's
// name or a path below a root, then as a name that occurs once in the scope, then as a survivor. A
// null result comes with error filled in.
GameObject* Builder::ResolveObject(const Json& ref, std::string& error) {
  Scope* scope = resolving_;
  if (ref.is_object()) {
    // Names a live object directly, so it needs no scope; TreeWriter writes this form for objects
    // outside the copied tree.
    if (ref.contains("$id") && ref["$id"].is_number_integer()) {
      auto* go = dynamic_cast<GameObject*>(Object::FindById(ref["$id"].get<int>()));
      if (!go) error = "the referenced object no longer exists";
      return go;
    }
    // An empty path is the root of the copy. The top scope of a scene file has no instance root,
    // so there "$path" ends in the error below.
    if (ref.contains("$path") && ref["$path"].is_string() && scope && scope->instanceRoot) {
      std::string p = ref["$path"].get<std::string>();
      Transform* t = p.empty() ? &scope->instanceRoot->transform() : scope->instanceRoot->transform().Find(p);
      if (!t) error = "no child '" + p + "' in the copy";
      return t ? t->gameObject() : nullptr;
    }
    // Unwraps only the object part; the Ref codec picks the component afterwards.
    if (ref.contains("object")) return ResolveObject(ref["object"], error);
    error = "expected an object name, a path \"A/B\" or {\"object\": ..., \"component\": ...}";
    return nullptr;
  }
  if (!ref.is_string() || ref.get<std::string>().empty()) {
    error = "expected an object name, a path \"A/B\" or {\"object\": ..., \"component\": ...}";
    return nullptr;
  }
  std::string name = ref.get<std::string>();
  if (!scope) { error = "references can't be resolved here"; return nullptr; }
  size_t slash = name.find('/');
  // Without a slash, find gives npos and substr returns the whole text, so head equals name.
  std::string head = name.substr(0, slash);
  for (GameObject* r : scope->roots) {
    if (r->name != head) continue;
    if (slash == std::string::npos) return r;
    // A root with the right name but no such child doesn't end the search, since another root may
    // share its name.
    if (Transform* t = r->transform().Find(name.substr(slash + 1))) return t->gameObject();
  }
  // A bare name may be any object of the file, if only one has it.
  std::vector<GameObject*> all, matches;
  // Walks the live tree, so objects inside template copies placed in this scope count as well.
  for (GameObject* r : scope->roots) CollectTree(r, all);
  for (GameObject* go : all)
    if (go->name == name) matches.push_back(go);
  // Two or more matches are an error rather than a silent choice of the first.
  if (matches.size() == 1) return matches[0];
  // Survivors are asked only when nothing in the scope matches, so objects built from the file win
  // over them.
  if (matches.empty())
    if (auto it = standIns_.find(head); it != standIns_.end())
      if (GameObject* standIn = it->second.Get()) {
        if (slash == std::string::npos) return standIn;
        if (Transform* t = standIn->transform().Find(name.substr(slash + 1))) return t->gameObject();
      }
  error = matches.empty() ? "no object named '" + name + "' in this file"
                          : "several objects are named '" + name + "': use a path \"Parent/Child\"";
  return nullptr;
}

std::map<std::string, Json, std::less<>>& TemplateCache() {
  static std::map<std::string, Json, std::less<>> cache;
  return cache;
}

// Every read checks its values; should one have been missed, the file is still refused, not
// the game ended.
LoadError Unexpected(const std::string& file, const std::exception& e) {
  return {file, "(unchecked place)", Format("unexpected kind of value: {}", e.what())};
}

void LogErrors(const std::vector<LoadError>& errors) {
  for (const LoadError& e : errors) Log::Error("{}", e.ToString());
}

}  // namespace

// Gives a pointer into the cache, valid until ClearTemplateCache. Failures are not stored, so the
// next call reads the file again.
const Json* SceneFile::Template(const std::string& path, std::vector<LoadError>& errors) {
  auto& cache = TemplateCache();
  if (auto it = cache.find(path); it != cache.end()) return &it->second;
  auto text = ContentFiles::ReadText(path);
  if (!text) { errors.push_back({path, "file", "missing or unreadable"}); return nullptr; }
  std::string err;
  auto doc = ParseJson(*text, path, &err);
  if (!doc) { errors.push_back({path, "json", err}); return nullptr; }
  // A std::map keeps its elements in place when others are added. BuildObject relies on this: it
  // still holds one template while nested ones are loaded.
  return &(cache[path] = std::move(*doc));
}

// Invalidates the pointers Template has handed out, so it must not run while a build is using one.
void SceneFile::ClearTemplateCache() { TemplateCache().clear(); }

// Either fills in ok, roots and geometry, or returns the errors with the created objects
// destroyed. The geometry is handed back in the result and not stored in the scene here.
BuildResult SceneFile::Build(const Json& doc, const std::string& file, Scene* scene) {
  BuildResult result;
  if (!doc.is_object()) {
    result.errors.push_back({file, "(top)", "expected {\"scene\": name, \"objects\": [...]}"});
    return result;
  }
  for (auto& [k, _] : doc.items())
    if (k != "scene" && k != "geometry" && k != "objects") result.errors.push_back({file, k, "unknown key"});
  // Compiled before any object is built, because "at" looks up marker cells in it.
  std::shared_ptr<LevelGeometry> geometry;
  if (doc.contains("geometry")) {
    geometry = std::make_shared<LevelGeometry>();
    std::vector<std::string> gerr;
    // An exception here becomes an error entry, and the objects are still built so that their
    // mistakes are listed too.
    try {
      CompileLevelGeometry(doc["geometry"], *geometry, gerr);
    } catch (const std::exception& e) {
      result.errors.push_back(Unexpected(file, e));
    }
    // Expects messages of the form "place: reason" and splits at the first colon: "walls: bad row"
    // gives "walls" and "bad row". The 2 skips the colon and the space.
    for (auto& g : gerr) result.errors.push_back({file, g.substr(0, g.find(':')), g.substr(g.find(':') + 2)});
  }
  World& w = World::Get();
  w.BeginBuild();
  Builder b(scene, result.errors, geometry.get());
  Scope* top = b.NewScope();
  // Caught inside the BeginBuild and EndBuild pair, so that EndBuild still runs after a
  // std::exception.
  try {
    if (doc.contains("objects")) {
      const Json& objs = doc["objects"];
      if (!objs.is_array()) result.errors.push_back({file, "objects", "expected a list of objects"});
      else
        for (size_t i = 0; i < objs.size(); ++i)
          if (GameObject* go = b.BuildObject(objs[i], nullptr, file, "objects[" + std::to_string(i) + "]", top, 0))
            top->roots.push_back(go);
    }
    b.RunFieldJobs();
    // A scene that is refused leaves the survivors as they were.
    if (result.errors.empty()) b.RunSurvivorJobs();
  } catch (const std::exception& e) {
    result.errors.push_back(Unexpected(file, e));
  }
  w.EndBuild();
  if (!result.errors.empty()) {
    b.Cleanup();
    return result;
  }
  result.ok = true;
  result.roots = top->roots;
  result.geometry = geometry;
  return result;
}

namespace {

// Runs the same two passes for a single root. The new object goes into the parent's scene, or the
// active one without a parent, and errors are logged instead of returned.
GameObject* BuildInstance(const Json& doc, const std::string& file, const InstantiateOptions& o, const char* what) {
  World& w = World::Get();
  Scene* scene = o.parent ? o.parent->gameObject()->scene() : w.ActiveScene();
  std::vector<LoadError> errors;
  w.BeginBuild();
  // Borrows the geometry of the target scene, so "at" in a template means a marker of that level.
  Builder b(scene, errors, scene && scene->geometry ? scene->geometry.get() : nullptr);
  Scope* scope = b.NewScope();
  GameObject* root = nullptr;
  try {
    root = b.BuildObject(doc, o.parent, file, "(root)", scope, 0);
    if (root) {
      scope->roots.push_back(root);
      // BuildObject sets an instance root only in the scopes it makes itself; this one needs it
      // for the "$path" references that TreeWriter writes.
      scope->instanceRoot = root;
      // After BuildObject, so the caller's pose replaces the position and rotation from the
      // document, while the scale stays.
      if (o.hasPose) root->transform().SetPositionAndRotation(o.position, o.rotation);
      // Queued behind the document's own values, so the caller's overrides win.
      if (!o.overrides.is_null()) b.AddOverrides(root, o.overrides, file, "overrides", scope);
    }
    b.RunFieldJobs();
    if (errors.empty()) b.RunSurvivorJobs();
  } catch (const std::exception& e) {
    errors.push_back(Unexpected(file, e));
  }
  w.EndBuild();
  // The root can be null with no error listed, when a survivor took its place; that counts as a
  // failure here too.
  if (!errors.empty() || !root) {
    Log::Error("Could not create {} '{}':", what, file);
    LogErrors(errors);
    b.Cleanup();
    return nullptr;
  }
  // Comes after the jobs and EndBuild, when the fields already hold their values.
  w.Activate(root);
  return root;
}

// Writes a tree in the form BuildObject reads. References within the tree become paths, so in a
// copy they point at the copy's own objects; others become instance ids and keep pointing at the
// original target.
class TreeWriter : public WriteContext {
 public:
  explicit TreeWriter(GameObject* root) : root_(root) {}
  Json WriteObject(const GameObject* go) override {
    if (!go) return Json();
    if (go->transform().IsChildOf(&root_->transform())) {
      std::string path;
      // Builds the path from the bottom up and leaves out the root's name: a hand under an arm
      // under the root gives "Arm/Hand", which Find on the root then follows.
      for (const Transform* t = &go->transform(); t != &root_->transform(); t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
      return Json{{"$path", path}};
    }
    return Json{{"$id", go->GetInstanceID()}};
  }
  Json Write(GameObject* go, bool isRoot) {
    Json e;
    e["name"] = go->name;
    e["tag"] = go->tag;
    e["layer"] = go->layer;
    e["active"] = go->activeSelf();
    const Transform& t = go->transform();
    // The root is written with its world position and rotation, since its parent is not part of
    // the output. Children stay local because their parents are written too.
    Vec3 p = isRoot ? t.position() : t.localPosition(), r = isRoot ? t.eulerAngles() : t.localEulerAngles();
    Vec3 s = t.localScale();
    e["position"] = {p.x, p.y, p.z};
    e["rotation"] = {r.x, r.y, r.z};
    e["scale"] = {s.x, s.y, s.z};
    Json comps = Json::array();
    for (auto& c : go->components()) {
      Json cj = WriteFields(c->Type(), static_cast<const void*>(static_cast<const Component*>(c.get())), this);
      // A field called type would clash with the key that names the component, so it moves to a
      // key such as "lightType" before "type" is written. AddComponents translates it back.
      if (auto own = cj.find("type"); own != cj.end()) {
        cj[OwnTypeFieldKey(c->Type())] = *own;  // the component's own kind, kept under its scene key
        cj.erase(own);
      }
      cj["type"] = c->Type().name;
      cj["enabled"] = c->enabled();
      comps.push_back(std::move(cj));
    }
    e["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* c : t.children()) children.push_back(Write(c->gameObject(), false));
    e["children"] = std::move(children);
    return e;
  }

 private:
  GameObject* root_;
};

// Sets hasPose, without which BuildInstance would ignore the position and rotation.
InstantiateOptions PlacedAt(Vec3 position, Quat rotation, Transform* parent) {
  InstantiateOptions o;
  o.parent = parent;
  o.hasPose = true;
  o.position = position;
  o.rotation = rotation;
  return o;
}

}  // namespace

Json SaveObjectTree(GameObject* root) {
  TreeWriter w(root);
  return w.Write(root, true);
}

// The cached document is only read, so further copies start from the same data. Errors from
// loading it are logged here, because BuildInstance gathers its own list.
GameObject* Instantiate(const TemplateRef& templ, const InstantiateOptions& options) {
  std::vector<LoadError> errors;
  const Json* doc = SceneFile::Template(templ.name, errors);
  if (!doc) {
    Log::Error("Could not create template '{}':", templ.name);
    LogErrors(errors);
    return nullptr;
  }
  return BuildInstance(*doc, templ.name, options, "template");
}

GameObject* Instantiate(const TemplateRef& templ, Vec3 position, Quat rotation, Transform* parent) {
  return Instantiate(templ, PlacedAt(position, rotation, parent));
}

GameObject* Instantiate(GameObject* original, const InstantiateOptions& options) {
  if (!original) {
    Log::Error("Instantiate was given no object");
    return nullptr;
  }
  // The copy goes through JSON, so it receives only what TreeWriter writes: the basic keys and the
  // reflected fields. Other members of a component start as its constructor leaves them.
  Json doc = SaveObjectTree(original);
  // Renaming the root breaks no reference within the tree, because "$path" leaves the root's name
  // out.
  doc["name"] = original->name + "(Clone)";
  return BuildInstance(doc, "copy of " + original->name, options, "a copy of");
}

GameObject* Instantiate(GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
  return Instantiate(original, PlacedAt(position, rotation, parent));
}

}  // namespace engine
