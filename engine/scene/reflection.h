#pragma once
// Reflection: each component declares its fields and public operations once, by the game's names,
// and scene files, templates, event lists and the headless runner reach them through TypeInfo.
//
//   class Lamp : public engine::Component {
//     MURK_COMPONENT(Lamp, engine::Component)
//    public:
//     MURK_FIELD(float, intensity) = 1.0f;
//     void Toggle();  MURK_OP(Toggle)
//   };
//   MURK_REGISTER(Lamp)   // in lamp.cpp, so scene files can name it
//
// Headers only declare: the reflect functions are templates on the builder, so their bodies, the
// codecs and the JSON library are compiled only in the source file that registers the type, which
// includes engine/scene/reflection_codecs.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "engine/scene/reflection_types.h"

namespace engine {

using Json = nlohmann::json;
class Component;
class GameObject;

// Resolves and writes object references while a file is read or an object is copied.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Null with an error when the reference names nothing.
  virtual GameObject* ResolveObject(const Json& ref, std::string& error) = 0;
};
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual Json WriteObject(const GameObject* object) = 0;
};

struct FieldInfo {
  std::string name;
  std::string kind;
  // self: the Component* for component types, the record itself for records.
  std::function<bool(void* self, const Json& value, ReadContext* ctx, std::string& error)> read;
  std::function<Json(const void* self, WriteContext* ctx)> write;
  // Reads the value into a scratch copy: whether it fits this field, without touching any object.
  std::function<bool(const Json& value, ReadContext* ctx, std::string& error)> check;
};

struct OpArg;  // op_arg.h

struct OpInfo {
  std::string name;
  int arity = 0;
  std::string argKind;
  bool returnsValue = false;
  std::function<Json(Component* self, const OpArg& arg, std::string& error)> invoke;
  // Whether a value fits the argument (object arguments are resolved by the caller instead).
  std::function<bool(const Json& value, std::string& error)> checkArg;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  bool isComponent = false;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types and records
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;

  const FieldInfo* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op) const;
  bool IsA(const TypeInfo& other) const;
  // Fields of the whole chain, base first.
  std::vector<const FieldInfo*> AllFields() const;
};

// Component types by name, for scene files and the runner.
class TypeRegistry {
 public:
  static void Add(const TypeInfo& type);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

template <int N> struct Slot {};
inline constexpr int kMaxReflectSlots = 192;

template <typename V, typename Enable = void> struct Codec;  // see reflection_codecs.h
bool ReadFloat(const Json& j, float& out, std::string& err);

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  template <typename V> void Field(const char* name, V T::*member);
  template <typename R, typename... A> void Op(const char* name, R (T::*fn)(A...));
  template <typename R, typename... A> void Op(const char* name, R (T::*fn)(A...) const);

 private:
  template <typename R, typename... A, typename F> void AddOp(const char* name, F call);
  TypeInfo& info_;
};

// Each reflected type's description is built by the one source file that defines it (MURK_REGISTER or
// MURK_DEFINE_TYPE); every other file only calls it.
template <typename T>
const TypeInfo& TypeOf() {
  return T::StaticType();
}

}  // namespace engine

#define MURK_REFLECT_COMMON_(T, NAME)                                                \
 public:                                                                             \
  using Self = T;                                                                    \
  static constexpr const char* kTypeName = NAME;                                     \
  static constexpr int kReflectBase_ = __COUNTER__;                                  \
  static const ::engine::TypeInfo& StaticType();                                     \
  template <typename B, int N>                                                       \
  static void ReflectAt(B&, ::engine::Slot<N>) {}

// A component type; Base is the component it derives from (engine::Component at the root).
#define MURK_COMPONENT_NAMED(T, Base, NAME)                                          \
  MURK_REFLECT_COMMON_(T, NAME)                                                      \
  using Super = Base;                                                                \
  const ::engine::TypeInfo& Type() const override { return StaticType(); }
#define MURK_COMPONENT(T, Base) MURK_COMPONENT_NAMED(T, Base, #T)

// A plain record whose fields are reflected (nested in scene data as a JSON object).
#define MURK_RECORD(T) MURK_REFLECT_COMMON_(T, #T) static constexpr bool kIsRecord = true;

#define MURK_SLOT_() ::engine::Slot<__COUNTER__ - kReflectBase_ - 1>

// Declares and reflects a field: MURK_FIELD(float, m_speed) = 3.0f;
#define MURK_FIELD(type, fieldName)                                                  \
  template <typename B>                                                              \
  static void ReflectAt(B& b, MURK_SLOT_()) {                                        \
    b.Field(#fieldName, &Self::fieldName);                                           \
  }                                                                                  \
  type fieldName

// Reflects a public operation declared just before: void ShowTip(); MURK_OP(ShowTip)
#define MURK_OP(opName)                                                              \
  template <typename B>                                                              \
  static void ReflectAt(B& b, MURK_SLOT_()) {                                        \
    b.Op(#opName, &Self::opName);                                                    \
  }
// For an overloaded operation: MURK_OP_SIG(Damage, void (Self::*)(float))
#define MURK_OP_SIG(opName, signature)                                               \
  template <typename B>                                                              \
  static void ReflectAt(B& b, MURK_SLOT_()) {                                        \
    b.Op(#opName, static_cast<signature>(&Self::opName));                            \
  }

// MURK_REGISTER(T), in one .cpp per component so that scene files can name the type, and
// MURK_DEFINE_TYPE(T) for records and abstract bases, come with engine/scene/reflection_codecs.h.
// Without it they stop the build with this reminder.
#define MURK_REGISTER(T) static_assert(sizeof(T) == 0, "MURK_REGISTER needs #include \"engine/scene/reflection_codecs.h\"");
#define MURK_DEFINE_TYPE(T) static_assert(sizeof(T) == 0, "MURK_DEFINE_TYPE needs #include \"engine/scene/reflection_codecs.h\"");
