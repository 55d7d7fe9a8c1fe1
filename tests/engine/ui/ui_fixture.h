#pragma once
// A fresh world with one 1920 x 1080 canvas on a 1920 x 1080 screen, and helpers that place
// widgets on it by their screen rectangle.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine::test {

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Log::ClearCapture();
    canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<UIRect>();
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // A child of parent (the canvas when null), pivot and anchors at the lower-left, so that
  // (x, y, w, h) is its screen rectangle at scale 1.
  GameObject* Widget(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&(parent ? parent : canvasObject)->transform(), false);
    UIRect* r = go->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {w, h};
    return go;
  }

  template <typename T>
  T* WidgetWith(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    return Widget(name, x, y, w, h, parent)->AddComponent<T>();
  }

  // A button with an image to hit, counting its clicks in *clicks.
  Button* CountingButton(const char* name, float x, float y, float w, float h, int* clicks,
                         GameObject* parent = nullptr) {
    Button* b = WidgetWith<Button>(name, x, y, w, h, parent);
    b->gameObject()->AddComponent<Image>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) World::Get().Frame(dt);
  }

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::test
