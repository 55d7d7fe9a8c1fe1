#pragma once
// The talking computer of "The End" and the books of its search. Accepting its offer scatters four
// books; three found within the countdown open the portal and blast the player away from it, and a
// countdown run out lets the monster loose for a while before the offer comes again.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class TheEndScript : public engine::Component {
  MURK_COMPONENT(TheEndScript, engine::Component)
 public:
  // The computer's states (puzzlePart).
  static constexpr int kOffering = 1, kSearching = 0, kFound = 2, kLeaving = 7;
  static constexpr int kBooksDrawn = 4, kBooksToWin = 3;
  static constexpr float kCountdownLead = 5, kSecondChanceWait = 40, kLeaveWait = 10;
  static constexpr float kPushRadius = 5, kPushSpeed = 30, kPushLift = 2, kPushTime = 0.3f;
  static constexpr const char* kNextLevel = "Level 9223372036854775807";

  static constexpr const char* kOfferText = "DO YOU WANT TO LEAVE?...";
  static constexpr const char* kStartText = "FINE \n IT WON'T BE EASY! \n FIND ALL OF THEM BEFORE THE TIMER ENDS OR MEET THE END...";
  static constexpr const char* kDeadText = " YOU ARE DEAD...";
  static constexpr const char* kAgainText = " WANT TO TRY AGAIN?...";
  static constexpr const char* kFoundText = "PRESS ANYTHING TO CONTINUE...";
  static constexpr const char* kLeaveText = "CONGRATULATIONS...";

  MURK_FIELD(engine::Ref<engine::GameObject>, enemy);
  MURK_FIELD(engine::Ref<engine::TextMesh>, computerText);
  MURK_FIELD(engine::AudioClipRef, countdown);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, puzzleBooks);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, pickUP);
  MURK_FIELD(int, puzzlePart) = kOffering;
  MURK_FIELD(int, timePuzzle) = 60;
  MURK_FIELD(int, currentNumber) = 0;
  MURK_FIELD(engine::Ref<engine::AudioSource>, mainAS);
  MURK_FIELD(engine::AudioClipRef, beep);
  MURK_FIELD(engine::AudioClipRef, beepOnce);
  MURK_FIELD(engine::Ref<engine::GameObject>, gameControl);
  MURK_FIELD(engine::Ref<engine::GameObject>, portal);
  MURK_FIELD(int, booksGot) = 0;

  void Interaction();
  MURK_OP(Interaction)
  void StartPuzzle();
  MURK_OP(StartPuzzle)
  void LeaveEnd();
  MURK_OP(LeaveEnd)
  void Beep();
  MURK_OP(Beep)
  // A book of the search was found (BookSystem counts it here).
  void BookFound();
  // The text on the screen now.
  std::string ScreenText() const;

  void Start() override;
  void OnTriggerExit(engine::Collider* other) override;

  static std::string CountdownText(int passed, int of);

 private:
  void Show(const std::string& text);
  void Play(const engine::AudioClipRef& clip);
  void ClearInteract();
  void ResetBooks();
  void DrawBooks();
  engine::Task Countdown();
  engine::Task SecondChance();
  engine::Task Leave();
  engine::Task Push(engine::Ref<engine::GameObject> target, engine::Vec3 velocity);
};

class BookSystem : public engine::Component {
  MURK_COMPONENT(BookSystem, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::AudioSource>, pcAS);
  MURK_FIELD(engine::AudioClipRef, mainAudio);
  MURK_FIELD(int, booksGotten) = 0;
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, pickUP);
  MURK_FIELD(engine::Ref<engine::BoxCollider>, thisCollider);
  MURK_FIELD(engine::Ref<TheEndScript>, computer);

  void Interaction();
  MURK_OP(Interaction)
  void GetBook();
  MURK_OP(GetBook)

  void OnEnable() override;
  void OnTriggerExit(engine::Collider* other) override;
};
