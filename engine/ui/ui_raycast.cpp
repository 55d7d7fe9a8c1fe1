/*
 * Walks the canvas layers depth first to list the visible widgets back to front, then reads that
 * list backwards to find the objects under a screen point, top-most first. Nothing is cached, so
 * each query walks the hierarchy again.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

void Collect(GameObject* go, std::vector<Graphic*>& out, bool layerStart) {
  if (!go->activeInHierarchy()) return;
  // layerStart is true only for the object a walk begins at. Without it, a layer's own root would
  // be turned away here and everything below it lost.
  if (!layerStart && Canvas::StartsLayer(*go)) return;  // collected as a layer of its own
  // A switched-off canvas hides everything below it.
  for (Canvas* c : go->GetComponents<Canvas>())
    if (!c->enabled()) return;
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) out.push_back(g);
  for (Transform* child : go->transform().children()) Collect(child->gameObject(), out, false);
}

}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (GameObject* layer : Canvas::LayersInDrawOrder()) Collect(layer, out, true);
  return out;
}

std::vector<GameObject*> RaycastAll(Vec2 screenPoint) {
  std::vector<Graphic*> drawn = GraphicsInDrawOrder();
  std::vector<GameObject*> hits;
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    UIRect* r = g->uiRect();
    // An object with two hit graphics is listed once, at the place of its top-most one.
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
