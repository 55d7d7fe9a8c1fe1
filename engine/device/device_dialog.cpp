/*
 * Builds a modal dialog from UI objects in the persistent scene and reports which button was
 * pressed. Open lays out a shade, a box, two texts and the buttons through Child, then records the
 * pointer's state, frees the pointer and gives each button a listener. The listeners share one
 * pointer record and one callback. A press destroys the dialog, puts the pointer back and then
 * runs the callback, in that order.
 */
#include "engine/device/device_dialog.h"

#include <memory>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

constexpr int kDialogSortingOrder = 1100;  // above the game's canvases and the sponsor panel

// The text is not a raycast target because a button's label covers the whole button and could take
// the press in its place.
void Label(GameObject* go, const std::string& text, int size) {
  Text* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = Text::Anchor::MiddleCenter;
  t->raycastTarget = false;
  t->color = Color{0.93f, 0.9f, 0.78f, 1};
}

// The pointer's lock when the dialog opened, given back once it closes.
struct PointerHold {
  CursorLockMode lock;
  bool visible;
};

}  // namespace

// Attaches the new object to the parent before placing it, in the parent's own scene. Equal
// anchors pin it to a point, as for the box; spread anchors with zero size fill the parent, as for
// the shade.
GameObject* DeviceDialog::Child(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent->scene());
  go->transform().SetParent(&parent->transform(), false);
  UIRect* r = go->AddComponent<UIRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return go;
}

Ref<GameObject> DeviceDialog::Open(const std::string& name, const std::string& title, const std::string& body,
                                   const std::vector<std::string>& buttons, std::function<void(int)> choose) {
  GameObject* root = GameObject::Create(name, World::Get().PersistentScene());
  root->AddComponent<UIRect>();
  root->AddComponent<Canvas>()->sortingOrder = kDialogSortingOrder;
  // A dimmed screen that takes the taps meant for the game behind it.
  Child("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Panel>()->color = Color{0, 0, 0, 0.6f};
  GameObject* box = Child("Box", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 420});
  box->AddComponent<Panel>()->color = Color{0.09f, 0.08f, 0.05f, 0.97f};
  Label(Child("Title", box, {0, 1}, {1, 1}, {0, -70}, {-40, 90}), title, 48);
  Label(Child("Body", box, {0, 0.5f}, {1, 0.5f}, {0, 20}, {-60, 110}), body, 32);

  // Must be read before the two calls below, or the freed pointer would be saved as the state to
  // restore.
  auto hold = std::make_shared<PointerHold>(PointerHold{Input::cursorLockState(), Input::cursorVisible()});
  Input::SetCursorLockState(CursorLockMode::None);
  Input::SetCursorVisible(true);
  // The listeners outlive this call, so the callback is moved to shared storage that they own
  // together.
  auto chooser = std::make_shared<std::function<void(int)>>(std::move(choose));
  Ref<GameObject> self(root);
  // The row is 860 wide in a box of 900. Two buttons get 430 each, with centres at -215 and 215
  // and 20 taken off each width as a gap. An empty list divides by 1 and adds no button.
  float width = 860.f / static_cast<float>(buttons.empty() ? 1 : buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    float x = -430.f + width * (static_cast<float>(i) + 0.5f);
    GameObject* b = Child("Button", box, {0.5f, 0}, {0.5f, 0}, {x, 80}, {width - 20, 90});
    b->AddComponent<Image>()->color = Color{0.33f, 0.3f, 0.2f, 1};
    // A copy for each pass, so each listener reports its own button.
    int index = static_cast<int>(i);
    b->AddComponent<Button>()->onClick.AddListener([self, hold, chooser, index]() mutable {
      if (!self) return;  // pressed twice in a frame: the first press closed it
      Destroy(self.Get());
      self.Reset();
      Input::SetCursorLockState(hold->lock);
      Input::SetCursorVisible(hold->visible);
      // Runs last, so the callback can open another dialog or set the pointer itself without the
      // restore above undoing it. An empty callback is skipped.
      if (*chooser) (*chooser)(index);
    });
    Label(Child("Label", b, {0, 0}, {1, 1}, {0, 0}, {0, 0}), buttons[i], 32);
  }
  return root;
}

// An empty reference is accepted, and the caller's reference is cleared in either case.
void DeviceDialog::Close(Ref<GameObject>& dialog) {
  if (GameObject* d = dialog.Get()) Destroy(d);
  dialog.Reset();
}

}  // namespace engine
