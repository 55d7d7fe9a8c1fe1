#include "levels/game_end_trigger.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "levels/go_to_level.h"
#include "levels/level_catalogue.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(GameEndTrigger)

namespace {
constexpr const char* kWayOnButton = "WinWayOnButton";
}

// The controller arrives from an earlier level or is the scene's own: either way it is the one
// controller of the run.
void GameEndTrigger::Awake() { m_gameControll = engine::FindObjectOfType<GameControll>(); }

void GameEndTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (!m_gameControll) m_gameControll = engine::FindObjectOfType<GameControll>();
  GameControll* gc = m_gameControll.Require("GameEndTrigger.m_gameControll");
  if (!gc) return;
  if (gc->m_currenPicturestCount == gc->m_needPicturesCount) {
    gc->GameWin();
    OfferWayOn();
  } else {
    gc->ShowTip();
  }
}

// The win panel belongs to the controller, which outlives this level; its way-on button is
// taken over here, for this level's next destination.
void GameEndTrigger::OfferWayOn() {
  GameControll* gc = m_gameControll.Get();
  engine::GameObject* panel = gc ? gc->gameWinPanel.Get() : nullptr;
  engine::Transform* found = panel ? panel->transform().Find(kWayOnButton) : nullptr;
  engine::GameObject* buttonObject = found ? found->gameObject() : nullptr;
  if (!buttonObject) return;
  auto* button = buttonObject->GetComponent<engine::Button>();
  auto* door = GetComponent<GoToLevel>();
  bool open = door && DestinationExists(door->levelToGo);
  buttonObject->SetActive(open);
  if (!button || !open) {
    if (door) engine::Log::Message("Picture exit: the way on to '{}' is not open yet", door->levelToGo);
    return;
  }
  button->onClick.RemoveAllListeners();
  engine::Ref<GoToLevel> way = door;
  engine::Ref<GameControll> controller = gc;
  button->onClick.AddListener([way, controller] {
    GoToLevel* d = way.Get();
    GameControll* c = controller.Get();
    if (!d || !c || !d->EnterDoor()) return;
    // The won level is left: the player walks on in the next one.
    if (engine::GameObject* win = c->gameWinPanel.Get()) win->SetActive(false);
    if (engine::GameObject* hud = c->gameControllPanel.Get()) hud->SetActive(true);
    if (PlayerController* p = c->player.Get()) p->locked = p->lockedByDying = false;
  });
}
