/*
 * Samples keyframed poses, writes them onto an object and its named parts, and delivers clip
 * events to components. ApplyClipPose resolves each track's part by path, pairs its keys with the
 * same path in an outgoing clip and mixes the two by weight. FireAnimationEvent finds its target
 * through the same path lookup, then calls the named operation on the components that offer it.
 * Nothing here keeps playback time; callers pass it in.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

namespace {
// Index of the last key at or before t, and the blend toward the next one.
template <typename K>
float Locate(const std::vector<K>& keys, float t, size_t& i) {
  i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  // A zero blend tells callers to use key i alone, so they do not read keys[i + 1] at the last
  // key; times before the first key hold its value.
  if (i + 1 >= keys.size() || t <= keys[i].time) return 0;
  float span = keys[i + 1].time - keys[i].time;
  // With keys at 1 s and 3 s, t = 2.5 gives i = 0 and (2.5 - 1) / 2 = 0.75.
  return span > 0 ? (t - keys[i].time) / span : 1.f;
}

Vec3 SampleKeys(const std::vector<PositionKey>& keys, float t) {
  if (keys.empty()) return {};
  size_t i;
  float f = Locate(keys, t, i);
  if (f <= 0) return keys[i].value;
  return Lerp(keys[i].value, keys[i + 1].value, f);
}

Quat SampleKeys(const std::vector<RotationKey>& keys, float t) {
  if (keys.empty()) return Quat::Identity();
  size_t i;
  float f = Locate(keys, t, i);
  if (f <= 0) return keys[i].value;
  return Quat::Slerp(keys[i].value, keys[i + 1].value, f);
}
}  // namespace

Vec3 AnimationClip::SamplePosition(float t) const { return SampleKeys(positionKeys, t); }
Quat AnimationClip::SampleRotation(float t) const { return SampleKeys(rotationKeys, t); }

namespace {
// The pose channels of one transform in a clip: the clip's own keys or one of its tracks.
struct Channels {
  const std::vector<PositionKey>* position = nullptr;
  const std::vector<RotationKey>* rotation = nullptr;
};

Channels ChannelsOf(const AnimationClip* c, const std::string* path) {
  if (!c) return {};
  // A null path means the clip's own keys, unlike an empty path, which is compared with the
  // tracks.
  if (!path) return {&c->positionKeys, &c->rotationKeys};
  for (const PartTrack& tr : c->tracks)
    if (tr.path == *path) return {&tr.positionKeys, &tr.rotationKeys};
  return {};
}

void ApplyChannels(Transform& t, Channels cur, float time, Channels old, float oldTime, float w) {
  if (cur.position && !cur.position->empty()) {
    Vec3 p = SampleKeys(*cur.position, time);
    if (w < 1.f && old.position && !old.position->empty()) p = Lerp(SampleKeys(*old.position, oldTime), p, w);
    t.SetLocalPosition(p);
  }
  if (cur.rotation && !cur.rotation->empty()) {
    Quat q = SampleKeys(*cur.rotation, time);
    if (w < 1.f && old.rotation && !old.rotation->empty()) q = Quat::Slerp(SampleKeys(*old.rotation, oldTime), q, w);
    t.SetLocalRotation(q);
  }
}

// The part an event or a track names; root itself for an empty path.
GameObject* PartOf(GameObject* root, const std::string& path, const std::string& clip) {
  if (path.empty()) return root;
  if (Transform* t = root->transform().Find(path)) return t->gameObject();
  static std::vector<std::string> warned;  // a missing part would otherwise fill the log every frame
  // Built from names, so two objects sharing a name, clip and path share one warning.
  std::string key = root->name + "|" + clip + "|" + path;
  if (std::find(warned.begin(), warned.end(), key) == warned.end()) {
    warned.push_back(key);
    Log::Warning("Clip '{}' on '{}' names a part '{}' it does not have", clip, root->name, path);
  }
  return nullptr;
}
}  // namespace

void ApplyClipPose(GameObject* root, const AnimationClip& clip, float t, const AnimationClip* from, float fromTime,
                   float w) {
  if (!root) return;
  // No pose to fade from, so the new one counts in full at once.
  if (!from || !from->HasPose()) w = 1.f;
  ApplyChannels(root->transform(), ChannelsOf(&clip, nullptr), t, ChannelsOf(from, nullptr), fromTime, w);
  // Just the new clip's tracks are walked: a part keyed by the outgoing clip alone is left where
  // it is.
  for (const PartTrack& tr : clip.tracks) {
    GameObject* part = PartOf(root, tr.path, clip.name);
    if (!part) continue;
    ApplyChannels(part->transform(), {&tr.positionKeys, &tr.rotationKeys}, t, ChannelsOf(from, &tr.path), fromTime, w);
  }
}

bool FireAnimationEvent(GameObject* root, const AnimationEventData& e, const std::string& clip) {
  GameObject* go = PartOf(root, e.path, clip);
  if (!go) return false;
  // Collected before any call, since an operation may add or remove components; each ref is
  // checked again so that a component destroyed by an earlier receiver is skipped.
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
        // A receiver with an unsupported argument kind is skipped and not counted, while the
        // others are still called.
        continue;
      }
    }
    std::string err;
    if (CallOperation(c, e.function, arg, hasArg, nullptr, err)) ++received;
    else Log::Error("Animation event of clip '{}': {}", clip, err);
  }
  // An object destroyed by its own receiver gets no warning, even if no call succeeded.
  if (received == 0 && alive)
    Log::Warning("Animation event '{}' of clip '{}' on '{}' has no receiver", e.function, clip, go->name);
  return received > 0;
}

}  // namespace engine

MURK_DEFINE_TYPE(engine::PositionKey)
MURK_DEFINE_TYPE(engine::RotationKey)
MURK_DEFINE_TYPE(engine::PartTrack)
MURK_DEFINE_TYPE(engine::AnimationEventData)
MURK_DEFINE_TYPE(engine::AnimationClip)
