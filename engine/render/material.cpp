/*
 * Keeps a material's properties in small name-value lists searched from the front, and the named
 * materials in one static map. Typed getters and setters go through FindProp and SetProp, except
 * for the two built-in colours, which are plain fields. Define puts a copy in the map and stamps
 * it with its library name; the codec later checks that stamp to write a material either as a name
 * or as its fields.
 */
#include "engine/render/material.h"

#include "engine/scene/reflection_codecs.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
// The result points into the vector, so a later append can invalidate it; null means no such
// entry.
template <typename P>
P* FindProp(std::vector<P>& props, std::string_view name) {
  for (P& p : props)
    if (p.name == name) return &p;
  return nullptr;
}
template <typename P>
const P* FindProp(const std::vector<P>& props, std::string_view name) {
  for (const P& p : props)
    if (p.name == name) return &p;
  return nullptr;
}
// Updates the entry of that name or appends one, so a setter never adds a duplicate. The member
// pointer serves MaterialTexture, whose payload is called texture, not value.
template <typename P, typename V>
void SetProp(std::vector<P>& props, std::string_view name, V value, V P::*member = &P::value) {
  P* p = FindProp(props, name);
  if (!p) {
    props.emplace_back();
    p = &props.back();
    p->name = std::string(name);
  }
  p->*member = std::move(value);
}

// Built on the first call, so start-up code elsewhere can use it. The transparent std::less<> lets
// find take a string_view without making a string.
std::map<std::string, MaterialRef, std::less<>>& Library() {
  static std::map<std::string, MaterialRef, std::less<>> lib;
  return lib;
}
}  // namespace

MaterialRef Material::Create(std::string name, std::string shaderName) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->shader = std::move(shaderName);
  return m;
}

MaterialRef Material::Instantiate() const {
  // The copy constructor carries libraryName_ over with the properties; the new object is not put
  // in the library.
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

bool Material::HasProperty(std::string_view p) const {
  // The built-in colours are fields, so they count as present even when never set.
  return p == "_Color" || p == "_EmissionColor" || FindProp(floats, p) || FindProp(colors, p) || FindProp(vectors, p) ||
         FindProp(textures, p);
}

void Material::SetFloat(std::string_view p, float v) { SetProp(floats, p, v); }

float Material::GetFloat(std::string_view p) const {
  const MaterialFloat* f = FindProp(floats, p);
  return f ? f->value : 0.f;
}

void Material::SetColor(std::string_view p, Color v) {
  // Built-in names must go to the fields, as GetColor never looks for them in the list.
  if (p == "_Color") color = v;
  else if (p == "_EmissionColor") emissionColor = v;
  else SetProp(colors, p, v);
}

Color Material::GetColor(std::string_view p) const {
  if (p == "_Color") return color;
  if (p == "_EmissionColor") return emissionColor;
  const MaterialColor* c = FindProp(colors, p);
  return c ? c->value : Color::Black();
}

void Material::SetVector(std::string_view p, Vec4 v) { SetProp(vectors, p, v); }

Vec4 Material::GetVector(std::string_view p) const {
  const MaterialVector* v = FindProp(vectors, p);
  return v ? v->value : Vec4{};
}

void Material::SetTexture(std::string_view p, TextureRef t) { SetProp(textures, p, std::move(t), &MaterialTexture::texture); }

TextureRef Material::GetTexture(std::string_view p) const {
  const MaterialTexture* e = FindProp(textures, p);
  return e ? e->texture : TextureRef{};
}

void Material::EnableKeyword(std::string_view k) {
  if (!IsKeywordEnabled(k)) keywords.emplace_back(k);
}

void Material::DisableKeyword(std::string_view k) {
  // Erases every match, since a keyword list read from data may hold repeats.
  std::erase_if(keywords, [&](const std::string& s) { return s == k; });
}

bool Material::IsKeywordEnabled(std::string_view k) const {
  return std::find(keywords.begin(), keywords.end(), k) != keywords.end();
}

MaterialRef MaterialLibrary::Define(const Material& m) {
  auto copy = std::make_shared<Material>(m);
  copy->libraryName_ = copy->name;
  // Redefining a name swaps only the map's pointer: holders of the earlier MaterialRef keep the
  // old object.
  Library()[copy->name] = copy;
  return copy;
}

MaterialRef MaterialLibrary::Find(std::string_view name) {
  if (name == "Default") return Default();
  auto& lib = Library();
  auto it = lib.find(name);
  return it == lib.end() ? nullptr : it->second;
}

MaterialRef MaterialLibrary::Default() {
  auto& lib = Library();
  // Searches the map directly, since Find would call back here without end.
  auto it = lib.find("Default");
  if (it != lib.end()) return it->second;
  Material m;
  m.name = "Default";
  return Define(m);
}

std::vector<std::string> MaterialLibrary::Names() {
  Default();
  std::vector<std::string> out;
  for (auto& [n, _] : Library()) out.push_back(n);
  return out;
}

void MaterialLibrary::Clear() { Library().clear(); }

bool MaterialLibrary::LoadDefinitions(const Json& j, std::string& error) {
  if (!j.is_array()) { error = "expected a list of materials"; return false; }
  std::vector<Material> defs(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    std::string err;
    if (!j[i].is_object()) err = "expected an object of material fields";
    else if (!ReadFields(TypeOf<Material>(), &defs[i], j[i], nullptr, err)) {}
    else if (defs[i].name.empty()) err = "a library material needs a name";
    // The index counts from zero: a bad third entry is reported as [2].
    if (!err.empty()) { error = "[" + std::to_string(i) + "]: " + err; return false; }
  }
  // Runs only after all entries have been read, so a failure leaves the library untouched. Of two
  // entries with one name, the later wins.
  for (const Material& m : defs) Define(m);
  return true;
}

bool Codec<MaterialRef>::Read(const Json& j, MaterialRef& v, ReadContext* ctx, std::string& err) {
  if (j.is_null()) { v.reset(); return true; }
  if (j.is_string()) {
    MaterialRef m = MaterialLibrary::Find(j.get<std::string>());
    if (!m) { err = "unknown material '" + j.get<std::string>() + "'"; return false; }
    v = std::move(m);
    return true;
  }
  if (j.is_object()) {
    // Read into a fresh object, so v keeps its old value on failure. A name among the fields does
    // not set libraryName_, so the material is still written as an object.
    auto m = std::make_shared<Material>();
    if (!ReadFields(TypeOf<Material>(), m.get(), j, ctx, err)) return false;
    v = std::move(m);
    return true;
  }
  err = "expected a material name or an object of material fields";
  return false;
}

Json Codec<MaterialRef>::Write(const MaterialRef& v, WriteContext* ctx) {
  if (!v) return Json();
  if (!v->libraryName().empty()) return v->libraryName();
  return WriteFields(TypeOf<Material>(), v.get(), ctx);
}

}  // namespace engine

MURK_DEFINE_TYPE(engine::MaterialFloat)
MURK_DEFINE_TYPE(engine::MaterialColor)
MURK_DEFINE_TYPE(engine::MaterialVector)
MURK_DEFINE_TYPE(engine::MaterialTexture)
MURK_DEFINE_TYPE(engine::Material)
