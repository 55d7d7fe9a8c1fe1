#include "engine/animation/animation_clip.h"

#include "engine/base/log.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
// Index of the last key at or before t, and the blend toward the next one.
template <typename K>
float Locate(const std::vector<K>& keys, float t, size_t& i) {
  i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  if (i + 1 >= keys.size() || t <= keys[i].time) return 0;
  float span = keys[i + 1].time - keys[i].time;
  return span > 0 ? (t - keys[i].time) / span : 1.f;
}
}  // namespace

Vec3 AnimationClip::SamplePosition(float t) const {
  if (positionKeys.empty()) return {};
  size_t i;
  float f = Locate(positionKeys, t, i);
  if (f <= 0) return positionKeys[i].value;
  return Lerp(positionKeys[i].value, positionKeys[i + 1].value, f);
}

Quat AnimationClip::SampleRotation(float t) const {
  if (rotationKeys.empty()) return Quat::Identity();
  size_t i;
  float f = Locate(rotationKeys, t, i);
  if (f <= 0) return rotationKeys[i].value;
  return Quat::Slerp(rotationKeys[i].value, rotationKeys[i + 1].value, f);
}

bool FireAnimationEvent(GameObject* go, const AnimationEventData& e, const std::string& clip) {
  std::vector<Ref<Component>> receivers;
  for (auto& c : go->components()) receivers.emplace_back(c.get());
  Ref<GameObject> alive(go);
  int received = 0;
  for (auto& r : receivers) {
    Component* c = r.Get();
    if (!c || !alive) continue;
    const OpInfo* op = c->Type().FindOp(e.function);
    if (!op) continue;
    OpArg arg;
    bool hasArg = op->arity == 1;
    if (hasArg) {
      if (op->argKind == "float") arg.value = e.floatParameter;
      else if (op->argKind == "int" || op->argKind == "int64") arg.value = e.intParameter;
      else if (op->argKind == "bool") arg.value = e.intParameter != 0;
      else if (op->argKind == "text") arg.value = e.stringParameter;
      else {
        Log::Error("Animation event '{}' of clip '{}': {}.{} takes a {}, which events can't pass", e.function, clip,
                   c->Type().name, e.function, op->argKind);
        continue;
      }
    }
    std::string err;
    if (CallOperation(c, e.function, arg, hasArg, nullptr, err)) ++received;
    else Log::Error("Animation event of clip '{}': {}", clip, err);
  }
  if (received == 0 && alive)
    Log::Warning("Animation event '{}' of clip '{}' on '{}' has no receiver", e.function, clip, go->name);
  return received > 0;
}

}  // namespace engine
