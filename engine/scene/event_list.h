#pragma once
// A list of calls set in scene data ("call Door.Open on object Gate", "set GameControll.tipToShow
// on object GameController") that a component raises, plus listeners added at run time (the
// buttons' click listeners). A text argument or value may name a localization term instead, which
// is translated into the current language each time the list is raised.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/op_arg.h"
#include "engine/scene/reflection.h"

namespace engine {

struct EventCall {
  Ref<GameObject> target;
  std::string component;  // a component type name, or "GameObject" for SetActive
  std::string operation;  // the operation, or the field when setsField
  bool setsField = false;
  bool hasArg = false;    // for a set, always true: arg is the value
  OpArg arg;              // object arguments are kept in objectArg
  Ref<GameObject> objectArg;
  std::string term;       // non-empty: the text argument is this term, translated when raised
};

class EventList {
 public:
  void Invoke() const;
  // Run-time listeners; RemoveAllListeners leaves the scene's calls in place.
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  size_t PersistentCount() const { return calls.size(); }

  std::vector<EventCall> calls;

 private:
  std::vector<std::function<void()>> listeners_;
};

// The same with one argument passed on to each listener (slider values, toggles, drop-downs).
template <typename A>
class EventListOf {
 public:
  void Invoke(A value) const {
    persistent.Invoke();
    auto copy = listeners_;
    for (auto& fn : copy) fn(value);
  }
  void AddListener(std::function<void(A)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  EventList persistent;  // scene calls, raised with their own set arguments

 private:
  std::vector<std::function<void(A)>> listeners_;
};

// Calls one operation by name on a component; false with a reason when it can't.
bool CallOperation(Component* c, std::string_view operation, const OpArg& arg, bool hasArg, Json* result,
                   std::string& error);

// In scene data: [{"target": "Gate", "call": "Door.Open", "arg": 2},
//                 {"target": "GameController", "set": "GameControll.tipToShow", "term": "Level1Stair"},
//                 {"target": "GameController", "set": "GameControll.m_TipShowTime", "value": 5}, ...]
// Each call is checked when the scene loads: the component, the operation or field, and that the
// argument or value is of the kind the operation or field takes ("term" only where text is).
template <> struct Codec<EventList> {
  static std::string Kind() { return "event list"; }
  static bool Read(const Json& j, EventList& v, ReadContext* ctx, std::string& err);
  static Json Write(const EventList& v, WriteContext* ctx);
};
template <typename A> struct Codec<EventListOf<A>> {
  static std::string Kind() { return "event list"; }
  static bool Read(const Json& j, EventListOf<A>& v, ReadContext* ctx, std::string& err) {
    return Codec<EventList>::Read(j, v.persistent, ctx, err);
  }
  static Json Write(const EventListOf<A>& v, WriteContext* ctx) { return Codec<EventList>::Write(v.persistent, ctx); }
};

}  // namespace engine
