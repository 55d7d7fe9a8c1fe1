/*
 * Reads lists of calls from scene data into EventCall records, raises them, and writes them back
 * out. Reading checks an entry against the live target object and refuses the whole list at the
 * first bad one. Raising starts again from the stored names: component, operation and field are
 * looked up anew, since the target may have changed since loading, and a call that fails is logged
 * while the rest go on. Scene calls run first, in list order, then the run-time listeners, which
 * are not part of the written data.
 */
#include "engine/scene/event_list.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/term_source.h"

namespace engine {

// Looks the operation up in the component's type, checks that an argument is given exactly when
// the operation takes one, then invokes it. An operation that leaves an error text counts as
// failed although it has already run, and its result is dropped. result may be null; it is written
// only on success.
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
  // A fresh string, because an empty one is the sign of success: text the caller already held in
  // error must not look like a failure.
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
  // A call may change this list (a listener that removes listeners), or destroy its owner (a
  // button that loads another scene): run copies, and read nothing of this list after the first call.
  std::vector<EventCall> copy = calls;
  auto listeners = listeners_;
  for (const EventCall& call : copy) {
    GameObject* go = call.target.Get();
    if (!go) {
      Log::Warning("Event call {}.{} has no target (destroyed?)", call.component, call.operation);
      continue;
    }
    if (call.component == "GameObject") {
      // SetActive is handled by hand because a GameObject is not a component and so has no
      // operation to find. An argument that is not a boolean counts as false; Read accepts only
      // booleans here.
      if (call.operation == "SetActive") go->SetActive(call.arg.value.is_boolean() && call.arg.value.get<bool>());
      continue;
    }
    Component* c = go->GetComponent(call.component);
    if (!c) {
      Log::Warning("Event call: '{}' has no {}", go->name, call.component);
      continue;
    }
    OpArg arg = call.arg;
    // The object is fetched at the moment of the call, from the reference rather than from the
    // JSON value kept in arg.
    arg.object = call.objectArg.Get();
    // The translation goes into this call's own copy, so the stored call keeps its term and the
    // next raise can give another language. A term without a translation becomes empty text.
    if (!call.term.empty()) arg.value = TermSource::Translate(call.term).value_or("");
    std::string err;
    if (call.setsField) {
      // A set goes through the field's own reader with a null context. CheckSet tests the value
      // under the same condition and refuses references and event lists.
      const FieldInfo* field = c->Type().FindField(call.operation);
      if (!field || !field->read(c, arg.value, nullptr, err))
        Log::Error("Event call failed: setting {}.{}: {}", call.component, call.operation, field ? err : "no such field");
      continue;
    }
    if (!CallOperation(c, call.operation, arg, call.hasArg, nullptr, err)) Log::Error("Event call failed: {}", err);
  }
  // Reads the local copy, so this works even when a call above destroyed the list. A listener
  // removed by one of those calls still runs this once.
  for (auto& fn : listeners) fn();
}

namespace {

// Looks for the word anywhere in the kind, so a compound kind that contains it counts as well.
bool IsReferenceKind(const std::string& kind) { return kind.find("reference") != std::string::npos; }

// A set: the field must exist, be a plain value (references are wired in the scene itself) and
// take the value given.
bool CheckSet(const EventCall& call, const Json& e, const TypeInfo& type, std::string& why) {
  const FieldInfo* field = type.FindField(call.operation);
  if (!field) { why = Format("{} has no field '{}'", call.component, call.operation); return false; }
  if (IsReferenceKind(field->kind) || field->kind.find("event list") != std::string::npos) {
    why = Format("{}.{} is a {}; an event sets only plain values", call.component, call.operation, field->kind);
    return false;
  }
  // The translated text is only known when the event is raised, so all that can be checked here is
  // that the field takes text.
  if (!call.term.empty()) {
    if (field->kind != "text") { why = Format("{}.{} is a {}, not text: it can't take a term", call.component, call.operation, field->kind); return false; }
    return true;
  }
  if (!e.contains("value")) { why = "a set needs a \"value\" or a \"term\""; return false; }
  std::string err;
  if (!field->check(e["value"], nullptr, err)) { why = Format("value for {}.{} ({}): {}", call.component, call.operation, field->kind, err); return false; }
  return true;
}

}  // namespace

// Builds the calls in a local vector and hands them over at the end, so a refused list leaves v as
// it was. The reason begins with the entry's index: a stray key in the third entry gives "[2]:
// unknown key ...". Run-time listeners are not touched.
bool Codec<EventList>::Read(const Json& j, EventList& v, ReadContext* ctx, std::string& err) {
  if (!j.is_array()) { err = "expected a list of calls"; return false; }
  std::vector<EventCall> calls;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    auto fail = [&](const std::string& why) { err = Format("[{}]: {}", i, why); return false; };
    bool isCall = e.is_object() && e.contains("call") && e["call"].is_string();
    bool isSet = e.is_object() && e.contains("set") && e["set"].is_string();
    // Equal flags mean that "call" and "set" are both there or both absent; exactly one must be
    // given.
    if (!e.is_object() || !e.contains("target") || isCall == isSet)
      return fail("expected {\"target\": object, \"call\": \"Component.Operation\", \"arg\": value} or "
                  "{\"target\": object, \"set\": \"Component.field\", \"value\": value}");
    for (auto& [k, _] : e.items()) {
      // The allowed keys depend on the form, so "arg" on a set or "value" on a call is refused.
      // That is why the two can share call.arg.value below without one overwriting the other.
      bool known = k == "target" || k == "term" || (isCall ? (k == "call" || k == "arg") : (k == "set" || k == "value"));
      if (!known) return fail("unknown key '" + k + "'");
    }
    if (e.contains("term") && (!e["term"].is_string() || e.contains("arg") || e.contains("value")))
      return fail("\"term\" names one term, in place of the argument or value");
    EventCall call;
    std::string e2;
    GameObject* target = ResolveReference(e["target"], ctx, e2);
    if (!target) return fail(e2);
    call.target = Ref<GameObject>(target);
    call.setsField = isSet;
    std::string what = e[isSet ? "set" : "call"].get<std::string>();
    // The last dot splits the name: "Door.Open" gives component "Door" and operation "Open", and
    // any earlier dot would stay with the component.
    size_t dot = what.rfind('.');
    if (dot == std::string::npos) return fail(isSet ? "set must be \"Component.field\"" : "call must be \"Component.Operation\"");
    call.component = what.substr(0, dot);
    call.operation = what.substr(dot + 1);
    if (e.contains("term")) {
      call.term = e["term"].get<std::string>();
      if (!TermSource::Has(call.term)) return fail(Format("no localization term '{}'", call.term));
    }
    // This stands in for the argument count compared with the operation's arity. A term counts as
    // an argument, and so does "arg": null, because only the key's presence is tested.
    call.hasArg = isSet || e.contains("arg") || !call.term.empty();
    if (e.contains("arg")) call.arg.value = e["arg"];
    if (e.contains("value")) call.arg.value = e["value"];
    if (call.component == "GameObject") {
      if (isSet || call.operation != "SetActive" || !e.contains("arg") || !call.arg.value.is_boolean())
        return fail("GameObject offers only SetActive with true or false");
    } else {
      Component* c = target->GetComponent(call.component);
      if (!c) return fail(Format("'{}' has no component {}", target->name, call.component));
      if (isSet) {
        std::string why;
        if (!CheckSet(call, e, c->Type(), why)) return fail(why);
        calls.push_back(std::move(call));
        continue;
      }
      const OpInfo* op = c->Type().FindOp(call.operation);
      if (!op) return fail(Format("{} has no operation '{}'", call.component, call.operation));
      if (op->arity != (call.hasArg ? 1 : 0))
        return fail(Format("{}.{} takes {} argument(s)", call.component, call.operation, op->arity));
      if (!call.term.empty() && op->argKind != "text")
        return fail(Format("{}.{} takes a {}, not text: it can't take a term", call.component, call.operation, op->argKind));
      // Object arguments are turned into a reference now, so a wrong one is found at load. Other
      // arguments go to the operation's own check when it has one; terms skip both, having been
      // matched to text above.
      if (call.hasArg && call.term.empty() && op->argKind == "object") {
        GameObject* a = ResolveReference(call.arg.value, ctx, e2);
        if (!a) return fail("arg: " + e2);
        call.objectArg = Ref<GameObject>(a);
      } else if (call.hasArg && call.term.empty() && op->checkArg && !op->checkArg(call.arg.value, e2)) {
        return fail(Format("arg of {}.{} ({}): {}", call.component, call.operation, op->argKind, e2));
      }
    }
    calls.push_back(std::move(call));
  }
  v.calls = std::move(calls);
  return true;
}

// Gives back the form Read takes. Without a context, objects are written by name, and a target
// that is gone becomes "".
Json Codec<EventList>::Write(const EventList& v, WriteContext* ctx) {
  Json a = Json::array();
  for (const EventCall& c : v.calls) {
    const GameObject* target = c.target.Get();
    const GameObject* objectArg = c.objectArg.Get();
    Json e{{"target", ctx ? ctx->WriteObject(target) : Json(target ? target->name : "")},
           {c.setsField ? "set" : "call", c.component + "." + c.operation}};
    const char* valueKey = c.setsField ? "value" : "arg";
    // A term replaces the argument, as Read refuses the two together. When the object argument is
    // gone, the value written is the JSON that Read kept in arg.
    if (!c.term.empty()) e["term"] = c.term;
    else if (c.hasArg) e[valueKey] = objectArg ? (ctx ? ctx->WriteObject(objectArg) : Json(objectArg->name)) : c.arg.value;
    a.push_back(e);
  }
  return a;
}

}  // namespace engine
