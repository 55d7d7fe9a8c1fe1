#pragma once
// Base of everything that lives in a scene, and the weak reference every link between objects uses.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct AliveToken {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<AliveToken>& Token() const { return token_; }
  // Looks an object up by instance id; null when it is gone.
  static Object* FindById(int id);

 protected:
  // Destroyed in the game's eyes: every Ref reads empty from now on, even before the memory goes.
  void MarkDestroyed();

 private:
  std::shared_ptr<AliveToken> token_;
  int instanceId_;
};

void ReportMissingReference(const char* typeName, const char* what);

// A weak handle: empty once the object is destroyed, never dangling.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : token_(object ? object->Token() : nullptr) {}

  T* Get() const { return token_ && token_->object ? static_cast<T*>(token_->object) : nullptr; }
  // For places where the game expects the object: an empty reference is logged.
  T* Require(const char* what) const {
    T* p = Get();
    if (!p) ReportMissingReference(typeid(T).name(), what);
    return p;
  }
  T* operator->() const = delete;
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { token_.reset(); }

 private:
  std::shared_ptr<AliveToken> token_;
};

}  // namespace engine
