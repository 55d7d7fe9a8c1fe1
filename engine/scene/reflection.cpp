/*
 * Answers lookups by name over reflected types and converts between JSON and field values. Reading
 * starts in ReadFields, which finds a FieldInfo for each JSON key along the type's base chain and
 * calls its read function; the codecs here check the JSON shape and report failure as false plus
 * an error text. WriteFields goes the other way, from fields to one JSON object. The type registry
 * and the layer names are process-wide tables without locking. Layer names have to be defined
 * before masks that use them are read, because a mask stores only bits.
 */
#include "engine/scene/reflection.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

// Searches from the derived type towards the root, so a field redeclared in a derived type hides
// the base one. The result points into the type's own vector and is valid only while that vector
// is unchanged.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const OpInfo& o : t->ops)
      if (o.name == op) return &o;
  return nullptr;
}

// Compares descriptions by address, not by name, so a type must have a single TypeInfo. A type
// counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain was collected derived first, so walking it backwards puts the base fields in front.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  return out;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  // Built on first use, so types can register from static initialisers in other source files
  // whatever order those run in. The transparent std::less<> lets Find search with a string_view
  // without making a string.
  static std::map<std::string, const TypeInfo*, std::less<>> m;
  return m;
}
}  // namespace

// Keeps the address, not a copy, so the description must outlive the registry's use. A second type
// with the same name replaces the first.
void TypeRegistry::Add(const TypeInfo& type) { Types()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : Types()) out.push_back(t);
  return out;
}

// ---- enumerations ---------------------------------------------------------------------------

const std::string* EnumTable::NameOf(int value) const {
  // When several names share a value, the one declared first is returned.
  for (auto& [n, v] : entries)
    if (v == value) return &n;
  return nullptr;
}

const int* EnumTable::ValueOf(std::string_view name) const {
  for (auto& [n, v] : entries)
    if (n == name) return &v;
  return nullptr;
}

// Turns the text of an enumerator list into name and value pairs, counting as C++ does: "A, B = 5,
// C" gives A 0, B 5 and C 6.
EnumTable ParseEnumTable(const char* declaration) {
  EnumTable t;
  std::string_view rest = declaration;
  int next = 0;
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  };
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = trim(rest.substr(0, comma));
    // The last item has no comma and must empty the rest explicitly: npos + 1 wraps to 0, which
    // would return the same text and loop forever.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    // Skips the blank item a trailing comma leaves, without using up a value.
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string name(trim(item.substr(0, eq)));
    // Base 0 lets stoi follow the literal's prefix, so 0x10 reads as 16.
    if (eq != std::string_view::npos) next = std::stoi(std::string(trim(item.substr(eq + 1))), nullptr, 0);
    t.entries.emplace_back(std::move(name), next++);
  }
  return t;
}

// ---- layers ---------------------------------------------------------------------------------

namespace {
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& n = LayerNames();
  // Unnamed slots are skipped, so an empty name gives -1 instead of the first free layer.
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : std::string(); }

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) LayerNames()[layer] = std::move(name);
}

// Names that match no layer are left out silently, unlike in the LayerMask codec, where they are
// errors. With the initial names, "Default" and "Water" give 1 | 16 = 17.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

// ---- codecs ---------------------------------------------------------------------------------

bool ReadFloat(const Json& j, float& out, std::string& err) {
  if (j.is_number()) { out = j.get<float>(); return true; }
  err = "expected a number";
  return false;
}

// Accepts an array of exactly n numbers or an object with the first n of the keys x, y, z, w, so n
// may be at most 4 for objects; extra keys are ignored. On failure out may already be partly
// overwritten.
bool ReadFloats(const Json& j, float* out, int n, const char* kind, std::string& err) {
  if (j.is_array() && static_cast<int>(j.size()) == n) {
    for (int i = 0; i < n; ++i) {
      if (!j[static_cast<size_t>(i)].is_number()) { err = Format("expected a {} of {} numbers", kind, n); return false; }
      out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z", "w"};
    for (int i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end() || !it->is_number()) { err = Format("expected a {} of {} numbers", kind, n); return false; }
      out[i] = it->get<float>();
    }
    return true;
  }
  err = Format("expected a {} of {} numbers", kind, n);
  return false;
}

bool Codec<Color>::Read(const Json& j, Color& v, ReadContext*, std::string& err) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The length and digit checks come first so that stoi below only ever sees two hex digits.
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.f; };
      // "#FF8000" becomes 1, 128 / 255 (about 0.502), 0, with alpha 1 because no fourth pair is
      // given.
      v = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
      return true;
    }
    err = "expected a colour \"#RRGGBB\" or [r, g, b, a]";
    return false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starts at one so that a three-element array gets full alpha.
    float f[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) { err = "expected a colour \"#RRGGBB\" or [r, g, b, a]"; return false; }
      f[i] = j[i].get<float>();
    }
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  err = "expected a colour \"#RRGGBB\" or [r, g, b, a]";
  return false;
}

bool Codec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext*, std::string& err) {
  // Keeps the low 32 bits, so -1 selects all the layers.
  if (j.is_number_integer()) { v.value = static_cast<uint32_t>(j.get<int64_t>()); return true; }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "Everything") { v.value = 0xFFFFFFFFu; return true; }
    if (s == "Nothing") { v.value = 0; return true; }
    int l = Layers::NameToLayer(s);
    if (l >= 0) { v.value = 1u << l; return true; }
    err = "unknown layer '" + s + "'";
    return false;
  }
  if (j.is_array()) {
    // Collected aside and stored only at the end, so an unknown name leaves v untouched. An empty
    // array means no layers.
    uint32_t m = 0;
    for (auto& e : j) {
      int l = e.is_string() ? Layers::NameToLayer(e.get<std::string>()) : -1;
      if (l < 0) { err = "unknown layer " + e.dump(); return false; }
      m |= 1u << l;
    }
    v.value = m;
    return true;
  }
  err = "expected layer names, \"Everything\", \"Nothing\" or a number";
  return false;
}

Json Codec<LayerMask>::Write(const LayerMask& v, WriteContext*) {
  if (v.value == 0xFFFFFFFFu) return "Everything";
  Json a = Json::array();
  for (int i = 0; i < 32; ++i)
    if (v.Contains(i)) {
      std::string n = Layers::LayerToName(i);
      // One unnamed layer turns the whole mask into a number, since a list of names would lose
      // that bit. With the initial names, layers 0 and 3 are written as 9, which Read takes back
      // as an integer.
      if (n.empty()) return static_cast<int64_t>(v.value);
      a.push_back(n);
    }
  return a;
}

GameObject* ResolveReference(const Json& j, ReadContext* ctx, std::string& err) {
  if (!ctx) { err = "object references can't be read here"; return nullptr; }
  return ctx->ResolveObject(j, err);
}

Component* FindComponentByTypeName(GameObject* go, std::string_view typeName) {
  return go ? go->GetComponent(typeName) : nullptr;
}

// c must not be null. Without a context the object is identified by its name alone.
Json ComponentRefJson(const Component* c, WriteContext* ctx) {
  Json obj = ctx ? ctx->WriteObject(c->gameObject()) : Json(c->gameObject()->name);
  return Json{{"object", obj}, {"component", c->Type().name}};
}

// Fields missing from j keep their values. Reading stops at the first unknown key or bad value,
// and fields read before it stay changed.
bool ReadFields(const TypeInfo& type, void* self, const Json& j, ReadContext* ctx, std::string& err) {
  for (auto& [key, value] : j.items()) {
    const FieldInfo* f = type.FindField(key);
    if (!f) { err = "unknown field '" + key + "' of " + type.name; return false; }
    std::string e;
    // Prefixes the key, so an error from a nested ReadFields call grows into a path such as
    // "outer: inner: expected a number".
    if (!f->read(self, value, ctx, e)) { err = key + ": " + e; return false; }
  }
  return true;
}

Json WriteFields(const TypeInfo& type, const void* self, WriteContext* ctx) {
  Json out = Json::object();
  // Base fields come first, so where a derived type reuses a name its value overwrites the base
  // one, matching what FindField picks on reading.
  for (const FieldInfo* f : type.AllFields()) out[f->name] = f->write(self, ctx);
  return out;
}

}  // namespace engine
