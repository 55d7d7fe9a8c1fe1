/*
 * Turns a tap, a click or a key press into a ray from the main camera and acts on the components
 * of the tagged object it hits. Items and papers are then carried by Update through three states:
 * 0 flies to the examine point, 1 rests there until a coroutine sets 2, and 2 flies to the screen
 * corner, where the thing is handed over and destroyed. The flags m_readPaper and m_takeItem keep
 * a second pickup from starting meanwhile. Interact adds an icon and a cast straight along the
 * view.
 */
#include "interaction/interact.h"

#include "engine/scene/reflection_codecs.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "interaction/interact_events.h"
#include "play/automatic_door.h"
#include "play/door.h"
#include "play/game_controll.h"

MURK_REGISTER(TapToUse)
MURK_REGISTER(Interact)
MURK_REGISTER(InteractOLD)

namespace {
constexpr float kExamineDistance = 0.5f, kExamineAngle = 0.5f;
constexpr float kCornerDistance = 1, kCornerAngle = 1;

// The spherical blend of two points (as vectors from the origin): direction by angle, length linearly.
engine::Vec3 SlerpPoint(engine::Vec3 a, engine::Vec3 b, float t) {
  // The blend rate is speed times frame time and can pass 1: 6 * 0.2 s gives 1.2. Clamped, a long
  // frame lands on the target instead of beyond it.
  t = std::clamp(t, 0.f, 1.f);
  float la = a.Length(), lb = b.Length();
  if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(a, b, t);
  engine::Vec3 da = a / la, db = b / lb;
  float cosTheta = std::clamp(engine::Dot(da, db), -1.f, 1.f);
  float theta = std::acos(cosTheta);
  // Nearly equal directions make sin(theta) close to 0, and the divisions below would blow up; a
  // straight blend is as good there.
  if (theta < 1e-4f) return engine::Lerp(a, b, t);
  float s = std::sin(theta);
  // For a = (2, 0, 0), b = (0, 4, 0) and t = 0.5 the angle is 90 degrees, both weights are 0.707
  // and the length is 3, giving about (2.12, 2.12, 0). A straight blend would give (1, 2, 0).
  engine::Vec3 dir = da * (std::sin((1 - t) * theta) / s) + db * (std::sin(t * theta) / s);
  return dir * (la + (lb - la) * t);
}
}  // namespace

void TapToUse::Start() {
  if (!m_gameController) m_gameController = engine::FindObjectOfType<GameControll>();
  if (GameControll* gc = m_gameController.Get()) player = gc->player;
  if (!player) player = engine::FindObjectOfType<PlayerController>();
}

bool TapToUse::PlayerLocked() const {
  PlayerController* p = player.Get();
  return p && p->locked;
}

engine::Vec2 TapToUse::ViewCentre() {
  if (engine::Camera* cam = engine::Camera::main())
    return {static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.5f};
  return engine::Input::mousePosition();
}

engine::Vec2 TapToUse::PointerPosition() const {
  // With the pointer locked for mouse look, it points where the view centre is.
  if (engine::Input::cursorLockState() == engine::CursorLockMode::Locked) return ViewCentre();
  return engine::Input::mousePosition();
}

engine::GameObject* TapToUse::Tagged(engine::GameObject* hit) const {
  // Colliders sit on the parts of a prop (a door's panels); the tag is on the prop itself.
  for (engine::GameObject* go = hit; go; go = go->transform().parent() ? go->transform().parent()->gameObject() : nullptr)
    if (go->CompareTag(interactTag)) return go;
  return nullptr;
}

// Reports two things: hitAnything is true for a hit on the interact layers even without the tag,
// while the return value is null unless the hit object or a parent carries interactTag.
engine::GameObject* TapToUse::CastThrough(engine::Vec2 screenPoint, bool* hitAnything) {
  if (hitAnything) *hitAnything = false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  engine::Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, &hit, rayDistance, interactLayers.value,
                               engine::QueryTriggerInteraction::Ignore)) return nullptr;
  if (hitAnything) *hitAnything = true;
  return Tagged(hit.gameObject());
}

void TapToUse::Update() {
  GameControll* gc = m_gameController.Get();
  // The lock stops new uses but not the two flights below, so a thing already taken still arrives.
  if (!PlayerLocked()) {
    if (gc && gc->m_mobileTouchInput) {
      engine::EventSystem* es = engine::EventSystem::current();
      for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        if (es && es->IsPointerOverGameObject(t.fingerId)) continue;
        bool any = false;
        engine::GameObject* target = CastThrough(t.position, &any);
        ShowInteractIcon(any);
        if (target) CheckRaycastedObject(target, -1);
      }
    } else if (engine::Input::GetButtonDown("Interact")) {
      // The key aims with the view centre, as the crosshair shows; a click aims with the pointer.
      bool centre = engine::Input::GetKeyDown("E") || engine::Input::cursorLockState() == engine::CursorLockMode::Locked;
      engine::Vec2 at = centre ? ViewCentre() : engine::Input::mousePosition();
      // The UI test applies to the pointer alone: with the view centre as the aim, a UI element
      // lying over it does not block the use.
      bool overUI = !centre && engine::EventSystem::IsPointerOverUI(at);
      if (!overUI)
        if (engine::GameObject* target = CastThrough(at)) CheckRaycastedObject(target, -1);
    }
  }
  if (m_readPaper) ReadPaper();
  if (m_takeItem) TakingItem();
}

void TapToUse::DropItemCheck(int id) {
  if (PlayerLocked()) return;
  GameControll* gc = m_gameController.Get();
  engine::Vec2 at = PointerPosition();
  if (gc && gc->m_mobileTouchInput) {
    // No finger down (the release already ended it): the pointer is where it was let go.
    if (engine::Input::touchCount() > 0) at = engine::Input::GetTouch(0).position;
  } else {
    at = engine::Input::mousePosition();
  }
  if (engine::GameObject* target = CastThrough(at)) CheckRaycastedObject(target, id);
}

void TapToUse::PlayAtMe(const engine::AudioClipRef& clip) {
  if (!clip.empty()) engine::AudioSource::PlayClipAtPoint(clip, transform().position());
}

// The components are tested one after another, not as alternatives, so an object with both an
// InteractObject and a Door sets off both. A dragID of -1 means that no item was dropped on the
// target; a drop passes the item's id.
void TapToUse::CheckRaycastedObject(engine::GameObject* target, int dragID) {
  if (!target) return;
  GameControll* gc = m_gameController.Get();
  ::Inventory* slots = nullptr;
  if (PlayerController* p = player.Get()) slots = dynamic_cast<::Inventory*>(p->inventory.Get());
  if (!slots) slots = engine::FindObjectOfType<::Inventory>();
  const bool busy = m_readPaper || m_takeItem;

  if (auto* use = target->GetComponent<InteractObject>()) {
    // The value -1 asks for no item. With 7 here, a drop of item 7 fires the object and may use up
    // one of it, while a tap or a drop of item 3 shows the tip, unless the object is one-time and
    // already used.
    if (use->m_itemToInteractId == -1) {
      use->Interact();
    } else if (dragID == use->m_itemToInteractId) {
      use->Interact();
      if (use->m_removeItemAfterUse && slots) slots->RemoveItem(use->m_itemToInteractId, 1);
    } else if (!(use->m_useOneTime && use->m_used) && gc) {
      gc->ShowTip(use->m_itemToInteractId, 0);
    }
  }
  if (auto* item = target->GetComponent<Item>(); item && !busy) {
    PlayAtMe(item->pickupSound);
    m_takeItem = true;
    m_item = item;
    StopColliding(*item->gameObject());
    // As a child of the examine point the item moves along with it, also during the pause, when no
    // code here sets its position.
    if (engine::GameObject* at = m_examineTransform.Get()) item->transform().SetParent(&at->transform());
  }
  if (target->GetComponent<SecurityComputer>() && gc) gc->SetSecurityCameras();
  // Reads the flags afresh instead of using busy, because the item branch above may just have set
  // m_takeItem; the same object is then not also read as a paper.
  if (auto* paper = target->GetComponent<PicturePaper>(); paper && !m_readPaper && !m_takeItem) {
    paper->ShowPaper();
    PlayAtMe(paper->m_pickupSound);
    m_readPaper = true;
    m_paper = paper;
    StopColliding(*paper->gameObject());
    if (engine::GameObject* at = m_examineTransform.Get()) paper->transform().SetParent(&at->transform());
  }
  if (auto* door = target->GetComponent<Door>()) door->Interact();
  if (auto* door = target->GetComponent<AutomaticDoor>()) {
    // The first obstacle that holds decides: a jammed door shows its tip even when the right key
    // is dropped on it, and the key is kept.
    if (door->m_jamned) {
      if (gc) gc->ShowTip(-1, 1);
    } else if (door->m_locked) {
      if (dragID == door->m_keyId) {
        if (slots) slots->RemoveItem(door->m_keyId, 1);
        door->Unlock();
      } else if (gc) {
        gc->ShowTip(door->m_keyId, 0);
      }
    } else if (door->m_needPower) {
      if (gc) gc->ShowTip(-1, 5);
    }
  }
}

// A thing being taken leaves the world: its colliders would shove the player it flies into (the
// examine point is within his reach) and catch the interaction ray again on the way.
void TapToUse::StopColliding(engine::GameObject& taken) {
  for (engine::Collider* c : taken.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
}

bool TapToUse::FlyTo(engine::Transform& what, const engine::GameObject* target, float d, float a) {
  if (!target) return true;
  const engine::Transform& to = target->transform();
  float t = m_moveSpeed * engine::Time::deltaTime();
  what.SetPosition(SlerpPoint(what.position(), to.position(), t));
  what.SetRotation(engine::Quat::Slerp(what.rotation(), to.rotation(), t));
  return (what.position() - to.position()).Length() <= d && engine::Quat::Angle(what.rotation(), to.rotation()) <= a;
}

void TapToUse::ReadPaper() {
  PicturePaper* paper = m_paper.Get();
  if (!m_readPaper || !paper) return;
  GameControll* gc = m_gameController.Get();
  if (m_readState == 0) {
    engine::GameObject* at = m_examineTransform.Get();
    if (!FlyTo(paper->transform(), at, kExamineDistance, kExamineAngle)) return;
    if (at) paper->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    // State 1 matches neither branch, so the paper rests at the examine point until
    // WaitForPaperShow sets 2.
    m_readState = 1;
    paper->ReadPaper();
    StartCoroutine(WaitForPaperShow(), "WaitForPaperShow");
    if (gc) gc->SetEffect(paper->m_pictureEffectType);
  } else if (m_readState == 2) {
    if (!FlyTo(paper->transform(), m_paperScreenTransform.Get(), kCornerDistance, kCornerAngle)) return;
    // The icon is taken from the paper before it is destroyed, and m_nextPicture is set before
    // AddPaperPicture is called.
    if (gc) gc->m_nextPicture = paper->m_pictureIconUI;
    m_readState = 0;
    m_readPaper = false;
    engine::Destroy(paper->gameObject());
    m_paper.Reset();
    if (gc) gc->AddPaperPicture();
  }
}

void TapToUse::TakingItem() {
  Item* item = m_item.Get();
  if (!m_takeItem || !item) return;
  GameControll* gc = m_gameController.Get();
  if (m_itemTakeState == 0) {
    engine::GameObject* at = m_examineTransform.Get();
    if (!FlyTo(item->transform(), at, kExamineDistance, kExamineAngle)) return;
    if (at) item->transform().SetPositionAndRotation(at->transform().position(), at->transform().rotation());
    m_itemTakeState = 1;
    if (gc) gc->ShowTip(item->itemID, 6);
    StartCoroutine(WaitForItemShow(), "WaitForItemShow");
  } else if (m_itemTakeState == 2) {
    if (!FlyTo(item->transform(), m_itemScreenTransform.Get(), kCornerDistance, kCornerAngle)) return;
    m_itemTakeState = 0;
    ::Inventory* slots = nullptr;
    if (PlayerController* p = player.Get()) slots = dynamic_cast<::Inventory*>(p->inventory.Get());
    if (!slots) slots = engine::FindObjectOfType<::Inventory>();
    if (slots) slots->AddItem(item->itemID, item->itemCount);
    else engine::Log::Warning("{}: no slot inventory to take {}", gameObject()->name, item->itemName);
    m_takeItem = false;
    engine::Destroy(item->gameObject());
    m_item.Reset();
  }
}

engine::Task TapToUse::WaitForPaperShow() {
  co_await engine::Wait(m_paperShowTime);
  m_readState = 2;
}

engine::Task TapToUse::WaitForItemShow() {
  co_await engine::Wait(m_itemShowTime);
  m_itemTakeState = 2;
}

void Interact::ShowInteractIcon(bool on) {
  if (engine::GameObject* icon = interactIcon.Get()) icon->SetActive(on);
}

void Interact::InteractButton() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 f = cam->transform().forward();
  float len = f.Length();
  _rayButton = {cam->transform().position(), len > 1e-6f ? f / len : engine::Vec3{0, 0, 1}};
  // Cleared first, so that a miss leaves no earlier hit behind in the member.
  _hitButton = {};
  if (!engine::Physics::Raycast(_rayButton.origin, _rayButton.direction, &_hitButton, rayDistance, interactLayers.value,
                               engine::QueryTriggerInteraction::Ignore))
    return;
  if (engine::GameObject* target = Tagged(_hitButton.gameObject())) CheckRaycastedObject(target, -1);
}
