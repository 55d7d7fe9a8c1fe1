#pragma once
// A material: a shader name and its properties (colours, floats, vectors, textures, keywords).
// Materials are shared objects: renderers and components hold MaterialRef, and the library keeps
// the named ones that scene files refer to. In scene data a material is a library name, or an object
// of its fields for a one-off material.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/reflection.h"

namespace engine {

MURK_ENUM(MaterialGlobalIllumination, None, RealtimeEmissive, BakedEmissive, EmissiveIsBlack)

struct MaterialFloat {
  MURK_RECORD(MaterialFloat)
  MURK_FIELD(std::string, name);
  MURK_FIELD(float, value) = 0;
};
struct MaterialColor {
  MURK_RECORD(MaterialColor)
  MURK_FIELD(std::string, name);
  MURK_FIELD(Color, value);
};
struct MaterialVector {
  MURK_RECORD(MaterialVector)
  MURK_FIELD(std::string, name);
  MURK_FIELD(Vec4, value);
};
struct MaterialTexture {
  MURK_RECORD(MaterialTexture)
  MURK_FIELD(std::string, name);
  MURK_FIELD(TextureRef, texture);
};

class Material;
using MaterialRef = std::shared_ptr<Material>;

class Material {
  MURK_RECORD(Material)
 public:
  MURK_FIELD(std::string, name);
  MURK_FIELD(std::string, shader) = "Standard";
  MURK_FIELD(Color, color);                         // "_Color"
  MURK_FIELD(Color, emissionColor) = Color::Black();  // "_EmissionColor"
  MURK_FIELD(std::vector<std::string>, keywords);   // enabled shader keywords, e.g. "_EMISSION"
  MURK_FIELD(MaterialGlobalIllumination, globalIlluminationFlags) = MaterialGlobalIllumination::EmissiveIsBlack;
  MURK_FIELD(std::vector<MaterialFloat>, floats);
  MURK_FIELD(std::vector<MaterialColor>, colors);
  MURK_FIELD(std::vector<MaterialVector>, vectors);
  MURK_FIELD(std::vector<MaterialTexture>, textures);  // "_MainTex" is the main texture

  static MaterialRef Create(std::string name, std::string shader = "Standard");
  // A copy named "<name> (Instance)" that remembers the library material it came from.
  MaterialRef Instantiate() const;
  // The library name this material is (or was copied from); empty for one-offs.
  const std::string& libraryName() const { return libraryName_; }

  bool HasProperty(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when unset
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;  // opaque black when unset
  void SetVector(std::string_view property, Vec4 value);
  Vec4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, TextureRef texture);
  TextureRef GetTexture(std::string_view property) const;
  TextureRef mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TextureRef t) { SetTexture("_MainTex", std::move(t)); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  // The emission switch: the "_EMISSION" keyword.
  bool emissionEnabled() const { return IsKeywordEnabled("_EMISSION"); }
  void SetEmission(bool on) { on ? EnableKeyword("_EMISSION") : DisableKeyword("_EMISSION"); }

 private:
  friend class MaterialLibrary;
  std::string libraryName_;
};

class MaterialLibrary {
 public:
  // Adds or replaces a named material; returns the library's shared copy.
  static MaterialRef Define(const Material& m);
  static MaterialRef Find(std::string_view name);  // null when unknown
  // Always there: "Default" (white, standard shader).
  static MaterialRef Default();
  static std::vector<std::string> Names();
  static void Clear();  // "Default" comes back
  // [{"name": "Wall", "color": [0.8, 0.7, 0.4]}, ...]; nothing is defined when any entry is bad.
  static bool LoadDefinitions(const Json& j, std::string& error);
};

// A library name, a field object for a one-off, or null.
template <> struct Codec<MaterialRef> {
  static std::string Kind() { return "material"; }
  static bool Read(const Json& j, MaterialRef& v, ReadContext* ctx, std::string& err);
  static Json Write(const MaterialRef& v, WriteContext* ctx);
};

}  // namespace engine
