#pragma once
// The small types that reflected fields are made of and that headers name: enumerations with their
// names, layers and layer masks, asset names. Their codecs live in reflection_codecs.h.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// ---- enumerations -------------------------------------------------------------------------
struct EnumTable {
  std::vector<std::pair<std::string, int>> entries;
  const std::string* NameOf(int value) const;
  const int* ValueOf(std::string_view name) const;
};
EnumTable ParseEnumTable(const char* declaration);  // "A, B = 4, C"

// MURK_ENUM(Difficulty, Easy, Medium, Hard) at namespace scope; MURK_NESTED_ENUM inside a class.
#define MURK_ENUM(Name, ...)                                                         \
  enum class Name { __VA_ARGS__ };                                                   \
  inline const ::engine::EnumTable& MurkEnumTable(Name) {                            \
    static const ::engine::EnumTable t = ::engine::ParseEnumTable(#__VA_ARGS__);     \
    return t;                                                                        \
  }
#define MURK_NESTED_ENUM(Name, ...)                                                  \
  enum class Name { __VA_ARGS__ };                                                   \
  friend const ::engine::EnumTable& MurkEnumTable(Name) {                            \
    static const ::engine::EnumTable t = ::engine::ParseEnumTable(#__VA_ARGS__);     \
    return t;                                                                        \
  }

template <typename E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) { MurkEnumTable(e); };

template <ReflectedEnum E>
std::string EnumName(E e) {
  const std::string* n = MurkEnumTable(E{}).NameOf(static_cast<int>(e));
  return n ? *n : std::to_string(static_cast<int>(e));
}

// ---- layers -------------------------------------------------------------------------------
class Layers {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static void Define(int layer, std::string name);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

// A named asset (sound clip, sprite, material, template file). Subsystems look the name up.
template <typename Tag>
struct AssetName {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const AssetName&) const = default;
};
struct TemplateTag {};
using TemplateRef = AssetName<TemplateTag>;  // path of a template file under content/

}  // namespace engine
