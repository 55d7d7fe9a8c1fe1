// The computer of the end: its texts at their seconds, the beep twice on accepting, the countdown
// run out (the monster loose for forty seconds, then the offer again), the books drawn and found,
// a retry after a failed attempt, a win while the monster is loose, and the leave: the next level
// stored, the portal open and the push of a player standing close.
#include "engine/physics/character_controller.h"
#include "engine/store/preference_store.h"
#include "finale/the_end.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

// The tests build a room with a computer, hidden books, a monster and a portal, then play the
// puzzle through the computer's and the books' Interaction methods. Each step is checked by the
// screen text, by puzzlePart and by which objects are active. LoadRoom must come first, as it sets
// the computer and button pointers the other helpers use, and loading again replaces them. Times
// are measured from the accepting Interaction and fall just before or just after a change.
class TheEndTest : public PlayerFixture {
 protected:
  static constexpr Vec3 kComputer{6, 1.05f, 4.5f};

  // timePuzzle is the limit in seconds that the screen counts up to. Up to eight books fit in two
  // rows of four, 1.5 apart, so their boxes of size 1 do not overlap. They start inactive, and it
  // is the puzzle that shows some of them.
  void LoadRoom(int books = 6, int timePuzzle = 60, Vec3 playerAt = {3, 1.05f, 3}) {
    Json scene = PlayerScene({{"interactBT", "InteractButton"}}, Json::object(), playerAt);
    Json& o = scene["objects"];
    o.push_back(Widget("InteractButton", "Button", false));
    Json bookList = Json::array();
    for (int i = 0; i < books; ++i) {
      std::string name = "Book" + std::to_string(i);
      bookList.push_back(name);
      o.push_back({{"name", name}, {"active", false}, {"position", {14 + 1.5 * (i % 4), 1, 3 + 6 * (i / 4)}},
                   {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}},
                                               {{"type", "BookSystem"}, {"pcAS", "Computer"}, {"mainAudio", "pickup"},
                                                {"thisCollider", {{"object", name}, {"component", "BoxCollider"}}},
                                                {"computer", "Computer"}}})}});
    }
    o.push_back({{"name", "Monster"}, {"active", false}});
    o.push_back({{"name", "Portal"}, {"active", false}});
    o.push_back({{"name", "Computer"}, {"position", {kComputer.x, kComputer.y, kComputer.z}},
                 {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1.2, 1.2, 1.2}}},
                                             {{"type", "AudioSource"}, {"playOnAwake", false}},
                                             {{"type", "TheEndScript"}, {"enemy", "Monster"},
                                              {"computerText", {{"object", "Computer/Screen"}, {"component", "TextMesh"}}},
                                              {"countdown", "typing"}, {"puzzleBooks", bookList}, {"mainAS", "Computer"},
                                              {"beep", "click"}, {"beepOnce", "ui_click"}, {"portal", "Portal"},
                                              {"timePuzzle", timePuzzle}}})},
                 {"children", Json::array({{{"name", "Screen"}, {"components", Json::array({{{"type", "TextMesh"}}})}}})}});
    Load(scene);
    computer = engine::FindObjectOfType<TheEndScript>();
    button = Object("InteractButton")->GetComponent<engine::Button>();
    ASSERT_NE(computer, nullptr);
  }
  std::string Screen() const { return computer->ScreenText(); }
  // The books are given this same source as pcAS, so the tests compare counts only over stretches
  // in which no book is touched.
  int Beeps() const { return Object("Computer")->GetComponent<engine::AudioSource>()->OneShotCount(); }
  // The search passes over inactive objects, so this gives the drawn books only. A found book
  // stays active and is still among them.
  static std::vector<BookSystem*> Shown() {
    std::vector<BookSystem*> shown;
    for (BookSystem* b : engine::FindObjectsOfType<BookSystem>()) shown.push_back(b);
    return shown;
  }
  // Finds n of the books on show that are still to be found.
  void Find(int n) {
    for (BookSystem* b : Shown()) {
      if (n == 0) break;
      // A found book has its collider switched off, which is how it is told from one still to be
      // found.
      if (b->thisCollider.Get()->enabled()) {
        b->Interaction();
        --n;
      }
    }
    ASSERT_EQ(n, 0) << "not enough books to find";
  }
  float LeaveFrom(Vec3 at);
  // Ends a little after the monster is let loose, but well before the second chance.
  void RunOut() { Seconds(TheEndScript::kCountdownLead + static_cast<float>(computer->timePuzzle) + 0.1f); }
  TheEndScript* computer = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(TheEndTest, TheScreenCountsTheSecondsOfTheSearch) {
  // The short limit shows that the text and the end both follow timePuzzle and not a fixed number.
  for (int limit : {60, 7}) {
    LoadRoom(6, limit);
    EXPECT_EQ(Screen(), TheEndScript::kOfferText);
    computer->Interaction();
    EXPECT_EQ(Beeps(), 2) << "accepting beeps in the start and again in the third check";
    EXPECT_EQ(computer->puzzlePart, TheEndScript::kSearching);
    EXPECT_EQ(Screen(), TheEndScript::kStartText);
    Seconds(4.9f);
    EXPECT_EQ(Screen(), TheEndScript::kStartText);
    // Now 5.1 s after accepting: the first number appears at 5 s, and one more follows each
    // second.
    Seconds(0.2f);
    EXPECT_EQ(Screen(), "1 OUT OF " + std::to_string(limit) + " HAS PASSED \n BE QUICK OR MEET YOUR END...");
    EXPECT_EQ(computer->currentNumber, 1);
    // Pressing on the computer meanwhile only beeps.
    int before = Beeps();
    computer->Interaction();
    EXPECT_EQ(Beeps(), before + 1);
    EXPECT_EQ(computer->puzzlePart, TheEndScript::kSearching);
    // With a limit of 7 this is 5.1 + 5 = 10.1 s, where 6 is shown. One second later the count
    // would reach 7, and the dead text takes its place.
    Seconds(static_cast<float>(limit) - 2);
    EXPECT_EQ(Screen(), TheEndScript::CountdownText(limit - 1, limit)) << limit;
    EXPECT_FALSE(Active("Monster"));
    Seconds(1);
    EXPECT_EQ(Screen(), TheEndScript::kDeadText) << limit;
    EXPECT_TRUE(Active("Monster"));
    EXPECT_EQ(computer->puzzlePart, TheEndScript::kSearching);
    // The monster came out about 0.1 s ago, so this stops about 0.1 s before the wait ends, and
    // the next step goes past it.
    Seconds(TheEndScript::kSecondChanceWait - 0.2f);
    EXPECT_TRUE(Active("Monster"));
    Seconds(0.4f);
    EXPECT_EQ(Screen(), TheEndScript::kAgainText);
    EXPECT_FALSE(Active("Monster"));
    EXPECT_EQ(computer->puzzlePart, TheEndScript::kOffering);
    // A new attempt counts from one again.
    computer->Interaction();
    Seconds(5.1f);
    EXPECT_EQ(computer->currentNumber, 1);
  }
}

TEST_F(TheEndTest, FourDistinctBooksShowOrAllWhenThereAreFewer) {
  struct Case {
    int books, shown;
  };
  // Drawing one book twice would leave fewer than four active, so the count also proves that the
  // books are distinct.
  for (const Case c : {Case{8, 4}, Case{4, 4}, Case{3, 3}}) {
    LoadRoom(c.books);
    EXPECT_TRUE(Shown().empty());
    computer->StartPuzzle();
    EXPECT_EQ(static_cast<int>(Shown().size()), c.shown) << c.books;
  }
}

TEST_F(TheEndTest, ThreeBooksWinAndStopTheCountdown) {
  LoadRoom(6, 60);
  computer->Interaction();
  // 59 appears at 5 + 58 = 63 s and the monster is due at 64 s. The win at 63.5 s therefore comes
  // within the last second.
  Seconds(5 + 58.5f);  // at second 59
  Find(2);
  EXPECT_EQ(computer->puzzlePart, TheEndScript::kSearching);
  Find(1);
  EXPECT_EQ(computer->puzzlePart, TheEndScript::kFound);
  EXPECT_EQ(Screen(), TheEndScript::kFoundText);
  // Goes to 66.5 s, well past the moment the monster would have come out.
  Seconds(3);
  EXPECT_EQ(Screen(), TheEndScript::kFoundText) << "the countdown went on";
  EXPECT_FALSE(Active("Monster"));
  // A fourth book changes nothing, and a found one can't be counted again.
  Find(1);
  // GetBook is called directly on a book already found, past the switched-off collider, and the
  // count must stay at 4.
  Shown().front()->GetBook();
  EXPECT_EQ(computer->booksGot, 4);
  EXPECT_EQ(computer->puzzlePart, TheEndScript::kFound);
  EXPECT_EQ(Screen(), TheEndScript::kFoundText);
}

TEST_F(TheEndTest, ARetryAfterAFailedSearchCanBeWon) {
  // With just four books every attempt draws them all, so the two found in the first attempt are
  // sure to be on show again in the second.
  LoadRoom(4, 5);
  computer->Interaction();
  Find(2);
  RunOut();
  Seconds(TheEndScript::kSecondChanceWait + 0.2f);
  ASSERT_EQ(computer->puzzlePart, TheEndScript::kOffering);
  computer->Interaction();
  ASSERT_EQ(Shown().size(), 4u);
  for (BookSystem* b : Shown()) EXPECT_TRUE(b->thisCollider.Get()->enabled()) << "a book found before stayed uncountable";
  EXPECT_EQ(computer->booksGot, 0);
  // The two books of the failed attempt do not carry over: three have to be found anew.
  Find(3);
  EXPECT_EQ(computer->puzzlePart, TheEndScript::kFound);
}

TEST_F(TheEndTest, WinningWhileTheMonsterIsLoosePutsItAway) {
  LoadRoom(6, 5);
  computer->Interaction();
  Find(2);
  RunOut();
  ASSERT_TRUE(Active("Monster"));
  // Part of the way into the second-chance wait, so that wait is still pending when the third book
  // is found.
  Seconds(10);
  Find(1);
  EXPECT_EQ(computer->puzzlePart, TheEndScript::kFound);
  EXPECT_FALSE(Active("Monster"));
  // By now the pending second chance would have put the offer back on the screen and undone the
  // win.
  Seconds(TheEndScript::kSecondChanceWait);
  EXPECT_EQ(Screen(), TheEndScript::kFoundText) << "the second chance still ran";
  EXPECT_EQ(computer->puzzlePart, TheEndScript::kFound);
}

// The search won with the player standing at `at`; returns how far along x the portal's opening moved him.
float TheEndTest::LeaveFrom(Vec3 at) {
  // This helper returns a value, so it can use only EXPECT checks; the fatal ASSERT forms need a
  // void function.
  LoadRoom(6, 60, at);
  // The store outlives the room, so a level saved by an earlier test would spoil the HasKey check
  // below.
  engine::PreferenceStore::DeleteKey("LevelLoad");
  computer->Interaction();
  Find(3);
  // The button starts inactive and without a listener. Both are set here, or the checks that
  // leaving clears them would pass on their own.
  button->gameObject()->SetActive(true);
  button->onClick.AddListener([] {});
  computer->Interaction();
  EXPECT_EQ(computer->puzzlePart, TheEndScript::kLeaving);
  EXPECT_EQ(Screen(), TheEndScript::kLeaveText);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_EQ(button->onClick.ListenerCount(), 0u);
  int beeps = Beeps();
  computer->Interaction();  // leaving: nothing
  EXPECT_EQ(Beeps(), beeps);
  Seconds(TheEndScript::kLeaveWait - 0.1f);
  EXPECT_FALSE(Active("Portal"));
  EXPECT_FALSE(engine::PreferenceStore::HasKey("LevelLoad"));
  // Taken 0.1 s before the portal opens, so the difference holds the whole push and hardly
  // anything else.
  const float before = player->transform().position().x;
  Seconds(0.2f);
  EXPECT_TRUE(Active("Portal"));
  EXPECT_EQ(engine::PreferenceStore::GetString("LevelLoad"), TheEndScript::kNextLevel);
  Seconds(0.5f);
  return player->transform().position().x - before;
}

TEST_F(TheEndTest, LeavingOpensThePortalAndBlastsAPlayerCloseAway) {
  // The player stands 2 from the computer with the same z, so the push runs along x alone, where
  // LeaveFrom measures it.
  EXPECT_NEAR(LeaveFrom({8, 1.05f, 4.5f}), TheEndScript::kPushSpeed * TheEndScript::kPushTime, 0.7f);
}

TEST_F(TheEndTest, APlayerFartherThanTheBlastStaysPut) {
  // Here the distance is 6.
  EXPECT_NEAR(LeaveFrom({12, 1.05f, 4.5f}), 0, 0.05f);
}

TEST_F(TheEndTest, LeavingTheVolumesTakesTheButtonAway) {
  // With a single book in the room, Book0 is sure to be drawn. StartPuzzle has to activate it, as
  // an inactive book has no working trigger to leave.
  LoadRoom(1);
  computer->StartPuzzle();
  for (const char* volume : {"Computer", "Book0"}) {
    Vec3 at = Object(volume)->transform().position();
    player->transform().SetPosition({at.x, 1.05f, at.z});
    Frames(3);
    // Set by hand once the player is inside, so whatever entering did to the button does not
    // matter and only the exit is tested.
    button->gameObject()->SetActive(true);
    button->onClick.AddListener([] {});
    // Outside both volumes: the computer's box begins at x = 5.4 and the book's at 13.5.
    player->transform().SetPosition({3, 1.05f, 3});
    Frames(3);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << volume;
    EXPECT_EQ(button->onClick.ListenerCount(), 0u) << volume;
  }
}

}  // namespace
}  // namespace murk::testing
