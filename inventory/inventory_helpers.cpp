/*
 * Small components around the bag that share no state: a guard that keeps one object across scene
 * loads, a scene trigger that saves first, a flat-plane player mover, and the drag of an item
 * icon. The mover splits its work: Update turns input into targetVelocity, and FixedUpdate eases
 * the body towards it. ItemDrag moves the icon while the pointer drags and puts it back in its
 * slot at the end, after calling DropItemCheck.
 */
#include "inventory/inventory_helpers.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/ui_rect.h"
#include "play/game_controll.h"

MURK_REGISTER(InventoryPlus::DontDestroy)
MURK_REGISTER(InventoryPlus::AnimationEventsManager)
MURK_REGISTER(InventoryPlus::ChangeScene)
MURK_REGISTER(InventoryPlus::PlayerController)
MURK_REGISTER(ItemDrag)

namespace InventoryPlus {

void DontDestroy::Awake() {
  // The first interface stays; the newcomer goes, whichever the lookup happens to meet first.
  for (DontDestroy* other : engine::FindObjectsOfType<DontDestroy>(true)) {
    if (other != this) {
      // Removal must be immediate: with a deferred one, two copies waking together could find each
      // other and both go.
      engine::World::Get().DestroyImmediate(gameObject());
      return;
    }
  }
  engine::DontDestroyOnLoad(gameObject());
}

void AnimationEventsManager::DestroyParent() {
  if (engine::GameObject* go = parentObj.Get()) engine::Destroy(go);
}

// The position in the table is the number that sceneIndex holds, so 6 gives "Level 0" and an entry
// inserted in the middle would shift the later ones. Outside 0 to 18 the result is empty, which
// OnTriggerEnter reports instead of loading.
std::string ChangeScene::SceneOfIndex(int index) {
  static const char* const kScenes[] = {"splash", "MENU", "MainMenu", "LoadingScene", "LoadingScene_N",
                                        "Underhalls_HOUSE", "Level 0", "Level 1", "Level 2", "RunForYourLifeLevel",
                                        "The PoolRooms", "DarkPoolrooms", "Level Fun", "THE HUB", "Kitty",
                                        "Level 94", "The End", "Level 9223372036854775807", "ENDGAME"};
  if (index < 0 || index >= static_cast<int>(std::size(kScenes))) return {};
  return kScenes[index];
}

void ChangeScene::Awake() {
  if (!saveSystem) saveSystem = gameObject()->GetComponent("InventoryPlus.SaveSystem");
}

void ChangeScene::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(playerTag)) return;
  if (engine::Component* save = saveSystem.Get()) {
    std::string error;
    // SaveData is found by name, so this code needs no SaveSystem type. It is invoked before
    // LoadScene, so the save comes ahead of the scene change.
    if (const engine::OpInfo* op = save->Type().FindOp("SaveData")) op->invoke(save, {}, error);
  }
  std::string scene = SceneOfIndex(sceneIndex);
  if (scene.empty()) {
    engine::Log::Error("ChangeScene: there is no scene number {}", sceneIndex);
    return;
  }
  engine::SceneManager::LoadScene(scene);
}

void PlayerController::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void PlayerController::Update() {
  if (!controllerEnabled) return;
  engine::Vec2 v{engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical")};
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  // Brings a diagonal to the same speed as a straight move: (1, 1) has length 1.41 and becomes
  // (0.71, 0.71). The threshold avoids dividing by zero.
  if (len > 0.00001f) v = {v.x / len, v.y / len};
  targetVelocity = {v.x * moveSpeed, v.y * moveSpeed};
  if (engine::GameObject* c = character.Get()) {
    if (v.x < 0) c->transform().SetLocalScale(leftFacing);
    else if (v.x > 0) c->transform().SetLocalScale(rightFacing);
  }
}

void PlayerController::FixedUpdate() {
  // k is the share of the remaining gap closed per fixed step: 0.25 from 0 towards 4 gives 1, then
  // 1.75. Above 1 it would overshoot, hence the clamp.
  float k = std::clamp(moveSmoothness, 0.f, 1.f);
  currentVelocity = {currentVelocity.x + (targetVelocity.x - currentVelocity.x) * k,
                     currentVelocity.y + (targetVelocity.y - currentVelocity.y) * k};
  // The flat rooms lie on the ground plane: the second axis is depth.
  if (engine::Rigidbody* body = rb.Get()) body->SetVelocity({currentVelocity.x, 0, currentVelocity.y});
}

Inventory* PlayerController::InventoryOf(engine::GameObject* player) {
  if (!player) return nullptr;
  if (auto* own = player->GetComponent<PlayerController>())
    if (Inventory* bag = own->inventory.Get()) return bag;
  return player->GetComponentInChildren<Inventory>(true);
}

void PlayerController::EnableController(bool enable) {
  // Update stops writing targetVelocity once disabled while FixedUpdate goes on, so without this
  // the body would keep its last speed.
  if (!enable) targetVelocity = {};
  controllerEnabled = enable;
}

}  // namespace InventoryPlus

void ItemDrag::Awake() {
  m_gameControll = engine::FindObjectOfType<GameControll>();
  m_interactScript = engine::FindObjectOfType<TapToUse>();
  m_mySlot = gameObject()->GetComponentInParent<Slot>();
  if (engine::Transform* p = transform().parent()) m_parent = p->gameObject();
  if (GameControll* gc = m_gameControll.Get()) m_newParent = gc->gameControllPanel;
}

void ItemDrag::OnDrag(engine::PointerEventData& e) {
  if (engine::GameObject* over = m_newParent.Get()) transform().SetParent(&over->transform());
  GameControll* gc = m_gameControll.Get();
  engine::Vec2 at = engine::Input::mousePosition();
  // Touch mode with no finger down (a mouse drag on a touch build): follow the pointer.
  if (gc && gc->m_mobileTouchInput && engine::Input::touchCount() > 0) at = engine::Input::GetTouch(0).position;
  (void)e;
  if (auto* rect = GetComponent<engine::UIRect>()) rect->SetScreenPosition(at);
}

void ItemDrag::OnEndDrag(engine::PointerEventData& e) {
  (void)e;
  Slot* slot = m_mySlot.Get();
  if (TapToUse* interact = m_interactScript.Get(); interact && slot) interact->DropItemCheck(slot->m_itemID);
  if (engine::GameObject* home = m_parent.Get()) transform().SetParent(&home->transform());
  // Done whatever came of DropItemCheck, so the icon is back at its slot's origin for the next
  // drag.
  if (auto* rect = GetComponent<engine::UIRect>()) rect->anchoredPosition = {};
  transform().SetLocalPosition({});
}
