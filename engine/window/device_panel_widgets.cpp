#include "engine/window/device_panel_widgets.h"

#include <memory>

#include "engine/device/device_panels.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

constexpr int kSponsorSortingOrder = 1000;  // above every game canvas
constexpr int kDialogSortingOrder = 1100;   // above the game's canvases and the sponsor panel
constexpr Color kTextColor{0.93f, 0.9f, 0.78f, 1};

Text* Label(GameObject* go, const std::string& text, int size, Color color = kTextColor) {
  Text* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = Text::Anchor::MiddleCenter;
  t->raycastTarget = false;
  t->color = color;
  return t;
}

// A widget object under parent, placed by anchors, position and size.
GameObject* Child(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent->scene());
  go->transform().SetParent(&parent->transform(), false);
  UIRect* r = go->AddComponent<UIRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return go;
}

GameObject* Root(const char* name, int sortingOrder) {
  GameObject* root = GameObject::Create(name, World::Get().PersistentScene());
  root->AddComponent<UIRect>();
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return root;
}

// The pointer's lock when the dialog opened, given back once it closes.
struct PointerHold {
  CursorLockMode lock;
  bool visible;
};

// The pointer is freed while the dialog is up and its lock given back when it closes.
Ref<GameObject> OpenDialog(const DevicePanels::Dialog& d, DevicePanels::Choice choose) {
  GameObject* root = Root(d.name.c_str(), kDialogSortingOrder);
  // A dimmed screen that takes the taps meant for the game behind it.
  Child("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Panel>()->color = Color{0, 0, 0, 0.6f};
  GameObject* box = Child("Box", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 420});
  box->AddComponent<Panel>()->color = Color{0.09f, 0.08f, 0.05f, 0.97f};
  Label(Child("Title", box, {0, 1}, {1, 1}, {0, -70}, {-40, 90}), d.title, 48);
  Label(Child("Body", box, {0, 0.5f}, {1, 0.5f}, {0, 20}, {-60, 110}), d.body, 32);

  auto hold = std::make_shared<PointerHold>(PointerHold{Input::cursorLockState(), Input::cursorVisible()});
  Input::SetCursorLockState(CursorLockMode::None);
  Input::SetCursorVisible(true);
  auto chooser = std::make_shared<DevicePanels::Choice>(std::move(choose));
  Ref<GameObject> self(root);
  float width = 860.f / static_cast<float>(d.buttons.empty() ? 1 : d.buttons.size());
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    float x = -430.f + width * (static_cast<float>(i) + 0.5f);
    GameObject* b = Child("Button", box, {0.5f, 0}, {0.5f, 0}, {x, 80}, {width - 20, 90});
    b->AddComponent<Image>()->color = Color{0.33f, 0.3f, 0.2f, 1};
    int index = static_cast<int>(i);
    b->AddComponent<Button>()->onClick.AddListener([self, hold, chooser, index]() mutable {
      if (!self) return;  // pressed twice in a frame: the first press closed it
      Destroy(self.Get());
      self.Reset();
      Input::SetCursorLockState(hold->lock);
      Input::SetCursorVisible(hold->visible);
      if (*chooser) (*chooser)(index);
    });
    Label(Child("Label", b, {0, 0}, {1, 1}, {0, 0}, {0, 0}), d.buttons[i], 32);
  }
  return root;
}

DevicePanels::Sponsor OpenSponsor(const std::string& title, const std::string& skipLabel, std::function<void()> skip) {
  GameObject* root = Root("SponsorPanel", kSponsorSortingOrder);
  GameObject* backdrop = Child("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Opaque: nothing of the game shows through, and it catches the taps behind it.
  backdrop->AddComponent<Panel>()->color = Color{0.05f, 0.05f, 0.06f, 1};

  Label(Child("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1200, 120}), title, 64, Color::White());
  Ref<Text> countdown(Label(Child("Countdown", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1200, 80}), "", 40, Color::White()));

  GameObject* button = Child("Skip", root, {1, 1}, {1, 1}, {-180, -90}, {240, 100});
  button->AddComponent<Image>()->color = Color{0.25f, 0.25f, 0.28f, 1};
  button->AddComponent<Button>()->onClick.AddListener(std::move(skip));
  Label(Child("Label", button, {0, 0}, {1, 1}, {0, 0}, {0, 0}), skipLabel, 40, Color::White());

  return {Ref<GameObject>(root), [countdown](const std::string& text) {
            if (Text* t = countdown.Get()) t->text = text;
          }};
}

}  // namespace

void InstallDevicePanels() { DevicePanels::Install(OpenDialog, OpenSponsor); }

}  // namespace engine
