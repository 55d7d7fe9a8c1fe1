/*
 * Gives each object an increasing id and a shared alive token, and on destruction or marking
 * clears that token and drops the id from the registry, so Refs and id lookups go empty together.
 */
#include "engine/scene/object.h"

#include <cxxabi.h>

#include <cstdlib>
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
  // typeid names are mangled ("16PlayerController"); the log should read as the class is called.
  int status = 0;
  // The result is malloc'd, hence the free below; on failure it is null, which free accepts, and
  // the raw name is logged.
  char* readable = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
  Log::Error("Missing reference ({}): {}", status == 0 && readable ? readable : typeName, what);
  std::free(readable);
}

}  // namespace engine
