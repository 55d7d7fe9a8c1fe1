#include "engine/scene/object.h"

#include <unordered_map>

#include "engine/base/log.h"

namespace engine {
namespace {
int g_nextId = 1;
std::unordered_map<int, Object*>& Registry() {
  static std::unordered_map<int, Object*> r;
  return r;
}
}  // namespace

Object::Object() : token_(std::make_shared<AliveToken>()), instanceId_(g_nextId++) {
  token_->object = this;
  Registry()[instanceId_] = this;
}

Object::~Object() {
  token_->object = nullptr;
  Registry().erase(instanceId_);
}

void Object::MarkDestroyed() {
  token_->object = nullptr;
  Registry().erase(instanceId_);
}

Object* Object::FindById(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

void ReportMissingReference(const char* typeName, const char* what) {
  Log::Error("Missing reference ({}): {}", typeName, what);
}

}  // namespace engine
