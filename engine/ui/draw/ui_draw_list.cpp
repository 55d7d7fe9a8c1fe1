/*
 * Walks the object tree of each canvas layer depth first and appends draw items to one vector,
 * whose order is the paint order. The layers come from Canvas::LayersInDrawOrder(). Open
 * drop-downs met during a walk are remembered, and their lists are appended once that layer is
 * finished.
 */
#include "engine/ui/draw/ui_draw_list.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw/widget_draw.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

class ListBuilder {
 public:
  std::vector<UIDrawItem> items;

  void Canvas(GameObject* root) {
    open_.clear();
    // The root may itself start a layer, so the flag lets it past the check that stops nested
    // layers.
    Object(root, true);
    // Over everything else of its canvas, as a pop-up list should be.
    for (const Dropdown* d : open_) AddDropdownList(*d, items);
  }

 private:
  void Object(GameObject* go, bool layerStart) {
    if (!go->activeInHierarchy()) return;
    if (!layerStart && engine::Canvas::StartsLayer(*go)) return;  // drawn as a layer of its own
    for (engine::Canvas* c : go->GetComponents<engine::Canvas>())
      if (!c->enabled()) return;  // a switched-off canvas hides everything below it
    for (auto& owned : go->components()) {
      Component* c = owned.get();
      if (!c->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<Image*>(c)) AddImage(*image, items);
      else if (auto* text = dynamic_cast<Text*>(c)) AddText(*text, items);
    }
    // Outlines follow the object's own images and texts but precede its children, so children
    // paint over the frame.
    for (const Outline* o : go->GetComponents<Outline>())
      if (o->isActiveAndEnabled()) AddOutline(*o, items);
    Controls(go, ControlLayer::Back);
    for (Transform* child : go->transform().children()) Object(child->gameObject(), false);
    // A control's moving parts (fill, handle, check mark, caption) stay over its children.
    Controls(go, ControlLayer::Front);
  }

  // Object calls this twice per object, before and after its children. Testing for Front in the
  // drop-down branch keeps a caption and its open list from being added twice.
  void Controls(GameObject* go, ControlLayer layer) {
    for (auto& owned : go->components()) {
      Component* c = owned.get();
      if (!c->isActiveAndEnabled()) continue;
      if (auto* slider = dynamic_cast<Slider*>(c)) AddSliderDefaults(*slider, layer, items);
      else if (auto* toggle = dynamic_cast<Toggle*>(c)) AddToggleDefaults(*toggle, layer, items);
      else if (auto* dropdown = dynamic_cast<Dropdown*>(c); dropdown && layer == ControlLayer::Front) {
        AddDropdownCaption(*dropdown, items);
        if (dropdown->expanded) open_.push_back(dropdown);
      }
    }
  }

  std::vector<const Dropdown*> open_;
};

}  // namespace

std::vector<UIDrawItem> BuildUIDrawList() {
  ListBuilder builder;
  for (GameObject* layer : Canvas::LayersInDrawOrder()) builder.Canvas(layer);
  // items is a member, so without the explicit move the whole vector would be copied.
  return std::move(builder.items);
}

}  // namespace engine
