/*
 * Runs a timed book hunt as a state machine held in puzzlePart. Interaction takes it from
 * kOffering to kSearching and, once enough books are in, from kFound to kLeaving; a countdown that
 * runs out leads through SecondChance back to kOffering. Coroutines carry the waits, and the state
 * decides what the next use of the computer does. A book reports to BookFound and switches its
 * collider off as the mark that it has been counted; a new attempt switches it back on.
 */
#include "finale/the_end.h"

#include <algorithm>
#include <set>

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "play/player_controller.h"

MURK_REGISTER(TheEndScript)
MURK_REGISTER(BookSystem)

using engine::GameObject;

namespace {

GameObject* FindPlayer(engine::Ref<GameObject>& player) {
  if (!player) player = GameObject::FindWithTag(Tags::Player);
  return player.Get();
}

engine::Button* InteractButtonOf(GameObject* player) {
  auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
  return pc ? pc->interactBT.Get() : nullptr;
}

void ClearButton(engine::Button* button) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->gameObject()->SetActive(false);
}

bool IsPlayer(const engine::Collider* c) { return c && c->CompareTag(Tags::Player); }

// The player object a collider belongs to: its own object or one above it tagged "Player".
GameObject* PlayerOwning(engine::Collider* c) {
  for (engine::Transform* t = c ? &c->transform() : nullptr; t; t = t->parent())
    if (t->gameObject()->CompareTag(Tags::Player)) return t->gameObject();
  return nullptr;
}

}  // namespace

// ---- TheEndScript ------------------------------------------------------------------------------

void TheEndScript::Start() {
  Show(kOfferText);
  GameObject* p = FindPlayer(player);
  if (!pickUP) pickUP = InteractButtonOf(p);
  if (!gameControl) gameControl = GameObject::FindWithTag(Tags::GameController);
}

std::string TheEndScript::ScreenText() const {
  const engine::TextMesh* t = computerText.Get();
  return t ? t->text : std::string();
}

std::string TheEndScript::CountdownText(int passed, int of) {
  return std::to_string(passed) + " OUT OF " + std::to_string(of) + " HAS PASSED \n BE QUICK OR MEET YOUR END...";
}

void TheEndScript::Show(const std::string& text) {
  if (engine::TextMesh* t = computerText.Require("TheEndScript.computerText")) t->text = text;
}

void TheEndScript::Play(const engine::AudioClipRef& clip) {
  if (engine::AudioSource* as = mainAS.Require("TheEndScript.mainAS")) as->PlayOneShot(clip);
}

void TheEndScript::ClearInteract() { ClearButton(pickUP.Get()); }

// Each check reads the state the one before may have changed: accepting the offer beeps twice.
void TheEndScript::Interaction() {
  if (puzzlePart == kOffering) StartPuzzle();
  // LeaveEnd moves on to kLeaving (7), which none of these checks match, so further uses during
  // the wait do nothing.
  if (puzzlePart == kFound) LeaveEnd();
  if (puzzlePart == kSearching) Beep();
}

void TheEndScript::Beep() { Play(beep); }

void TheEndScript::StartPuzzle() {
  Show(kStartText);
  Play(beep);
  booksGot = 0;
  currentNumber = 0;
  // The reset comes before the draw: it hides the books, and in the other order it would hide the
  // ones just drawn.
  ResetBooks();
  DrawBooks();
  ClearInteract();
  puzzlePart = kSearching;
  // A countdown still running would raise currentNumber alongside the new one, and the time would
  // pass twice as fast.
  StopCoroutine("Countdown");
  StartCoroutine(Countdown(), "Countdown");
}

// Books found in a failed attempt would otherwise stay uncountable: a retry with two of them gone
// could never be won. Every book goes back, hidden and countable.
void TheEndScript::ResetBooks() {
  for (engine::Ref<GameObject>& ref : puzzleBooks) {
    GameObject* book = ref.Get();
    if (!book) continue;
    book->SetActive(false);
    if (auto* b = book->GetComponent<BookSystem>())
      if (engine::BoxCollider* c = b->thisCollider.Get()) c->SetEnabled(true);
  }
}

void TheEndScript::DrawBooks() {
  // Draws without repeats by removing each drawn index from the list. With left = {0, 1, 2, 3, 4}
  // and at = 1, book 1 is shown and left becomes {0, 2, 3, 4}. Empty references do not enter the
  // list, which is why the Get() below needs no check.
  std::vector<size_t> left;
  for (size_t i = 0; i < puzzleBooks.size(); ++i)
    if (puzzleBooks[i]) left.push_back(i);
  if (left.size() < static_cast<size_t>(kBooksDrawn))
    engine::Log::Warning("TheEndScript: only {} books to draw from; {} show", left.size(), left.size());
  for (int n = 0; n < kBooksDrawn && !left.empty(); ++n) {
    auto at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
    puzzleBooks[left[at]].Get()->SetActive(true);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

// Each tick is due a whole second after the one before, counted from the start, so the frames a
// wait overruns by do not pile up over the minute.
engine::Task TheEndScript::Countdown() {
  // With timePuzzle at 60, tick 1 is due at 5 s and tick 60 at 64 s. If the first wait ends at
  // 5.02 s, the next one lasts 0.98 s.
  double due = engine::Time::time() + kCountdownLead;
  co_await engine::Wait(kCountdownLead);
  while (currentNumber < timePuzzle) {
    ++currentNumber;
    Show(CountdownText(currentNumber, timePuzzle));
    Play(beepOnce);
    if (currentNumber == timePuzzle) {
      Show(kDeadText);
      StartCoroutine(SecondChance(), "SecondChance");
      // Until SecondChance sets kOffering 40 seconds later, using the computer just beeps. The
      // books stay out, so a third find in that time still wins.
      puzzlePart = kSearching;
      if (GameObject* e = enemy.Require("TheEndScript.enemy")) e->SetActive(true);
      co_return;
    }
    due += 1;
    co_await engine::Wait(due - engine::Time::time());
  }
}

engine::Task TheEndScript::SecondChance() {
  co_await engine::Wait(kSecondChanceWait);
  puzzlePart = kOffering;
  Show(kAgainText);
  Play(beep);
  if (GameObject* e = enemy.Get()) e->SetActive(false);
}

void TheEndScript::BookFound() {
  ++booksGot;
  // Tests for exactly three, not three or more: four books are drawn, and a fourth find must not
  // put kLeaving back to kFound or stop the Leave coroutine.
  if (booksGot != kBooksToWin) return;
  puzzlePart = kFound;
  StopAllCoroutines();
  Show(kFoundText);
  // The second chance is what puts a loose monster away; stopped with it, the monster goes now.
  if (GameObject* e = enemy.Get()) e->SetActive(false);
}

void TheEndScript::LeaveEnd() {
  Show(kLeaveText);
  Play(countdown);
  ClearInteract();
  puzzlePart = kLeaving;
  StartCoroutine(Leave(), "Leave");
}

engine::Task TheEndScript::Leave() {
  co_await engine::Wait(kLeaveWait);
  engine::PreferenceStore::SetString("LevelLoad", kNextLevel);
  engine::PreferenceStore::Save();
  if (GameObject* p = portal.Require("TheEndScript.portal")) p->SetActive(true);
  const engine::Vec3 from = transform().position();
  std::set<GameObject*> pushed;  // a player with several colliders is pushed once
  for (engine::Collider* c : engine::Physics::OverlapSphere(from, kPushRadius)) {
    GameObject* target = PlayerOwning(c);
    if (!target || !pushed.insert(target).second) continue;
    engine::Vec3 d = target->transform().position() - from;
    float length = d.Length();
    // A player standing exactly on the computer's position has no direction to be pushed in; the
    // zero vector leaves him just the lift.
    engine::Vec3 direction = length > 1e-5f ? d / length : engine::Vec3{};
    // For direction (1, 0, 0) the velocity is (30, 2, 0); over the 0.3 s of kPushTime that is
    // about 9 units away and 0.6 up.
    StartCoroutine(Push(target, direction * kPushSpeed + engine::Vec3{0, 1, 0} * kPushLift), "Push");
  }
}

// The target is resolved again each frame, so the push ends if the player or his controller is
// gone. Scaling by deltaTime keeps the distance about the same at different frame rates.
engine::Task TheEndScript::Push(engine::Ref<GameObject> target, engine::Vec3 velocity) {
  const double start = engine::Time::time();
  while (engine::Time::time() - start < kPushTime) {
    GameObject* go = target.Get();
    auto* cc = go ? go->GetComponent<engine::CharacterController>() : nullptr;
    if (!cc) co_return;
    cc->Move(velocity * engine::Time::deltaTime());
    co_await engine::NextFrame();
  }
}

void TheEndScript::OnTriggerExit(engine::Collider* other) {
  if (IsPlayer(other)) ClearInteract();
}

// ---- BookSystem --------------------------------------------------------------------------------

void BookSystem::OnEnable() {
  pickUP = InteractButtonOf(FindPlayer(player));
  if (!computer) computer = engine::FindObjectOfType<TheEndScript>();
}

void BookSystem::Interaction() { GetBook(); }

void BookSystem::GetBook() {
  TheEndScript* c = computer.Require("BookSystem.computer");
  // Leaves before the collider is touched, so a book that finds no computer is not marked as
  // counted.
  if (!c) return;
  if (engine::BoxCollider* box = thisCollider.Get()) {
    if (!box->enabled()) return;  // counted already
    box->SetEnabled(false);
  }
  if (engine::AudioSource* as = pcAS.Require("BookSystem.pcAS")) as->PlayOneShot(mainAudio);
  c->BookFound();
}

void BookSystem::OnTriggerExit(engine::Collider* other) {
  if (IsPlayer(other)) ClearButton(pickUP.Get());
}
