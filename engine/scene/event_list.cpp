#include "engine/scene/event_list.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace engine {

bool CallOperation(Component* c, std::string_view operation, const OpArg& arg, bool hasArg, Json* result,
                   std::string& error) {
  const OpInfo* op = c->Type().FindOp(operation);
  if (!op) {
    error = Format("{} has no operation '{}'", c->Type().name, operation);
    return false;
  }
  if (op->arity != (hasArg ? 1 : 0)) {
    error = Format("{}.{} takes {} argument(s)", c->Type().name, operation, op->arity);
    return false;
  }
  std::string e;
  Json r = op->invoke(c, arg, e);
  if (!e.empty()) {
    error = Format("{}.{}: {}", c->Type().name, operation, e);
    return false;
  }
  if (result) *result = std::move(r);
  return true;
}

void EventList::Invoke() const {
  // A call may change this list (a listener that removes listeners): run a copy.
  std::vector<EventCall> copy = calls;
  for (const EventCall& call : copy) {
    GameObject* go = call.target.Get();
    if (!go) {
      Log::Warning("Event call {}.{} has no target (destroyed?)", call.component, call.operation);
      continue;
    }
    if (call.component == "GameObject") {
      if (call.operation == "SetActive") go->SetActive(call.arg.value.is_boolean() && call.arg.value.get<bool>());
      continue;
    }
    Component* c = go->GetComponent(call.component);
    if (!c) {
      Log::Warning("Event call: '{}' has no {}", go->name, call.component);
      continue;
    }
    OpArg arg = call.arg;
    arg.object = call.objectArg.Get();
    std::string err;
    if (!CallOperation(c, call.operation, arg, call.hasArg, nullptr, err)) Log::Error("Event call failed: {}", err);
  }
  auto listeners = listeners_;
  for (auto& fn : listeners) fn();
}

bool Codec<EventList>::Read(const Json& j, EventList& v, ReadContext* ctx, std::string& err) {
  if (!j.is_array()) { err = "expected a list of calls"; return false; }
  std::vector<EventCall> calls;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    auto fail = [&](const std::string& why) { err = Format("[{}]: {}", i, why); return false; };
    if (!e.is_object() || !e.contains("target") || !e.contains("call") || !e["call"].is_string())
      return fail("expected {\"target\": object, \"call\": \"Component.Operation\", \"arg\": value}");
    for (auto& [k, _] : e.items())
      if (k != "target" && k != "call" && k != "arg") return fail("unknown key '" + k + "'");
    EventCall call;
    std::string e2;
    GameObject* target = ResolveReference(e["target"], ctx, e2);
    if (!target) return fail(e2);
    call.target = Ref<GameObject>(target);
    std::string what = e["call"].get<std::string>();
    size_t dot = what.rfind('.');
    if (dot == std::string::npos) return fail("call must be \"Component.Operation\"");
    call.component = what.substr(0, dot);
    call.operation = what.substr(dot + 1);
    call.hasArg = e.contains("arg");
    if (call.hasArg) call.arg.value = e["arg"];
    if (call.component == "GameObject") {
      if (call.operation != "SetActive" || !call.hasArg || !call.arg.value.is_boolean())
        return fail("GameObject offers only SetActive with true or false");
    } else {
      Component* c = target->GetComponent(call.component);
      if (!c) return fail(Format("'{}' has no component {}", target->name, call.component));
      const OpInfo* op = c->Type().FindOp(call.operation);
      if (!op) return fail(Format("{} has no operation '{}'", call.component, call.operation));
      if (op->arity != (call.hasArg ? 1 : 0))
        return fail(Format("{}.{} takes {} argument(s)", call.component, call.operation, op->arity));
      if (call.hasArg && op->argKind == "object") {
        GameObject* a = ResolveReference(call.arg.value, ctx, e2);
        if (!a) return fail("arg: " + e2);
        call.objectArg = Ref<GameObject>(a);
      }
    }
    calls.push_back(std::move(call));
  }
  v.calls = std::move(calls);
  return true;
}

Json Codec<EventList>::Write(const EventList& v, WriteContext* ctx) {
  Json a = Json::array();
  for (const EventCall& c : v.calls) {
    Json e{{"target", ctx ? ctx->WriteObject(c.target.Get()) : Json(c.target ? c.target->name : "")},
           {"call", c.component + "." + c.operation}};
    if (c.hasArg) e["arg"] = c.objectArg ? (ctx ? ctx->WriteObject(c.objectArg.Get()) : Json(c.objectArg->name)) : c.arg.value;
    a.push_back(e);
  }
  return a;
}

}  // namespace engine
