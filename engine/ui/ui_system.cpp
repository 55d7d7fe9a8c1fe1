/*
 * Keeps one shared list of the graphics that are cross-fading and advances each of them once per
 * AfterUpdate. TrackFade adds a graphic at most once, so none advances twice in a frame. The
 * system installs itself during static initialisation.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <vector>

#include "engine/scene/engine_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
std::vector<Ref<Graphic>>& Fades() {
  static auto* fades = new std::vector<Ref<Graphic>>();
  return *fades;
}
}  // namespace

void UISystem::Install() { InstallSystem<UISystem>(); }

void UISystem::TrackFade(Graphic* graphic) {
  auto& fades = Fades();
  if (std::find(fades.begin(), fades.end(), graphic) == fades.end()) fades.emplace_back(graphic);
}

void UISystem::AfterUpdate() {
  auto fades = Fades();  // a fade's end may start another
  for (auto& ref : fades)
    if (Graphic* g = ref.Get()) g->AdvanceFade();
  // Works on the live list, not the copy, so a fade begun during the loop above is kept for the
  // next frame, while finished fades and destroyed graphics drop out.
  std::erase_if(Fades(), [](const Ref<Graphic>& r) {
    const Graphic* g = r.Get();
    return !g || !g->IsFading();
  });
}

void UISystem::OnReset() {
  Fades().clear();
  Canvas::SetScreenSize(Canvas::kDefaultScreenSize);
}

namespace {
const bool installed = (UISystem::Install(), true);
}  // namespace

}  // namespace engine
