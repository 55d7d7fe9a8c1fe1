/*
 * Casts a ray from the main camera each frame, remembers the InteractableObject it meets and sets
 * the crosshair image to match. There are two ways to use that target: Update raises its event on
 * a fresh key press, and the button hooked up in Start raises it through OnInteractButtonPressed.
 * Both work on the target stored in interactable.
 */
#include "interaction/interactor.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/ui/ui_rect.h"

MURK_REGISTER(Interactor)

using engine::Log;

void Interactor::Start() {
  if (engine::Button* b = buttonInteract.Get()) {
    engine::Ref<Interactor> self(this);
    // The listener keeps a Ref and resolves it at press time, so a press after this component is
    // gone does nothing.
    b->onClick.AddListener([self] {
      if (Interactor* i = self.Get()) i->OnInteractButtonPressed();
    });
  }
}

void Interactor::Update() {
  const bool pressed = engine::Input::GetKey("E");
  // GetKey tells whether the key is held, so the press is derived from the last frame: held for
  // three frames, wentDown is true, false, false.
  const bool wentDown = pressed && !interactPressedLastFrame;

  engine::RaycastHit hit;
  bool found = false;
  if (engine::GameObject* cam = engine::GameObject::FindWithTag(Tags::MainCamera)) {
    engine::Transform& t = cam->transform();
    found = engine::Physics::Raycast(t.position(), t.forward(), &hit, static_cast<float>(interactDistance),
                                     interactableLayerMask.value);
  }
  if (found) {
    if (lastLogged_.Get() != hit.gameObject()) Log::Message("{}", hit.collider->name());
    lastLogged_ = hit.gameObject();
    if (auto* target = hit.collider->GetComponent<InteractableObject>()) {
      InteractableObject* current = interactable.Get();
      if (!current || current->ID != target->ID) {
        interactable = target;
        Log::Message("New Interactable");
      }
      InteractableObject* in = interactable.Get();
      if (!in->interactIcon.empty()) {
        // One non-zero component is enough for the object's own size; only (0, 0) falls back to
        // the default.
        bool ownSize = in->iconSize.x != 0 || in->iconSize.y != 0;
        ShowIcon(in->interactIcon, ownSize ? in->iconSize : defaultInteractIconSize);
      } else {
        ShowIcon(defaultInteractIcon, defaultInteractIconSize);
      }
      if (wentDown) {
        Log::Message("Interact Key Pressed for {}", in->name());
        in->onInteract.Invoke();
      }
    }
  } else {
    lastLogged_ = nullptr;
    engine::Image* image = interactImage.Get();
    if (!image) {
      interactable = nullptr;
    } else if (image->sprite != defaultIcon) {
      ShowIcon(defaultIcon, defaultIconSize);
      Log::Message("Default");
      interactable = nullptr;
    }
  }
  // Stored whether or not the ray hit, so a key already held when the view reaches an object does
  // not use it.
  interactPressedLastFrame = pressed;
}

void Interactor::ShowIcon(const engine::SpriteRef& sprite, engine::Vec2 size) {
  engine::Image* image = interactImage.Require("Interactor.interactImage");
  if (!image) return;
  image->sprite = sprite;
  if (engine::UIRect* rect = image->uiRect()) rect->sizeDelta = size;
}

void Interactor::OnInteractButtonPressed() {
  InteractableObject* in = interactable.Get();
  if (!in) return;
  Log::Message("Button Interact Pressed for {}", in->name());
  in->onInteract.Invoke();
}
