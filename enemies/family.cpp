/*
 * Plays the reactions of two kinds of child to the player and, at a homecoming, turns the screen
 * white and loads the menu. Walking into a child's trigger binds the player's interact button to
 * that child, and the press leads to a short cheer or to the homecoming. Both classes go through
 * the helpers in the unnamed namespace, which resolve their references at the moment of use
 * because objects can vanish between calls. A homecoming runs once per child, guarded by a flag,
 * and continues as a coroutine timed in real seconds.
 */
#include "enemies/family.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/packages/localization_terms.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "levels/level_catalogue.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(baby)
MURK_REGISTER(baby1)

using engine::GameObject;
using engine::Ref;

namespace {

// Null both when the player is gone and when it carries no PlayerController, so callers need a
// single check.
PlayerController* ControllerOf(const Ref<GameObject>& player) {
  GameObject* go = player.Get();
  return go ? go->GetComponent<PlayerController>() : nullptr;
}

void ShowTerm(const Ref<GameObject>& controlGAME, const char* term) {
  GameObject* go = controlGAME.Require("baby.controlGAME");
  GameControll* gc = go ? go->GetComponent<GameControll>() : nullptr;
  if (!gc) return;
  std::optional<std::string> text = engine::LocalizationTerms::Translate(term);
  // A missing term leaves the previous tip untouched rather than showing a blank one.
  if (!text) {
    engine::Log::Warning("baby: no localization term '{}'", term);
    return;
  }
  // ShowTip receives only numbers, so the text has to be in place before the call.
  gc->tipToShow = *text;
  gc->ShowTip(1, 2);
}

// The cheer plays the clip once; the homecoming passes loop = true so that it keeps sounding under
// the fade.
void PlayHappy(const Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip, bool loop) {
  engine::AudioSource* as = source.Require("baby.babyAS");
  if (!as) return;
  as->clip = clip;
  as->loop = loop;
  as->Play();
}

// Deactivates the button's whole object. Its listeners stay bound, so showing it again is enough
// to make it work.
void Hide(const Ref<engine::Button>& button) {
  if (engine::Button* b = button.Get()) b->gameObject()->SetActive(false);
}

// Only the box collider goes; the child itself stays active and can still animate.
void SwitchOffChild(const Ref<GameObject>& babyChar) {
  if (GameObject* c = babyChar.Require("baby.babyChar"))
    if (auto* box = c->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void FireHappy(const Ref<engine::Animator>& animator) {
  if (engine::Animator* a = animator.Require("baby.babyanim")) a->SetTrigger("Happy");
}

// The world goes white: the level panel over everything, its caption hidden.
void FadeToWhite(const Ref<GameObject>& player) {
  PlayerController* pc = ControllerOf(player);
  if (!pc) {
    engine::Log::Warning("baby: no player to fade");
    return;
  }
  if (engine::Image* panel = pc->levelPanel.Require("PlayerController.levelPanel")) {
    // The object and the image are both switched on before the fade starts, since either may have
    // been off until now.
    panel->gameObject()->SetActive(true);
    panel->SetEnabled(true);
    panel->color = engine::Color::White();
    panel->CrossFadeAlpha(1, kHomecomingFadeTime, true);
  }
  // baby1::WaitMenu switches this same text on again for the end text.
  if (engine::Text* text = pc->levelText.Get()) text->SetEnabled(false);
}

// The menu starts without the player and the controller: both are destroyed every frame of the
// load, whatever survives into it.
engine::Task LoadMenuWithoutSurvivors(Ref<GameObject> player, Ref<GameObject> controller) {
  // The references are taken by value, so the coroutine keeps its own copies across the waits.
  auto op = engine::SceneManager::LoadSceneAsync(kMenuScene);
  // A failed load has to end the loop too, otherwise it would wait for a completion that may not
  // come.
  while (!op->isDone && !op->failed) {
    if (GameObject* p = player.Get()) engine::Destroy(p);
    if (GameObject* gc = controller.Get()) engine::Destroy(gc);
    co_await engine::NextFrame();
  }
  if (op->failed) engine::Log::Error("baby: the menu could not be loaded");
}

// Steps shared by both children's happy reaction: the giggle once, the jump, the button and the
// child's collider off. False when the game was finished: the caller comes home instead.
bool Cheer(const Ref<GameObject>& player, const Ref<engine::AudioSource>& babyAS, const engine::AudioClipRef& happySound,
           const Ref<engine::Animator>& babyanim, const Ref<engine::Button>& playerInteract,
           const Ref<GameObject>& babyChar) {
  PlayerController* pc = ControllerOf(player);
  // Tested before anything plays, so a false return leaves no half-done cheer behind. Without a
  // player controller the game counts as unfinished and the child cheers.
  if (pc && pc->finishedGame) return false;
  PlayHappy(babyAS, happySound, false);
  FireHappy(babyanim);
  Hide(playerInteract);
  SwitchOffChild(babyChar);
  return true;
}

}  // namespace

// ---- the home child ---------------------------------------------------------------------

void baby::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  engine::Button* button = playerInteract.Require("baby.playerInteract");
  if (!button) return;
  // The button is shared. Without this, earlier listeners would fire as well, and entering the
  // trigger twice would call HappyBaby twice per press.
  button->onClick.RemoveAllListeners();
  // Captures a Ref instead of the bare pointer: the button can outlive the child, and a press
  // after that does nothing.
  button->onClick.AddListener([self = Ref<baby>(this)] {
    if (baby* b = self.Get()) b->HappyBaby();
  });
}

void baby::TriedToLeave() {
  ShowTerm(controlGAME, "Baby1");
  if (GameObject* go = triedLeave.Require("baby.triedLeave")) go->SetActive(true);
}

void baby::ReturnEscape() { ShowTerm(controlGAME, "Baby4"); }

void baby::HappyBaby() {
  if (!Cheer(player, babyAS, happySound, babyanim, playerInteract, babyChar)) return DaddyComeback();
  // Reached only after a real cheer; on the other path DaddyComeback switches the same block off.
  if (GameObject* block = babyCollider.Get()) block->SetActive(false);
  ShowTerm(controlGAME, "Baby2");
  if (GameObject* food = foodKitchen.Require("baby.foodKitchen")) food->SetActive(true);
}

void baby::DaddyComeback() {
  // Nothing here resets the flag, so a second press cannot restart the fade or start a second menu
  // load.
  if (comeback_) return;
  comeback_ = true;
  PlayHappy(babyAS, happySound, true);
  FireHappy(babyanim);
  Hide(playerInteract);
  ShowTerm(controlGAME, "Baby3");
  SwitchOffChild(babyChar);
  if (GameObject* block = babyCollider.Get()) block->SetActive(false);
  FadeToWhite(player);
  // Nobody is left on the white screen: once it is white, the menu, as at the end of the game.
  StartCoroutine(ReturnToMenu(), "ReturnToMenu");
}

engine::Task baby::ReturnToMenu() {
  // Same length as the fade in FadeToWhite, and in real time like it, so the load begins when the
  // panel is fully white.
  co_await engine::WaitRealtime(kHomecomingFadeTime);
  co_await LoadMenuWithoutSurvivors(player, controlGAME);
}

// ---- the child at the end -----------------------------------------------------------------

void baby1::FindActors() {
  // Looks the actors up by tag, replacing whatever the fields held. Without a player controller
  // the button reference is emptied rather than left pointing at an old one.
  player = GameObject::FindWithTag(Tags::Player);
  PlayerController* pc = ControllerOf(player);
  playerInteract = pc ? pc->interactBT : Ref<engine::Button>();
  controlGAME = GameObject::FindWithTag(Tags::GameController);
}

void baby1::Awake() { FindActors(); }
void baby1::Start() { FindActors(); }

void baby1::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  // Repeated on entry because the player or its button may have been replaced since Start.
  FindActors();
  engine::Button* button = playerInteract.Require("baby1.playerInteract");
  if (!button) return;
  // Undoes the hiding done by OnTriggerExit or by an earlier cheer.
  button->gameObject()->SetActive(true);
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self = Ref<baby1>(this)] {
    if (baby1* b = self.Get()) b->DaddyComeback();
  });
}

void baby1::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  Hide(playerInteract);
}

void baby1::Interaction() { DaddyComeback(); }
void baby1::TriedToLeave() { ShowTerm(controlGAME, "Baby1"); }
void baby1::ReturnEscape() { ShowTerm(controlGAME, "Baby4"); }

void baby1::HappyBaby() {
  if (!Cheer(player, babyAS, happySound, babyanim, playerInteract, babyChar)) return DaddyComeback();
  ShowTerm(controlGAME, "Baby2");
}

void baby1::DaddyComeback() {
  // One ending: a second press during it would start a second one and a second load of the menu.
  if (ending_) return;
  ending_ = true;
  PlayHappy(babyAS, happySound, true);
  FireHappy(babyanim);
  Hide(playerInteract);
  // The longer tip time is set before ShowTerm, so that it is in place when the tip is shown.
  if (GameObject* go = controlGAME.Get())
    if (auto* gc = go->GetComponent<GameControll>()) gc->m_TipShowTime = kEndTipTime;
  ShowTerm(controlGAME, "Baby3");
  SwitchOffChild(babyChar);
  FadeToWhite(player);
  StartCoroutine(WaitMenu(), "WaitMenu");
}

// Counted from the press: the screen is white at 8 seconds, the end text appears at 10 and is
// taken away at 25, when the menu load starts.
engine::Task baby1::WaitMenu() {
  if (engine::AudioSource* music = endGame.Require("baby1.endGame")) {
    music->gameObject()->SetActive(true);
    music->Play();
  }
  co_await engine::WaitRealtime(kMusicTime);
  PlayerController* pc = ControllerOf(player);
  if (engine::Text* text = pc ? pc->levelText.Get() : nullptr) {
    text->gameObject()->SetActive(true);
    text->SetEnabled(true);
    text->color = engine::Color::Black();
    // A missing term gives an empty text, and the ending still runs its full length.
    text->SetText(engine::LocalizationTerms::Translate("EndText").value_or(""));
    text->fontSize = kEndTextSize;
  }
  co_await engine::WaitRealtime(kEndTextTime);
  pc = ControllerOf(player);  // looked up again: nothing held across a wait
  if (engine::Text* text = pc ? pc->levelText.Get() : nullptr) {
    // The text belongs to the player and also serves as the level title, so its colour and size
    // are put back after the ending borrowed them.
    text->SetEnabled(false);
    text->color = engine::Color::White();
    text->fontSize = kLevelTitleSize;
  }
  StartCoroutine(LoadYourAsyncScene(), "LoadYourAsyncScene");
  co_await engine::NextFrame();
}

engine::Task baby1::LoadYourAsyncScene() { co_await LoadMenuWithoutSurvivors(player, controlGAME); }
