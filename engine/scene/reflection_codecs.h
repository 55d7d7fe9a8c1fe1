/*
 * Turns typed C++ values into JSON and back, and builds the runtime description of a type from its
 * member pointers. The compiler picks one Codec per field type; Kind names it in messages, Read
 * parses and Write emits. TypeBuilder wraps those static functions in closures stored in TypeInfo,
 * so code that holds only an untyped pointer can set a field or call an operation. Lists, records
 * and references pass the read or write context down, so nested references resolve too. A
 * description is built on the first StaticType call, and registration hands it to TypeRegistry
 * during static initialisation.
 */
#pragma once
// How each kind of field reads from and writes to JSON, and how a type's description is built from
// its reflect functions. Included by the source files that register types (MURK_REGISTER) or read
// and write fields themselves; headers include reflection.h only.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/math.h"
#include "engine/scene/clamped.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/op_arg.h"
#include "engine/scene/reflection.h"
#include "engine/scene/coroutine.h"

namespace engine {

// The codecs below pass an array of exactly n floats and assign their value only after this
// returns true, so a failed read leaves the field as it was.
bool ReadFloats(const Json& j, float* out, int n, const char* kind, std::string& err);

// Matches a type that has a member kIsRecord. Only its presence counts, not its value, so a false
// one matches too.
template <typename V>
concept Record = requires { V::kIsRecord; };

// ---- scalar codecs ------------------------------------------------------------------------
template <> struct Codec<bool> {
  static std::string Kind() { return "bool"; }
  static bool Read(const Json& j, bool& v, ReadContext*, std::string& err) {
    if (j.is_boolean()) { v = j.get<bool>(); return true; }
    // 0 and 1 are taken as well; 2 is refused, and so is 1.0, because JSON keeps it as a
    // floating-point number.
    if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) { v = j.get<int64_t>() == 1; return true; }
    err = "expected true or false";
    return false;
  }
  static Json Write(const bool& v, WriteContext*) { return v; }
};

// bool is left out because C++ counts it as integral, and it has its own codec above.
template <typename I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  // Only the size decides the label, so an 8-bit field is also called int.
  static std::string Kind() { return sizeof(I) == 8 ? "int64" : "int"; }
  static bool Read(const Json& j, I& v, ReadContext*, std::string& err) {
    if (j.is_number_integer()) {
      // Large unsigned values are compared before the conversion to int64_t, which would turn one
      // above 9223372036854775807 negative. For a 32-bit int, 3000000000 already stops here.
      if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
        err = "whole number out of range"; return false;
      }
      int64_t x = j.get<int64_t>();
      // Catches negatives: -1 fails for an unsigned field, whose minimum is 0, and -129 for an
      // 8-bit signed one. The upper test is needed only below 8 bytes, since x can't exceed the
      // int64_t maximum.
      if (x < static_cast<int64_t>(std::numeric_limits<I>::min()) || (sizeof(I) < 8 && x > static_cast<int64_t>(std::numeric_limits<I>::max()))) {
        err = "whole number out of range"; return false;
      }
      v = static_cast<I>(x);
      return true;
    }
    if (j.is_number_float()) {
      double d = j.get<double>();
      // A whole number written as 3.0 is accepted, while 3.5 falls through to the error. 9e15 lies
      // just below 2^53 (about 9.007e15), up to which a double holds each whole number exactly.
      if (d == std::floor(d) && std::abs(d) < 9e15) { v = static_cast<I>(d); return true; }
    }
    err = "expected a whole number";
    return false;
  }
  static Json Write(const I& v, WriteContext*) { return v; }
};

template <typename F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string Kind() { return "float"; }
  static bool Read(const Json& j, F& v, ReadContext*, std::string& err) {
    float f;
    if (!ReadFloat(j, f, err)) return false;
    // ReadFloat decides whether the value is acceptable. A JSON number is then fetched again as a
    // double, so a double field keeps digits that f has lost; f serves when ReadFloat accepted
    // something other than a number.
    v = static_cast<F>(j.is_number() ? j.get<double>() : f);
    return true;
  }
  static Json Write(const F& v, WriteContext*) { return v; }
};

template <> struct Codec<std::string> {
  static std::string Kind() { return "text"; }
  static bool Read(const Json& j, std::string& v, ReadContext*, std::string& err) {
    if (j.is_string()) { v = j.get<std::string>(); return true; }
    err = "expected text";
    return false;
  }
  static Json Write(const std::string& v, WriteContext*) { return v; }
};

template <ReflectedEnum E> struct Codec<E> {
  static std::string Kind() { return "enumeration"; }
  static bool Read(const Json& j, E& v, ReadContext*, std::string& err) {
    // E{} only selects the right MurkEnumTable overload through argument-dependent lookup; the
    // value itself is ignored.
    const EnumTable& t = MurkEnumTable(E{});
    if (j.is_string()) {
      if (const int* x = t.ValueOf(j.get<std::string>())) { v = static_cast<E>(*x); return true; }
    } else if (j.is_number_integer()) {
      int x = j.get<int>();
      // A number passes only if some entry has that value: with entries 0, 1 and 2, a 7 ends in
      // the error below.
      if (t.NameOf(x)) { v = static_cast<E>(x); return true; }
    }
    err = "expected one of:";
    for (auto& [n, x] : t.entries) err += " " + n;
    return false;
  }
  static Json Write(const E& v, WriteContext*) { return EnumName(v); }
};

// The trailing arguments build T from the local array f, so they may use f[0] up to f[N-1]. Write
// is only declared here, because the vectors differ in their members; the definitions follow the
// three uses.
#define MURK_VECTOR_CODEC_(T, N, KIND, ...)                                          \
  template <> struct Codec<T> {                                                      \
    static std::string Kind() { return KIND; }                                       \
    static bool Read(const Json& j, T& v, ReadContext*, std::string& err) {          \
      float f[N];                                                                    \
      if (!ReadFloats(j, f, N, KIND, err)) return false;                             \
      v = T{__VA_ARGS__};                                                            \
      return true;                                                                   \
    }                                                                                \
    static Json Write(const T& v, WriteContext*);                                    \
  };
MURK_VECTOR_CODEC_(Vec2, 2, "2-vector", f[0], f[1])
MURK_VECTOR_CODEC_(Vec3, 3, "3-vector", f[0], f[1], f[2])
MURK_VECTOR_CODEC_(Vec4, 4, "4-vector", f[0], f[1], f[2], f[3])
#undef MURK_VECTOR_CODEC_
inline Json Codec<Vec2>::Write(const Vec2& v, WriteContext*) { return Json::array({v.x, v.y}); }
// Members of a full specialisation are ordinary functions, so without inline each source file that
// includes this header would define them again and linking would fail.
inline Json Codec<Vec3>::Write(const Vec3& v, WriteContext*) { return Json::array({v.x, v.y, v.z}); }
inline Json Codec<Vec4>::Write(const Vec4& v, WriteContext*) { return Json::array({v.x, v.y, v.z, v.w}); }

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <> struct Codec<Color> {
  static std::string Kind() { return "colour"; }
  static bool Read(const Json& j, Color& v, ReadContext*, std::string& err);
  static Json Write(const Color& v, WriteContext*) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Rotations are written as Euler angles in degrees.
template <> struct Codec<Quat> {
  static std::string Kind() { return "rotation (Euler degrees)"; }
  static bool Read(const Json& j, Quat& v, ReadContext*, std::string& err) {
    float f[3];
    if (!ReadFloats(j, f, 3, "rotation (Euler degrees)", err)) return false;
    v = Quat::Euler(f[0], f[1], f[2]);
    return true;
  }
  // The angles are worked out from the quaternion, so they may differ from the ones read while
  // meaning the same rotation.
  static Json Write(const Quat& v, WriteContext*) { Vec3 e = v.EulerAngles(); return Json::array({e.x, e.y, e.z}); }
};

template <class Range> struct Codec<Clamped<Range>> {
  static std::string Kind() { return "float"; }
  static bool Read(const Json& j, Clamped<Range>& v, ReadContext*, std::string& err) {
    float f;
    if (!ReadFloat(j, f, err)) return false;
    // There is no range check in this codec: the plain float is assigned, and any limit is applied
    // by Clamped itself.
    v = f;
    return true;
  }
  static Json Write(const Clamped<Range>& v, WriteContext*) { return v.value(); }
};

// Layer masks: a list of layer names, "Everything", "Nothing", or the number.
template <> struct Codec<LayerMask> {
  static std::string Kind() { return "layer mask"; }
  static bool Read(const Json& j, LayerMask& v, ReadContext*, std::string& err);
  static Json Write(const LayerMask& v, WriteContext*);
};

// Null and the empty name are one value here: reading null clears the name, and an empty name is
// written as null.
template <typename Tag> struct Codec<AssetName<Tag>> {
  static std::string Kind() { return "asset name"; }
  static bool Read(const Json& j, AssetName<Tag>& v, ReadContext*, std::string& err) {
    if (j.is_null()) { v.name.clear(); return true; }
    if (j.is_string()) { v.name = j.get<std::string>(); return true; }
    err = "expected an asset name";
    return false;
  }
  static Json Write(const AssetName<Tag>& v, WriteContext*) { return v.name.empty() ? Json() : Json(v.name); }
};

// ---- references ---------------------------------------------------------------------------
// An object reference is the object's name (or path "A/B" from a root) in the same file,
// or {"object": "A/B", "component": "Type"}; null for none.
GameObject* ResolveReference(const Json& j, ReadContext* ctx, std::string& err);
Component* FindComponentByTypeName(GameObject* go, std::string_view typeName);
Json ComponentRefJson(const Component* c, WriteContext* ctx);

template <typename T> struct Codec<Ref<T>> {
  static std::string Kind() { return std::is_same_v<T, GameObject> ? "object reference" : "component reference"; }
  static bool Read(const Json& j, Ref<T>& v, ReadContext* ctx, std::string& err) {
    // Null must be handled before resolving, because a null result from ResolveReference means
    // failure below.
    if (j.is_null()) { v.Reset(); return true; }
    GameObject* go = ResolveReference(j, ctx, err);
    if (!go) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      v = Ref<T>(go);
    } else {
      T* c = nullptr;
      // A component named in the JSON is found by type name and then cast, so a name that exists
      // but is not a T gives null and the same error as a missing one. Without a name,
      // GetComponent<T> chooses.
      if (j.is_object() && j.contains("component") && j["component"].is_string())
        c = dynamic_cast<T*>(FindComponentByTypeName(go, j["component"].template get<std::string>()));
      else
        c = go->template GetComponent<T>();
      if (!c) { err = "the referenced object has no component of the expected type"; return false; }
      v = Ref<T>(c);
    }
    return true;
  }
  static Json Write(const Ref<T>& v, WriteContext* ctx) {
    T* p = v.Get();
    if (!p) return Json();
    // With a context, the context picks the form of the reference; without one, only the object's
    // name is written.
    if constexpr (std::is_same_v<T, GameObject>) return ctx ? ctx->WriteObject(p) : Json(p->name);
    else return ComponentRefJson(p, ctx);
  }
};

// ---- containers and records ---------------------------------------------------------------
template <typename V> struct Codec<std::vector<V>> {
  static std::string Kind() { return "list of " + Codec<V>::Kind(); }
  static bool Read(const Json& j, std::vector<V>& v, ReadContext* ctx, std::string& err) {
    if (!j.is_array()) { err = "expected a list"; return false; }
    // Elements go into a fresh list, so a failure halfway leaves v untouched. V has to be default
    // constructible.
    std::vector<V> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Each nesting level puts its index in front, so an error in a list of lists reads "[2]:
      // [0]: expected text".
      if (!Codec<V>::Read(j[i], out[i], ctx, err)) { err = "[" + std::to_string(i) + "]: " + err; return false; }
    }
    v = std::move(out);
    return true;
  }
  static Json Write(const std::vector<V>& v, WriteContext* ctx) {
    Json a = Json::array();
    for (const V& x : v) a.push_back(Codec<V>::Write(x, ctx));
    return a;
  }
};

// Reads fields of a reflected type from a JSON object; unknown names are errors.
bool ReadFields(const TypeInfo& type, void* self, const Json& j, ReadContext* ctx, std::string& err);
Json WriteFields(const TypeInfo& type, const void* self, WriteContext* ctx);

template <Record R> struct Codec<R> {
  static std::string Kind() { return std::string("record ") + R::kTypeName; }
  static bool Read(const Json& j, R& v, ReadContext* ctx, std::string& err) {
    if (!j.is_object()) { err = "expected an object of fields"; return false; }
    // ReadFields works on v itself, not on a copy as the list codec does.
    return ReadFields(TypeOf<R>(), &v, j, ctx, err);
  }
  static Json Write(const R& v, WriteContext* ctx) { return WriteFields(TypeOf<R>(), &v, ctx); }
};

// ---- TypeBuilder --------------------------------------------------------------------------
template <typename T>
template <typename V>
void TypeBuilder<T>::Field(const char* name, V T::*member) {
  FieldInfo f;
  f.name = name;
  f.kind = Codec<V>::Kind();
  // The closure captures just the member pointer; the codec is fixed by V at compile time.
  f.read = [member](void* self, const Json& j, ReadContext* ctx, std::string& err) {
    T* obj;
    // For a component, self must be a Component pointer that was turned into void*. Going back
    // through Component lets static_cast adjust the address if T has several bases; a direct cast
    // from void* to T* would skip that. For other types self is the address of the T.
    if constexpr (std::is_base_of_v<Component, T>) obj = static_cast<T*>(static_cast<Component*>(self));
    else obj = static_cast<T*>(self);
    return Codec<V>::Read(j, obj->*member, ctx, err);
  };
  f.write = [member](const void* self, WriteContext* ctx) {
    const T* obj;
    // The same pointer rule as for read: a component must arrive as a const Component* turned into
    // void*.
    if constexpr (std::is_base_of_v<Component, T>) obj = static_cast<const T*>(static_cast<const Component*>(self));
    else obj = static_cast<const T*>(self);
    return Codec<V>::Write(obj->*member, ctx);
  };
  // Tests a value without an object, by reading it into a temporary that is thrown away.
  f.check = [](const Json& j, ReadContext* ctx, std::string& err) {
    V scratch{};
    return Codec<V>::Read(j, scratch, ctx, err);
  };
  info_.fields.push_back(std::move(f));
}

namespace detail {
// An object argument travels as a pointer in arg.object, other kinds as JSON in arg.value. The
// codec gets no read context, so one that needs it must cope with null.
template <typename A> bool ReadArg(const OpArg& arg, A& out, std::string& err) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, GameObject*>) {
    out = arg.object;
    if (!out) { err = "expected an object"; return false; }
    return true;
  } else {
    return Codec<D>::Read(arg.value, out, nullptr, err);
  }
}
template <typename A> std::string ArgKind() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, GameObject*>) return "object";
  else return Codec<D>::Kind();
}
// An object result becomes its name, or null for none; other results go through their codec
// without a write context.
template <typename R> Json WrapResult(R&& r) {
  using D = std::decay_t<R>;
  if constexpr (std::is_same_v<D, GameObject*>) return r ? Json(r->name) : Json();
  else return Codec<D>::Write(r, nullptr);
}
}  // namespace detail

template <typename T>
template <typename R, typename... A, typename F>
void TypeBuilder<T>::AddOp(const char* name, F call) {
  static_assert(sizeof...(A) <= 1, "operations called by name take at most one argument");
  OpInfo op;
  op.name = name;
  op.arity = static_cast<int>(sizeof...(A));
  if constexpr (sizeof...(A) == 1) {
    // The pack holds exactly one type here, so the fold over the comma is a single call.
    op.argKind = (detail::ArgKind<A>(), ...);
    op.checkArg = [](const Json& j, std::string& err) {
      using D = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      // An object argument passes without a look at the JSON, because ReadArg takes it from
      // arg.object when the operation is called.
      if constexpr (std::is_same_v<D, GameObject*>) {
        return true;
      } else {
        D scratch{};
        return Codec<D>::Read(j, scratch, nullptr, err);
      }
    };
  }
  // A Task counts as no value: invoke starts the sequence and returns null, as it does for void.
  op.returnsValue = !std::is_void_v<R> && !std::is_same_v<R, Task>;
  std::string opName = name;
  // opName is a copied string because this closure outlives AddOp, and the characters behind name
  // might not.
  op.invoke = [call, opName](Component* self, const OpArg& arg, std::string& err) -> Json {
    // Nothing is checked here: self must really be a T, or the behaviour is undefined.
    T* obj = static_cast<T*>(self);
    auto run = [&](auto&&... args) -> Json {
      if constexpr (std::is_same_v<R, Task>) {
        // A timed sequence called by name starts on its owner, named after the operation.
        obj->StartCoroutine(call(obj, std::forward<decltype(args)>(args)...), opName);
        return Json();
      } else if constexpr (std::is_void_v<R>) {
        call(obj, std::forward<decltype(args)>(args)...);
        return Json();
      } else {
        return detail::WrapResult(call(obj, std::forward<decltype(args)>(args)...));
      }
    };
    if constexpr (sizeof...(A) == 0) {
      return run();
    } else {
      // The argument is held by value even when the operation takes a reference, and it lives
      // until invoke returns.
      std::tuple<std::decay_t<A>...> values{};
      // A refused argument gives null with err filled in. A void operation returns the same null
      // on success, so a caller has to look at err to tell them apart.
      if (!detail::ReadArg(arg, std::get<0>(values), err)) return Json();
      return run(std::get<0>(values));
    }
  };
  info_.ops.push_back(std::move(op));
}

template <typename T>
template <typename R, typename... A>
void TypeBuilder<T>::Op(const char* name, R (T::*fn)(A...)) {
  // R and A are spelled out because AddOp can't deduce them from a lambda with auto parameters.
  AddOp<R, A...>(name, [fn](T* o, auto&&... a) -> R { return (o->*fn)(std::forward<decltype(a)>(a)...); });
}

template <typename T>
template <typename R, typename... A>
void TypeBuilder<T>::Op(const char* name, R (T::*fn)(A...) const) {
  AddOp<R, A...>(name, [fn](T* o, auto&&... a) -> R { return (o->*fn)(std::forward<decltype(a)>(a)...); });
}

namespace detail {
// Calls ReflectAt once per slot number, starting at 0. The comma fold keeps that order, so fields
// and operations are listed in slot order.
template <typename T, int... I>
void ReflectAll(TypeBuilder<T>& b, std::integer_sequence<int, I...>) {
  (T::ReflectAt(b, Slot<I>{}), ...);
}
// Falls back to void when T has no Super. An inherited Super is found too, since ordinary name
// lookup applies.
template <typename T, typename = void> struct SuperOf { using type = void; };
template <typename T> struct SuperOf<T, std::void_t<typename T::Super>> { using type = typename T::Super; };

template <typename T>
TypeInfo* BuildTypeInfo() {
  auto* info = new TypeInfo();  // lives for the whole run, like the type itself
  info->name = T::kTypeName;
  if constexpr (std::is_base_of_v<Component, T>) {
    info->isComponent = true;
    using S = typename SuperOf<T>::type;
    // Component itself is not recorded as a base, so the chain of base pointers ends at the type
    // directly below it.
    if constexpr (!std::is_same_v<S, Component> && !std::is_void_v<S>) info->base = &TypeOf<S>();
    // For an abstract type, or one without a default constructor, create stays unset, and a scene
    // that names it gets the unknown component type error.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    // &T::Update keeps the type void (Component::*)() while only Component declares it; an
    // override in T or in a class between changes the class in that type. This tells whether the
    // hook is overridden without needing an instance.
    info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  }
  TypeBuilder<T> b(*info);
  ReflectAll<T>(b, std::make_integer_sequence<int, kMaxReflectSlots>{});
  return info;
}
}  // namespace detail

// The result exists only so that the call can initialise a static variable, which is how
// MURK_REGISTER gets it run.
template <typename T>
bool RegisterType() {
  TypeRegistry::Add(TypeOf<T>());
  return true;
}

}  // namespace engine

// Two steps are needed so that __COUNTER__ becomes its number before pasting; pasting directly
// would give the name murkRegistered___COUNTER__ each time.
#define MURK_CAT2_(a, b) a##b
#define MURK_CAT_(a, b) MURK_CAT2_(a, b)
// In one .cpp per reflected type: builds its description, once, on first use.
#undef MURK_DEFINE_TYPE
#undef MURK_REGISTER
// The static local is initialised once, even if several threads ask for the type first at the same
// moment.
#define MURK_DEFINE_TYPE(T)                                                          \
  const ::engine::TypeInfo& T::StaticType() {                                        \
    static const ::engine::TypeInfo* info = ::engine::detail::BuildTypeInfo<T>();    \
    return *info;                                                                    \
  }
// In one .cpp per component, so that scene files can name the type.
#define MURK_REGISTER(T) \
  MURK_DEFINE_TYPE(T)    \
  static const bool MURK_CAT_(murkRegistered_, __COUNTER__) = ::engine::RegisterType<T>();
