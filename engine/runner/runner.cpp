/*
 * Runs a script of commands against the loaded world and returns 0 when it passed, 1 when an
 * expectation failed and 2 when the input was bad. Run parses the text first, seeds the random
 * numbers, loads the starting scene, then hands the lines in order to Runner::Execute, which picks
 * a command method. Names such as Door.Transform.position go through ParseTarget, which finds the
 * component, object or global that the command then reads, sets or calls. Bad input is thrown as
 * ScriptError and ends the run; a failed expectation is recorded and the script goes on.
 */
#include "engine/runner/runner.h"

#include "engine/ui/canvas.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/json.h"
#include "engine/input/input.h"
#include "engine/input/key_names.h"
#include "engine/runner/globals.h"
#include "engine/runner/script.h"
#include "engine/runner/value_text.h"
#include "engine/scene/event_list.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// A hundred million frames: weeks of play at the usual frame time, far past any script.
constexpr int64_t kMaxFrames = 100'000'000;

// Bad input in a script: reported with the line, and the run stops with status 2.
struct ScriptError {
  std::string what;
};

// Object references typed in a script: a name (or "Parent/Child") of any loaded object.
class ScriptRefs : public ReadContext {
 public:
  // Accepts a plain name or a record with an "object" entry, which is unwrapped by calling itself.
  // Returns null with a reason in error when nothing matches.
  GameObject* ResolveObject(const Json& ref, std::string& error) override {
    if (ref.is_object() && ref.contains("object")) return ResolveObject(ref["object"], error);
    if (!ref.is_string()) { error = "expected an object name"; return nullptr; }
    GameObject* go = FindAnyObject(ref.get<std::string>());
    if (!go) error = "no object named '" + ref.get<std::string>() + "'";
    return go;
  }
  static GameObject* FindAnyObject(const std::string& path) {
    // Splits at the first slash only: "Lamp/Bulb/Glow" looks for an object named Lamp and passes
    // "Bulb/Glow" to its Transform::Find. Without a slash, substr takes the whole path as the
    // name.
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject* go) {
      // The walk goes on after a match, so this test keeps the first one. An object with the right
      // name but no such child is passed over, and a later one of the same name can still match.
      if (found || go->name != head) return;
      if (slash == std::string::npos) { found = go; return; }
      if (Transform* t = go->transform().Find(path.substr(slash + 1))) found = t->gameObject();
    });
    return found;
  }
};

// Holds what lasts from one script line to the next: the frame time, the place reached in the log
// and whether an expectation has failed.
class Runner {
 public:
  Runner(const RunnerOptions& o, ScriptHost& host, std::ostream& out) : options_(o), host_(host), out_(out), dt_(o.dt) {}

  void RunFrames(long n) {
    for (long i = 0; i < n; ++i) host_.Frame(static_cast<float>(dt_));
  }
  void RunSeconds(double s) {
    // NaN needs its own test because it compares false with everything and would slip past both
    // limits.
    if (std::isnan(s) || s < 0) throw ScriptError{"a wait can't be negative"};
    if (s > kMaxWaitSeconds) throw ScriptError{Format("a wait is at most {} seconds", static_cast<long>(kMaxWaitSeconds))};
    // Waits run in whole frames, rounded to the nearest: 0.6 seconds at a frame time of 0.25 is
    // 2.4, so 2 frames. A wait shorter than half a frame runs none.
    RunFrames(std::lround(s / dt_));
  }
  // Eleven and a half days of game time: far past any test, and the frame count stays exact.
  static constexpr double kMaxWaitSeconds = 1e6;
  void Execute(const ScriptLine& l);
  // Set by Expect and never cleared, so one failure decides the final status however the later
  // lines turn out.
  bool failed = false;

 private:
  // What ParseTarget found. One of component, object and global is set, and callers test global
  // and object before they use component. The order of the members matters, as ParseTarget fills
  // the struct by position.
  struct Target {
    Component* component = nullptr;
    GameObject* object = nullptr;  // for OBJECT.Transform.* and OBJECT.GameObject.*
    std::string pseudo;            // "Transform" or "GameObject"
    const RunnerGlobal* global = nullptr;  // Time.timeScale and the other engine-wide values
    std::string rest;  // what follows the component: "field[0].x" or "Operation"
  };
  Json PseudoField(const Target& t);
  void SetPseudoField(const Target& t, const Json& v);
  Target ParseTarget(const std::string& text);
  Json ReadPath(const Target& t, std::string& label);
  Json Evaluate(const ScriptLine& l, size_t& at, std::string& label);
  void Expect(const ScriptLine& l);
  void Print(const ScriptLine& l);
  void Set(const ScriptLine& l);
  void Call(const ScriptLine& l);
  void Pref(const ScriptLine& l);
  void Cloud(const ScriptLine& l);
  void InputCommand(const ScriptLine& l);
  // Turns a missing value into a script error. Reading l.quoted at an index is in range only once
  // the same index has passed here or the size was checked.
  const std::string& Arg(const ScriptLine& l, size_t i) {
    if (i >= l.args.size()) throw ScriptError{"'" + l.command + "' needs more values"};
    return l.args[i];
  }
  void NoMoreThan(const ScriptLine& l, size_t n) {
    if (l.args.size() > n) throw ScriptError{"too many values for '" + l.command + "'"};
  }

  // Held by reference, like the host and the stream, so the three must outlive the Runner.
  const RunnerOptions& options_;
  ScriptHost& host_;
  std::ostream& out_;
  double dt_;  // the frame time; `dt` changes it for the rest of the script
  // Index of the first captured log entry that `print log` has not shown yet.
  size_t logCursor_ = 0;
};

// "[OBJECT.]Component[#N].rest": the component is the first part naming a registered type.
Runner::Target Runner::ParseTarget(const std::string& text) {
  std::vector<std::string> parts;
  {
    std::string cur;
    int depth = 0;
    for (char c : text) {
      // Dots inside brackets do not split, so an index always stays in one piece with its field:
      // "Chest.items[2].count" gives "Chest", "items[2]" and "count".
      if (c == '[') ++depth;
      if (c == ']') --depth;
      if (c == '.' && depth == 0) { parts.push_back(cur); cur.clear(); }
      else cur += c;
    }
    parts.push_back(cur);
    // Namespaced types keep their dot: "InventoryPlus.Chest" is one part.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      // A part with # already ends a type name, so nothing may be joined after it. The # may stand
      // in the second half: "InventoryPlus" and "Chest#2" join, and the type is looked up without
      // "#2".
      if (parts[i].find('#') != std::string::npos) continue;
      std::string joined = parts[i] + "." + parts[i + 1];
      if (!TypeRegistry::Find(joined.substr(0, joined.find('#')))) continue;
      parts[i] = joined;
      // The second half now belongs to part i and must go, or it would be read again as a field
      // name.
      parts.erase(parts.begin() + static_cast<long>(i) + 1);
    }
  }
  auto typeOf = [](const std::string& p, int& index) -> const TypeInfo* {
    std::string name = p;
    // -1 tells the caller that no #N was written, which is different from #0, the first match.
    index = -1;
    if (size_t hash = p.find('#'); hash != std::string::npos) {
      name = p.substr(0, hash);
      std::string digits = p.substr(hash + 1);
      // The type is looked up before the digits are checked, so a part that names no type gives
      // null and not a complaint about its index.
      const TypeInfo* type = TypeRegistry::Find(name);
      if (!type) return nullptr;
      // At most nine digits, because 999999999 still fits an int and stoi can't overflow.
      if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        throw ScriptError{"'" + p + "': the index after # is a whole number from 0"};
      index = std::stoi(digits);
      return type;
    }
    return TypeRegistry::Find(name);
  };
  // Matches the whole text, before the parts are looked at, so a global wins over a component path
  // spelled the same.
  if (const RunnerGlobal* g = FindRunnerGlobal(text)) {
    Target t;
    t.global = g;
    return t;
  }
  // Every object has a Transform and itself: OBJECT.Transform.position, OBJECT.GameObject.active.
  // OBJECT.Transform.position.z reads one axis.
  if (parts.size() >= 3 && (parts[1] == "Transform" || parts[1] == "GameObject")) {
    GameObject* go = ScriptRefs::FindAnyObject(parts[0]);
    if (!go) throw ScriptError{"no object named '" + parts[0] + "'"};
    Target t;
    t.object = go;
    t.pseudo = parts[1];
    // Puts the remaining parts back together with their dots: "Door.Transform.position.z" leaves
    // "position.z" for ReadPath to split again.
    t.rest = parts[2];
    for (size_t k = 3; k < parts.size(); ++k) t.rest += "." + parts[k];
    return t;
  }
  // The type may be the first part (no object given) or the second (after an object's name). A
  // last part is never tried, since a field or operation must follow.
  for (size_t i = 0; i + 1 < parts.size() && i < 2; ++i) {
    int index;
    const TypeInfo* type = typeOf(parts[i], index);
    if (!type) continue;
    // An object named like a component type ("Duller") followed by a type reads as that object.
    int nextIndex;
    // For "Duller.Lamp.on", where both are types and an object is called Duller, this moves on to
    // the second part and searches that object alone.
    if (i == 0 && parts.size() >= 3 && typeOf(parts[1], nextIndex) && ScriptRefs::FindAnyObject(parts[0])) continue;
    std::string rest;
    // Joins what follows the type without a leading dot, the form that FindField and FindOp
    // lookups expect.
    for (size_t k = i + 1; k < parts.size(); ++k) rest += (k > i + 1 ? "." : "") + parts[k];
    std::vector<Component*> found;
    if (i == 1) {
      GameObject* go = ScriptRefs::FindAnyObject(parts[0]);
      if (!go) throw ScriptError{"no object named '" + parts[0] + "'"};
      for (auto& c : go->components())
        if (c->Type().IsA(*type)) found.push_back(c.get());
      if (found.empty()) throw ScriptError{"'" + parts[0] + "' has no " + type->name};
    } else {
      World::Get().ForEachObject([&](GameObject* go) {
        for (auto& c : go->components())
          if (c->Type().IsA(*type)) found.push_back(c.get());
      });
      if (found.empty()) throw ScriptError{"no " + type->name + " in the loaded scenes"};
    }
    // #N counts from 0 in the order the components were met, so with two matches #1 is the last
    // valid one and #2 is refused.
    if (index >= 0) {
      if (index >= static_cast<int>(found.size()))
        throw ScriptError{Format("{}#{}: there are only {}", type->name, index, found.size())};
      return {found[static_cast<size_t>(index)], nullptr, {}, nullptr, rest};
    }
    // Several matches without a #N are refused, since taking the first would make the script
    // depend on the order of objects.
    if (found.size() > 1)
      throw ScriptError{Format("{} {} components: name the object or write {}#N", found.size(), type->name, type->name)};
    return {found[0], nullptr, {}, nullptr, rest};
  }
  throw ScriptError{"'" + text + "' names no component (write [OBJECT.]Component.name)"};
}

// Reads a property of the object or its Transform as JSON. Vectors become arrays of three numbers,
// the shape in which Walk can pick an axis by name.
Json Runner::PseudoField(const Target& t) {
  GameObject* go = t.object;
  auto vec = [](Vec3 v) { return Json::array({v.x, v.y, v.z}); };
  const Transform& tr = go->transform();
  if (t.pseudo == "Transform") {
    if (t.rest == "position") return vec(tr.position());
    if (t.rest == "localPosition") return vec(tr.localPosition());
    if (t.rest == "rotation" || t.rest == "eulerAngles") return vec(tr.eulerAngles());
    if (t.rest == "localRotation" || t.rest == "localEulerAngles") return vec(tr.localEulerAngles());
    if (t.rest == "localScale") return vec(tr.localScale());
    if (t.rest == "forward") return vec(tr.forward());
    // An object at the top of the hierarchy gives a JSON null here, not an empty name.
    if (t.rest == "parent") return tr.parent() ? Json(tr.parent()->gameObject()->name) : Json();
    if (t.rest == "childCount") return tr.childCount();
    throw ScriptError{"Transform has no '" + t.rest + "' (position, localPosition, rotation, localRotation, localScale, forward, parent, childCount)"};
  }
  if (t.rest == "active" || t.rest == "activeSelf") return go->activeSelf();
  if (t.rest == "activeInHierarchy") return go->activeInHierarchy();
  if (t.rest == "name") return go->name;
  if (t.rest == "tag") return go->tag;
  // Gives the layer's name as text, or its number when the layer has no name, so the kind of the
  // result depends on the layer.
  if (t.rest == "layer") return Layers::LayerToName(go->layer).empty() ? Json(go->layer) : Json(Layers::LayerToName(go->layer));
  throw ScriptError{"GameObject has no '" + t.rest + "' (active, activeInHierarchy, name, tag, layer)"};
}

void Runner::SetPseudoField(const Target& t, const Json& v) {
  GameObject* go = t.object;
  Transform& tr = go->transform();
  if (t.pseudo == "Transform") {
    Vec3 x;
    std::string err;
    // The value is decoded before the property name is looked at, so a malformed vector is
    // reported first even for a property that can't be set.
    if (!Codec<Vec3>::Read(v, x, nullptr, err)) throw ScriptError{"Transform." + t.rest + ": " + err};
    // The names are compared whole, so "position.z" matches none of them: a script sets the full
    // vector, though it can read one axis.
    if (t.rest == "position") tr.SetPosition(x);
    else if (t.rest == "localPosition") tr.SetLocalPosition(x);
    else if (t.rest == "rotation" || t.rest == "eulerAngles") tr.SetEulerAngles(x);
    else if (t.rest == "localRotation" || t.rest == "localEulerAngles") tr.SetLocalEulerAngles(x);
    else if (t.rest == "localScale") tr.SetLocalScale(x);
    else throw ScriptError{"Transform." + t.rest + " can't be set (position, localPosition, rotation, localRotation, localScale)"};
    return;
  }
  if (t.rest == "active" || t.rest == "activeSelf") {
    if (!v.is_boolean()) throw ScriptError{"GameObject.active takes true or false"};
    go->SetActive(v.get<bool>());
  } else if (t.rest == "tag" && v.is_string()) {
    go->tag = v.get<std::string>();
  } else {
    throw ScriptError{"GameObject." + t.rest + " can't be set (active, tag)"};
  }
}

// Gives the place of an axis in a vector's array, or -1 for another name, which Walk then tries as
// a key of a record.
int AxisIndex(const std::string& name) {
  if (name == "x") return 0;
  if (name == "y") return 1;
  if (name == "z") return 2;
  if (name == "w") return 3;
  return -1;
}

// Walks "[2].name" or ".z" inside a value; a vector's axes go by x, y, z and w.
Json Walk(Json v, std::string rest, const std::string& label) {
  // At the top of each round rest is either empty or starts with the '[' or '.' of the next step;
  // other text is an error.
  while (!rest.empty()) {
    if (rest[0] == '[') {
      size_t close = rest.find(']');
      if (close == std::string::npos) throw ScriptError{"a '[' is not closed in " + label};
      size_t i;
      try { i = std::stoul(rest.substr(1, close - 1)); } catch (...) { throw ScriptError{"bad index in " + label}; }
      if (!v.is_array() || i >= v.size()) throw ScriptError{Format("{}: index {} is out of range", label, i)};
      // The element is copied out before v is replaced, because it lives inside v.
      v = Json(v[i]);
      rest = rest.substr(close + 1);
    } else if (rest[0] == '.') {
      // Searches from 1 to skip the leading dot: ".items[2]" gives the name "items" and leaves
      // "[2]".
      size_t next = rest.find_first_of(".[", 1);
      std::string name = rest.substr(1, next == std::string::npos ? std::string::npos : next - 1);
      int axis = AxisIndex(name);
      // Arrays carry no vector type, so two to four entries with a number first count as one. A
      // plain list of three numbers can therefore be read by x, y and z too.
      bool isVector = v.is_array() && v.size() >= 2 && v.size() <= 4 && v[0].is_number();
      if (isVector && axis >= 0) {
        if (static_cast<size_t>(axis) >= v.size()) throw ScriptError{Format("{}: the vector has no '{}'", label, name)};
        v = Json(v[static_cast<size_t>(axis)]);
      } else if (v.is_object() && v.contains(name)) {
        v = Json(v[name]);
      } else {
        throw ScriptError{label + ": no '" + name + "' here"};
      }
      rest = next == std::string::npos ? "" : rest.substr(next);
    } else {
      throw ScriptError{"can't read " + label};
    }
  }
  return v;
}

// Walks "field[2].name" inside a component's field (or a pseudo field's axis).
Json Runner::ReadPath(const Target& t, std::string& label) {
  // A global has no inner path: its value is returned whole. The label is used further down only
  // to word errors.
  if (t.global) return t.global->get();
  if (t.object) {
    // Cuts "position.z" into "position", which PseudoField knows, and ".z", which Walk applies to
    // the vector it returns.
    size_t end = t.rest.find_first_of(".[");
    if (end == std::string::npos) return PseudoField(t);
    Target base = t;
    base.rest = t.rest.substr(0, end);
    return Walk(PseudoField(base), t.rest.substr(end), label);
  }
  std::string path = t.rest;
  size_t end = path.find_first_of(".[");
  std::string field = path.substr(0, end);
  const FieldInfo* f = t.component->Type().FindField(field);
  // Whether a component is switched on is not one of its fields, but scripts check it as one.
  if (!f && path == "enabled") return t.component->enabled();
  if (!f) throw ScriptError{t.component->Type().name + " has no field '" + field + "'"};
  // write turns the component's field into JSON; its counterpart read, used by Set, goes the other
  // way. Walk then works on that copy, so reading a path can't change the component.
  Json v = f->write(static_cast<const void*>(t.component), nullptr);
  return Walk(std::move(v), end == std::string::npos ? "" : path.substr(end), label);
}

// One operand of expect: a literal, "pref KEY", "cloud VAR", "scene", "nearest TAG OBJECT", or a field path.
Json Runner::Evaluate(const ScriptLine& l, size_t& at, std::string& label) {
  // Moves at past the words the operand uses, so the caller finds the next item there: "pref
  // coins" takes two and leaves at on the comparison.
  const std::string& w = Arg(l, at);
  bool quoted = l.quoted[at];
  ++at;
  label = w;
  // Quoted words return before the keywords are tried, so a script can compare with the text
  // "scene" or "pref" itself.
  if (quoted) return w;
  if (w == "pref") {
    const std::string& key = Arg(l, at++);
    label = "pref " + key;
    return PrefValue(key);
  }
  if (w == "cloud") {
    const std::string& var = Arg(l, at++);
    label = "cloud " + var;
    if (!CloudSaveStore::Has(var)) throw ScriptError{"there is no cloud variable '" + var + "'"};
    return CloudSaveStore::Get(var);
  }
  if (w == "scene") return SceneManager::ActiveSceneName();
  if (w == "nearest") {
    // The distance from an object to the nearest active one with a tag (monsters and the player).
    const std::string& tag = Arg(l, at++);
    const std::string& name = Arg(l, at++);
    label = "nearest " + tag + " " + name;
    GameObject* from = ScriptRefs::FindAnyObject(name);
    if (!from) throw ScriptError{"no object named '" + name + "'"};
    // Negative means nothing found yet; a distance can't be negative, so the first candidate
    // always replaces it.
    float best = -1;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
      if (go != from) {
        float d = Distance(go->transform().position(), from->transform().position());
        if (best < 0 || d < best) best = d;
      }
    if (best < 0) throw ScriptError{"no active object tagged '" + tag + "' besides '" + name + "'"};
    return best;
  }
  // Literals are tried before the test for a dot, or 0.5 would be taken for a path and fail in
  // ParseTarget.
  Json literal;
  if (ParseLiteral(w, literal)) return literal;
  if (w.find('.') == std::string::npos) return w;  // a bare word is text (scene names, enum names)
  return ReadPath(ParseTarget(w), label);
}

void Runner::Expect(const ScriptLine& l) {
  // The log form has no left and right value, so it is recognised by its first two words before
  // the general comparison.
  if (l.args.size() >= 3 && l.args[0] == "log" && (l.args[1] == "contains" || l.args[1] == "lacks")) {
    NoMoreThan(l, 3);
    bool wanted = l.args[1] == "contains";
    if (Log::Contains(l.args[2]) != wanted) {
      out_ << "expect failed (line " << l.number << "): log " << (wanted ? "does not contain" : "contains") << " \""
           << l.args[2] << "\"\n";
      failed = true;
    }
    return;
  }
  // The same index runs through left operand, operator and right operand, so these must be
  // evaluated in this order. What is left after them is too much.
  size_t at = 0;
  std::string leftLabel, rightLabel;
  Json left = Evaluate(l, at, leftLabel);
  std::string op = Arg(l, at++);
  Json right = Evaluate(l, at, rightLabel);
  NoMoreThan(l, at);
  bool ok;
  // CompareValues returns false for an operator it doesn't know; the outcome of the comparison
  // itself comes back in ok.
  if (!CompareValues(left, op, right, ok)) throw ScriptError{"unknown comparison '" + op + "' (==, !=, <, <=, >, >=)"};
  if (!ok) {
    out_ << "expect failed (line " << l.number << "): " << leftLabel << " = " << ValueText(left) << " " << op << " "
         << rightLabel << " = " << ValueText(right) << "\n";
    failed = true;
  }
}

void Runner::Print(const ScriptLine& l) {
  const std::string& what = Arg(l, 0);
  if (what == "scene") { NoMoreThan(l, 1); out_ << "scene = " << SceneManager::ActiveSceneName() << "\n"; return; }
  if (what == "log") {
    NoMoreThan(l, 1);
    const auto& entries = Log::Captured();
    // The capture can become shorter than the cursor, for example after it is cleared; printing
    // then starts again from its first entry. Otherwise a second `print log` shows just the
    // entries added since the first.
    if (logCursor_ > entries.size()) logCursor_ = 0;
    for (; logCursor_ < entries.size(); ++logCursor_)
      out_ << "log = [" << LogLevelName(entries[logCursor_].level) << "] " << entries[logCursor_].text << "\n";
    return;
  }
  if (what == "pref") {
    NoMoreThan(l, 2);
    out_ << "pref " << Arg(l, 1) << " = " << ValueText(PrefValue(Arg(l, 1))) << "\n";
    return;
  }
  if (what == "cloud") {
    NoMoreThan(l, 2);
    const std::string& var = Arg(l, 1);
    if (!CloudSaveStore::Has(var)) throw ScriptError{"there is no cloud variable '" + var + "'"};
    out_ << "cloud " << var << " = " << CloudSaveStore::Get(var) << "\n";
    return;
  }
  NoMoreThan(l, 1);
  std::string label = what;
  out_ << what << " = " << ValueText(ReadPath(ParseTarget(what), label)) << "\n";
}

void Runner::Set(const ScriptLine& l) {
  NoMoreThan(l, 2);
  Target t = ParseTarget(Arg(l, 0));
  if (t.global) {
    std::string err;
    if (!t.global->set) throw ScriptError{std::string(t.global->name) + " can only be read"};
    if (!t.global->set(ScriptValue(Arg(l, 1), l.quoted[1]), err)) throw ScriptError{std::string(t.global->name) + ": " + err};
    return;
  }
  if (t.object) {
    SetPseudoField(t, ScriptValue(Arg(l, 1), l.quoted[1]));
    return;
  }
  // A field is read from JSON as a whole, so a path into it, such as "items[2]", has nothing to
  // write to and is refused.
  if (t.rest.find_first_of(".[") != std::string::npos) throw ScriptError{"set takes a whole field (Component.field)"};
  const FieldInfo* f = t.component->Type().FindField(t.rest);
  if (!f) throw ScriptError{t.component->Type().name + " has no field '" + t.rest + "'"};
  Json v = ScriptValue(Arg(l, 1), l.quoted[1]);
  // Passed to the field's reader so that a value naming an object can be looked up among the
  // loaded ones.
  ScriptRefs refs;
  std::string err;
  if (!f->read(static_cast<void*>(t.component), v, &refs, err))
    throw ScriptError{Format("{}.{}: {} (a {})", t.component->Type().name, t.rest, err, f->kind)};
}

void Runner::Call(const ScriptLine& l) {
  NoMoreThan(l, 2);
  Target t = ParseTarget(Arg(l, 0));
  if (t.object || t.global) throw ScriptError{"'" + Arg(l, 0) + "' is a value, not an operation"};
  const OpInfo* op = t.component->Type().FindOp(t.rest);
  if (!op) throw ScriptError{t.component->Type().name + " has no operation '" + t.rest + "'"};
  bool hasArg = l.args.size() == 2;
  // A script gives an operation no value or one, so an operation with two parameters is refused
  // here in either case.
  if (op->arity != (hasArg ? 1 : 0)) throw ScriptError{Format("{}.{} takes {} value(s)", t.component->Type().name, t.rest, op->arity)};
  OpArg arg;
  if (hasArg) {
    arg.value = ScriptValue(l.args[1], l.quoted[1]);
    // For an object parameter the typed text is also looked up as a name, so a misspelt object
    // stops the script before the operation runs.
    if (op->argKind == "object") {
      arg.object = ScriptRefs::FindAnyObject(l.args[1]);
      if (!arg.object) throw ScriptError{"no object named '" + l.args[1] + "'"};
    }
  }
  Json result;
  std::string err;
  // The operation may end its own object (a door that loads the next scene at once).
  const std::string typeName = t.component->Type().name;
  if (!CallOperation(t.component, t.rest, arg, hasArg, &result, err)) throw ScriptError{err};
  // Uses just the copied type name, t.rest and the result; t.component may no longer exist at this
  // point.
  if (op->returnsValue) out_ << typeName << "." << t.rest << " = " << ValueText(result) << "\n";
}

void Runner::Pref(const ScriptLine& l) {
  const std::string& sub = Arg(l, 0);
  if (sub == "delete") {
    NoMoreThan(l, 2);
    PreferenceStore::DeleteKey(Arg(l, 1));
    return;
  }
  if (sub != "set") throw ScriptError{"pref takes 'set' or 'delete'"};
  NoMoreThan(l, 4);
  const std::string& type = Arg(l, 1);
  const std::string& key = Arg(l, 2);
  const std::string& value = Arg(l, 3);
  // stoll and stof throw invalid_argument or out_of_range, both logic_error, as do the checks
  // below. ScriptError is not one, so the message about an unknown type passes through unchanged.
  try {
    size_t used = 0;
    if (type == "int") {
      long long v = std::stoll(value, &used);
      // used counts the characters the conversion took: for "12abc" it is 2 of 5, so the text is
      // refused. Parsing as long long lets 3000000000 reach the range test before the cast to int.
      if (used != value.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument("int");
      PreferenceStore::SetInt(key, static_cast<int>(v));
    } else if (type == "float") {
      float v = std::stof(value, &used);
      if (used != value.size()) throw std::invalid_argument("float");
      PreferenceStore::SetFloat(key, v);
    } else if (type == "text") {
      PreferenceStore::SetString(key, value);
    } else {
      throw ScriptError{"pref set takes int, float or text"};
    }
  } catch (const std::logic_error&) {
    throw ScriptError{"'" + value + "' is not a valid " + type};
  }
}

void Runner::Cloud(const ScriptLine& l) {
  NoMoreThan(l, 3);
  if (Arg(l, 0) != "set") throw ScriptError{"cloud takes 'set'"};
  const std::string& var = Arg(l, 1);
  if (!CloudSaveStore::Has(var)) throw ScriptError{"there is no cloud variable '" + var + "'"};
  Json v;
  if (!ParseLiteral(Arg(l, 2), v) || !v.is_number_integer()) throw ScriptError{"cloud values are whole numbers"};
  int64_t x = v.get<int64_t>();
  // Checked at 64 bits, because the cast below would cut a larger value down without a word.
  if (x < INT32_MIN || x > INT32_MAX) throw ScriptError{"cloud values are 32-bit whole numbers"};
  CloudSaveStore::Set(var, static_cast<int32_t>(x));
  // Cloud values are saved with each set, while preferences wait for the Save at the end of Run.
  CloudSaveStore::Save();
}

// Scripted input drives the same input model as the devices.
void Runner::InputCommand(const ScriptLine& l) {
  NoMoreThan(l, 2);
  const std::string& name = Arg(l, 0);
  const std::string& value = Arg(l, 1);
  // Handled first because an axis takes a number, which the words down, up and press below would
  // refuse.
  if (l.command == "axis") {
    Json v;
    if (!ParseLiteral(value, v) || !v.is_number()) throw ScriptError{"axis values are numbers"};
    Input::SetAxis(name, v.get<float>());
    return;
  }
  int state = value == "up" ? 0 : value == "down" ? 1 : value == "press" ? 2 : -1;
  if (state < 0) throw ScriptError{l.command + " takes down, up or press"};
  if (l.command == "key") {
    // Key names are checked against the known ones, so a typo stops the script; button names are
    // passed on as written.
    if (!IsKnownKey(name)) throw ScriptError{"unknown key '" + name + "'"};
    if (state == 2) Input::PressKey(name);
    else Input::SetKey(name, state == 1);
  } else {
    if (state == 2) Input::PressButton(name);
    else Input::SetButton(name, state == 1);
  }
}

void Runner::Execute(const ScriptLine& l) {
  const std::string& c = l.command;
  // A list or record typed in a script is checked here, so a broken or absurdly deep one is
  // refused with its reason instead of passing on as text.
  if (c != "load")
    for (size_t i = 0; i < l.args.size(); ++i) {
      const std::string& w = l.args[i];
      // Looks at unquoted words that open a list or record. The parsed result is dropped, since
      // the command parses the word again for itself.
      if (l.quoted[i] || w.empty() || (w[0] != '[' && w[0] != '{')) continue;
      std::string why;
      if (!ParseJson(w, "value", &why)) throw ScriptError{"'" + w.substr(0, 40) + "' is not a valid list or record: " + why};
    }
  if (c == "load") {
    if (l.rest.empty()) throw ScriptError{"load needs a scene name"};
    if (!SceneManager::LoadScene(l.rest)) {
      std::string why;
      for (auto& e : SceneManager::LastErrors()) why += "\n  " + e.ToString();
      throw ScriptError{"scene '" + l.rest + "' could not be loaded:" + why};
    }
  } else if (c == "wait") {
    NoMoreThan(l, 1);
    Json v;
    if (!ParseLiteral(Arg(l, 0), v) || !v.is_number()) throw ScriptError{"wait takes seconds"};
    RunSeconds(v.get<double>());
  } else if (c == "frames") {
    NoMoreThan(l, 1);
    Json v;
    if (!ParseLiteral(Arg(l, 0), v) || !v.is_number_integer() || v.get<int64_t>() < 0) throw ScriptError{"frames takes a whole number"};
    // Checked before the cast, as long has only 32 bits on some platforms; the limit fits in it.
    if (v.get<int64_t>() > kMaxFrames) throw ScriptError{Format("frames takes at most {}", kMaxFrames)};
    RunFrames(static_cast<long>(v.get<int64_t>()));
  } else if (c == "dt") {
    NoMoreThan(l, 1);
    Json v;
    if (!ParseLiteral(Arg(l, 0), v) || !v.is_number() || v.get<double>() <= 0 || v.get<double>() > 1)
      throw ScriptError{"dt takes a frame time of more than 0 and at most 1 second"};
    // Affects the waits and frames that follow, including those Run adds after the script from its
    // options.
    dt_ = v.get<double>();
  } else if (c == "axis" || c == "button" || c == "key") {
    InputCommand(l);
  } else if (c == "pointer") {
    // The mouse pointer, as fractions of the screen from the bottom-left (drags press Mouse0 around it).
    NoMoreThan(l, 2);
    Json x, y;
    if (!ParseLiteral(Arg(l, 0), x) || !ParseLiteral(Arg(l, 1), y) || !x.is_number() || !y.is_number())
      throw ScriptError{"pointer takes two fractions of the screen"};
    // The size is asked for at each command, so the fractions follow the current screen: 0.5 and
    // 0.5 on 1920 x 1080 give 960 and 540.
    Vec2 size = Canvas::ScreenSize();
    Input::SetPointerPosition({x.get<float>() * size.x, y.get<float>() * size.y});
  } else if (c == "call") {
    Call(l);
  } else if (c == "set") {
    Set(l);
  } else if (c == "pref") {
    Pref(l);
  } else if (c == "cloud") {
    Cloud(l);
  } else if (c == "print") {
    Print(l);
  } else if (c == "expect") {
    Expect(l);
  } else {
    std::string error;
    // Words not handled above go to the host. True means the host knew the command, with error
    // filled if it was misused; false makes it unknown, with a hint for the device words.
    if (host_.Device(l, error)) {
      if (!error.empty()) throw ScriptError{error};
      return;
    }
    bool device = c == "mouse" || c == "keyboard" || c == "pad" || c == "touch" || c == "focus" || c == "screenshot";
    throw ScriptError{"unknown command '" + c + "'" + (device ? std::string(": ") + host_.DeviceHint() : "")};
  }
}

// Steps the world and nothing else; used when the caller brings no host of its own.
class HeadlessHost : public ScriptHost {
 public:
  void Frame(float dt) override { World::Get().Frame(dt); }
};

// A null scriptText means no script and a null host means headless. The script is parsed in full
// before anything is changed, so a syntax error on the last line stops the run before the first
// command.
int Run(const std::string& scriptName, const std::string* scriptText, const RunnerOptions& o, ScriptHost* host,
        std::ostream& out, std::ostream& err) {
  if (o.dt <= 0 || o.dt > 1) { err << "--dt must be between 0 and 1 second\n"; return 2; }
  std::vector<ScriptLine> lines;
  if (scriptText) {
    std::string perr;
    if (!ParseScript(*scriptText, lines, perr)) { err << scriptName << ":" << perr << "\n"; return 2; }
  }
  // Seeded before the scene loads, so random draws made while loading repeat with the same seed
  // too.
  Random::InitState(o.seed);
  Log::ClearCapture();  // `print log` and `expect log contains` see this run only
  HeadlessHost headless;
  Runner runner(o, host ? *host : headless, out);
  // No sound is made here, but sources still time their clips: the names and lengths are enough.
  if (!host) SynthesizedClips::RegisterAll({.samples = false, .diskCache = false});
  if (!o.scene.empty() && !SceneManager::LoadScene(o.scene)) {
    err << "scene '" << o.scene << "' could not be loaded:\n";
    for (auto& e : SceneManager::LastErrors()) err << "  " << e.ToString() << "\n";
    return 2;
  }
  try {
    for (const ScriptLine& l : lines) {
      // The inner try adds the script's name and line number; the outer one catches errors from
      // the wait after the script, which belongs to no line.
      try {
        runner.Execute(l);
      } catch (const ScriptError& e) {
        err << scriptName << ":" << l.number << ": " << e.what << "\n";
        return 2;
      }
    }
    // A negative count means not asked for. If both are given the frames run first, then the
    // seconds.
    if (o.frames >= 0) runner.RunFrames(o.frames);
    if (o.seconds >= 0) runner.RunSeconds(o.seconds);
  } catch (const ScriptError& e) {
    err << e.what << "\n";
    return 2;
  }
  // Reached after failed expectations too, but not after bad input, which returns earlier without
  // quitting or saving here. Quitting comes before the save, so preferences changed by it are
  // written as well.
  SceneManager::AppQuitting();
  PreferenceStore::Save();  // as the game does when it quits
  return runner.failed ? 1 : 0;
}

}  // namespace

int RunScriptText(const std::string& scriptName, const std::string& text, const RunnerOptions& options,
                  std::ostream& out, std::ostream& err) {
  return Run(scriptName, &text, options, nullptr, out, err);
}

int RunHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
  // Without a script the run still loads the scene and plays the frames or seconds asked for.
  if (options.script.empty()) return Run("", nullptr, options, nullptr, out, err);
  // Binary mode hands the parser the bytes as they are, without the newline translation some
  // platforms do.
  std::ifstream in(options.script, std::ios::binary);
  if (!in) { err << "can't read the script '" << options.script << "'\n"; return 2; }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  return Run(options.script, &text, options, nullptr, out, err);
}

// Gives code outside this file the same name lookup that scripts use; null when nothing matches.
GameObject* FindScriptObject(const std::string& path) { return ScriptRefs::FindAnyObject(path); }

// Plays a script through the caller's host, which gets the frames and the device commands. Run
// registers no clips in this case, and an empty script path is an error, unlike in RunHeadless.
int RunScriptFile(const RunnerOptions& options, ScriptHost& host, std::ostream& out, std::ostream& err) {
  std::ifstream in(options.script, std::ios::binary);
  if (!in) { err << "can't read the script '" << options.script << "'\n"; return 2; }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  return Run(options.script, &text, options, &host, out, err);
}

}  // namespace engine
