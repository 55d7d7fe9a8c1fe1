/*
 * Flattens the canvas trees into one back-to-front list, which hit testing then walks from its
 * end. Both queries rebuild the list from the world on each call and return plain pointers, so use
 * the results before anything is destroyed.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Adds an object's own graphics before its children's, which puts children on top. An inactive
// object ends the whole branch, while a disabled graphic is merely skipped and its children still
// count.
void Collect(GameObject* go, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy()) return;
  // A switched-off canvas hides everything below it.
  for (Canvas* c : go->GetComponents<Canvas>())
    if (!c->enabled()) return;
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : go->transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : World::Get().FindAll<Canvas>())
    if (c->isActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  // The stable sort keeps canvases with equal sortingOrder in the order FindAll gave them.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> out;
  std::vector<GameObject*> done;  // two canvases on one object must not draw it twice
  for (Canvas* c : roots) {
    if (std::find(done.begin(), done.end(), c->gameObject()) != done.end()) continue;
    done.push_back(c->gameObject());
    Collect(c->gameObject(), out);
  }
  return out;
}

std::vector<GameObject*> RaycastAll(Vec2 screenPoint) {
  std::vector<Graphic*> drawn = GraphicsInDrawOrder();
  std::vector<GameObject*> hits;
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    UIRect* r = g->uiRect();
    // An object with several graphics is listed once, at the place of its top-most one that was
    // hit.
    if (r && r->ContainsScreenPoint(screenPoint) &&
        std::find(hits.begin(), hits.end(), g->gameObject()) == hits.end())
      hits.push_back(g->gameObject());
  }
  return hits;
}

GameObject* RaycastTop(Vec2 screenPoint) {
  std::vector<GameObject*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
