/*
 * Lists enabled volumes with the render system and picks the one in force from that list.
 */
#include "engine/render/post_process_volume.h"

#include "engine/render/render_system.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(PostProcessVolume)

void PostProcessVolume::OnEnable() { RenderSystem::Get().volumes.Add(this); }
void PostProcessVolume::OnDisable() { RenderSystem::Get().volumes.Remove(this); }

PostProcessVolume* PostProcessVolume::Current() {
  PostProcessVolume* best = nullptr;
  RenderSystem::Get().volumes.ForEach([&](PostProcessVolume* v) {
    // The strict comparison settles ties: of priorities 1, 3, 3 the second volume wins. Null if
    // none is global.
    if (v->isGlobal && (!best || v->priority > best->priority)) best = v;
  });
  return best;
}

}  // namespace engine
