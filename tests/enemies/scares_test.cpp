// The staged scares: the two monsters' reveal times, the tagged volume's filter, the reaction that
// restarts its sound, the call that reaches only stalkers (and none destroyed since), the knock's
// speed threshold, the one-shot scare and its guard, the fall.
#include "enemies/scares.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics.h"
#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

// Sets off each scare in a loaded hall and reads what it changed: flags, counters, animator
// values, sounds or the log. Box builds the trigger volumes and Walk puts the player into or out
// of them, while monsters are moved by setting their position. Nobody really walks there, so an
// entry or exit is seen only once some frames have run after the move. The scenes are loaded by
// each test itself, and the knock cases load a fresh one for every speed.
class ScaresTest : public MonsterFixture {
 protected:
  // On a failure the engine's own error lines are printed, before the base class takes the scene
  // down.
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Captured())
        if (e.level == engine::LogLevel::Error) std::cerr << e.text << "\n";
    MonsterFixture::TearDown();
  }
  // The collider is put at the front of the list, ahead of the scripts that depend on it. Its
  // centre is 1 m up and its height 2, so the volume reaches from the floor to 2 m; size sets only
  // width and depth. The list is taken by value, so the caller's stays as it was.
  static Json Box(const char* name, Vec3 at, Json components, float size = 2) {
    components.insert(components.begin(), Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {size, 2, size}}, {"center", {0, 1, 0}}});
    return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", components}};
  }
  // A jump, not a path: volumes lying between the two places are not entered. The three frames let
  // the physics notice the entry or exit.
  void Walk(Vec3 to) {
    player->transform().SetPosition({to.x, 1.05f, to.z});
    Frames(3);
  }
};

TEST_F(ScaresTest, TheTwoMonstersShowAtTenAndSeventySeconds) {
  LoadHall({4, 0, 4}, Json::array({{{"name", "M1"}}, {{"name", "M2"}},
                                   {{"name", "Reveal"}, {"components", Json::array({{{"type", "monsteractive"}, {"monster1", "M1"}, {"monster2", "M2"}}})}}}));
  EXPECT_FALSE(Active("M1"));
  EXPECT_FALSE(Active("M2"));
  EXPECT_NEAR(SecondsUntil([] { return Active("M1"); }, 12), 10, 0.05f);
  EXPECT_FALSE(Active("M2"));
  // The second wait starts when M1 has appeared, so 60 s here means 10 + 60 = 70 s after loading.
  EXPECT_NEAR(SecondsUntil([] { return Active("M2"); }, 62), 60, 0.05f);
}

TEST_F(ScaresTest, ASeenMonsterDucksAwayOnce) {
  Json monster = {{"name", "Watcher"}, {"position", {6, 1, 6}},
                  {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}},
                                              {{"type", "Animator"}, {"parameters", {{{"name", "hide"}, {"type", "Trigger"}}}}}})}};
  Json handler = {{"name", "Handler"}, {"components", Json::array({{{"type", "MonsterEventHandler"}, {"monster", "Watcher"}, {"animationscare", "Watcher"}}})}};
  LoadHall({6, 0, 14}, Json::array({monster, handler}));  // looking away, along +z
  Frames(3);
  auto* anim = Object("Watcher")->GetComponent<engine::Animator>();
  EXPECT_EQ(anim->parameters[0].timesSet, 0);
  // The monster is at z 6 and the player at z 14, so the half turn brings it from behind him to
  // straight ahead.
  player->transform().SetRotation(engine::Quat::Euler(0, 180, 0));
  // Three frames in view and yet one trigger: the handler switches itself off after the first
  // sight.
  Frames(3);
  EXPECT_EQ(anim->parameters[0].timesSet, 1);
  EXPECT_FALSE(Object("Handler")->GetComponent<MonsterEventHandler>()->enabled());
}

// A volume for the player ignores a monster walking through; the player's entry, stay and exit
// raise their lists.
TEST_F(ScaresTest, ATaggedVolumeRelaysOnlyItsTag) {
  LoadHall({4, 0, 4}, Json::array({Box("Volume", {10, 0, 10}, Json::array({{{"type", "MonsterTrigger"}, {"otherTagName", "Player"}}}), 3),
                                   StalkerAt({24, 0, 18}, 0, {{"walkSpeed", 0}})}));
  auto* t = Object("Volume")->GetComponent<MonsterTrigger>();
  int enter = 0, stay = 0, exit = 0;
  t->onTriggerEnter.AddListener([&] { ++enter; });
  t->onTriggerStay.AddListener([&] { ++stay; });
  t->onTriggerExit.AddListener([&] { ++exit; });
  // The volume spans 8.5 to 11.5 on both axes, so this is its middle.
  Object("Stalker")->transform().SetPosition({10, 0, 10});
  Frames(5);
  EXPECT_EQ(enter + stay + exit, 0) << "a monster is not the player";
  // The stalker leaves before the player arrives, so the counts that follow are his alone.
  Object("Stalker")->transform().SetPosition({24, 0, 18});
  Walk({10, 0, 10});
  // With the three frames inside Walk this makes about eight in the volume, so at least five stays
  // leaves some slack, while the entry must still count once.
  Frames(5);
  EXPECT_EQ(enter, 1);
  EXPECT_GE(stay, 5);
  EXPECT_EQ(exit, 0);
  Walk({4, 0, 4});
  EXPECT_EQ(exit, 1);
}

// Each arrival starts the reaction sound from the top; a departure only pauses it.
TEST_F(ScaresTest, AReactionRestartsItsSoundForEachArrival) {
  Json reactor = {{"name", "Bystander"}, {"components", Json::array({{{"type", "AnimationPlayer"}, {"playAutomatically", false},
      {"clips", {{{"name", "idle"}, {"length", 2}, {"loop", true}}, {{"name", "cower"}, {"length", 2}, {"loop", true}}}}}})}};
  Json zone = Box("Zone", {10, 0, 10}, Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}},
      {{"type", "EnemyReactionTrigger"}, {"m_reactor", {"Bystander"}}, {"m_idleAnimationName", "idle"}, {"m_reactionAnimationName", "cower"},
       {"m_reactionSound", "growl_1"}, {"m_AS", "Zone"}, {"m_animationFade", 0.2}}}), 4);
  LoadHall({4, 0, 4}, Json::array({reactor, zone, StalkerAt({24, 0, 18}, 0, {{"walkSpeed", 0}})}));
  auto* r = Object("Zone")->GetComponent<EnemyReactionTrigger>();
  auto* as = Object("Zone")->GetComponent<engine::AudioSource>();
  auto* anim = Object("Bystander")->GetComponent<engine::AnimationPlayer>();
  Object("Stalker")->transform().SetPosition({10, 0, 10});
  // Half a second lets the sound run past 0.3 s, which the last check needs in order to tell a
  // restart from a resume.
  Seconds(0.5f);
  EXPECT_EQ(r->state, 1);
  EXPECT_TRUE(as->isPlaying());
  EXPECT_EQ(anim->currentClip, "cower");
  float heard = as->time;
  EXPECT_GT(heard, 0.3f);
  Object("Stalker")->transform().SetPosition({24, 0, 18});
  Seconds(0.3f);
  EXPECT_EQ(r->state, 0);
  EXPECT_TRUE(as->isPaused());
  EXPECT_EQ(anim->currentClip, "idle");
  Object("Stalker")->transform().SetPosition({10, 0, 10});
  // A sound merely resumed would carry on from above 0.3 s; one started afresh is only a few
  // frames old, under 0.2.
  Frames(3);
  EXPECT_EQ(r->state, 1);
  EXPECT_TRUE(as->isPlaying());
  EXPECT_LT(as->time, 0.2f) << "from the beginning again";
}

// Only stalkers answer, each once, and a monster destroyed since the call was set up is skipped.
TEST_F(ScaresTest, TheCallReachesEachLivingStalkerOnce) {
  Json hound = {{"name", "NotAStalker"}, {"tag", "Enemy"}, {"position", {28, 0, 4}}};
  Json doomed = {{"name", "Doomed"}, {"tag", "Enemy"}, {"position", {28, 0, 8}}, {"components", Json::array({{{"type", "Enemy"}}})}};
  Json call = {{"name", "Bin"}, {"position", {20, 0, 20}}, {"components", Json::array({{{"type", "EnemyCall"}}})}};
  LoadHall({4, 0, 4}, Json::array({StalkerAt({26, 0, 6}, 0, {{"walkSpeed", 0}}), hound, doomed, call}));
  // A fatal check inside LoadHall returns only from LoadHall, so the test has to stop itself
  // before it uses objects that may not be there.
  if (HasFatalFailure()) return;
  auto* c = Object("Bin")->GetComponent<EnemyCall>();
  // All three are in the list, the hound too, though it has no Enemy component. The sorting out
  // happens when the call is made.
  EXPECT_EQ(c->enemy.size(), 3u);
  engine::Destroy(Object("Doomed"));
  // The destruction gets a frame to take effect, so the list now holds an entry whose monster is
  // gone.
  Frames(1);
  // Of three entries the hound is no stalker and the doomed one no longer exists, which leaves 1.
  EXPECT_EQ(c->CallEnemy(), 1);
  EXPECT_TRUE(stalker->searchPlayer);
  // The stalker is sent to the bin's own place, where the call came from.
  EXPECT_LT((stalker->LastSawPoint() - Vec3{20, 0, 20}).Length(), 1e-3f);
}

// A knock above 2 m/s is heard and calls the stalkers; one at exactly 2 is silent.
TEST_F(ScaresTest, OnlyAHardKnockIsHeard) {
  Json bin = {{"name", "Bin"}, {"position", {20, 0, 20}},
              {"components", Json::array({{{"type", "EnemyCall"}}, {{"type", "CollideEvent"}, {"collideSound", "growl_1"}}})}};
  struct Case {
    float speed;
    bool heard;
  };
  // 3 is above the threshold, 2 exactly on it and 1 below; the middle case fixes the comparison as
  // strictly greater.
  for (const Case k : {Case{3, true}, Case{2, false}, Case{1, false}}) {
    LoadHall({4, 0, 4}, Json::array({StalkerAt({26, 0, 6}, 0, {{"walkSpeed", 0}}), bin}));
    auto* e = Object("Bin")->GetComponent<CollideEvent>();
    engine::Collision hit;
    // The velocity points down, so in the first case its y is -3. It is the length that counts,
    // not the sign.
    hit.relativeVelocity = {0, -k.speed, 0};
    // Called directly, because a simulated fall would not hit at exactly 2 m/s.
    e->OnCollisionEnter(hit);
    EXPECT_EQ(e->knocks, k.heard ? 1 : 0) << k.speed;
    EXPECT_EQ(stalker->searchPlayer, k.heard) << k.speed;
  }
}

TEST_F(ScaresTest, ADroppedBinKnocksOnTheFloor) {
  // The box is 0.5 m high, so its underside starts 2.25 m up. Under ordinary gravity it lands
  // after about 0.7 s at some 6.6 m/s, well above the threshold and inside the 2 s limit.
  Json bin = {{"name", "Bin"}, {"position", {20, 2.5f, 20}},
              {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.4, 0.5, 0.4}}}, {{"type", "Rigidbody"}, {"mass", 2}},
                                          {{"type", "EnemyCall"}}, {{"type", "CollideEvent"}, {"collideSound", "growl_1"}}})}};
  LoadHall({4, 0, 4}, Json::array({StalkerAt({26, 0, 6}, 0, {{"walkSpeed", 0}}), bin}));
  ASSERT_GE(SecondsUntil([&] { return Object("Bin")->GetComponent<CollideEvent>()->knocks > 0; }, 2), 0);
  EXPECT_TRUE(stalker->searchPlayer);
}

TEST_F(ScaresTest, TheScaryNoisePlaysOnceAndNotWithoutItsBox) {
  LoadHall({4, 0, 4}, Json::array({Box("Scare", {10, 0, 10}, Json::array({{{"type", "SCARE"}}})),
                                   {{"name", "Broken"}, {"position", {20, 0, 10}}, {"components", Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}}, {{"type", "SCARE"}}})}}}));
  // ScaryAS is not among the objects listed here; it comes with the hall.
  auto* scary = Object("ScaryAS")->GetComponent<engine::AudioSource>();
  Walk({10, 0, 10});
  EXPECT_TRUE(scary->isPlaying());
  // The disabled box is what makes the scare happen once: with no collider, a later entry raises
  // nothing.
  EXPECT_FALSE(Object("Scare")->GetComponent<engine::BoxCollider>()->enabled());
  // Silenced by hand, so that a sound heard after the second visit could only be a new start.
  scary->Stop();
  Walk({4, 0, 4});
  Walk({10, 0, 10});
  EXPECT_FALSE(scary->isPlaying()) << "once";
  // This one has a sphere for its trigger, so it is entered but has no box to switch off; it stays
  // silent and logs the reason.
  Walk({20, 0, 10});
  EXPECT_FALSE(scary->isPlaying());
  EXPECT_TRUE(engine::Log::Contains("SCARE on 'Broken' has no box collider"));
}

TEST_F(ScaresTest, SomethingFallsAtEveryEntry) {
  Json panel = Box("Panel", {10, 0, 10}, Json::array({{{"type", "AudioSource"}, {"clip", "growl_1"}, {"playOnAwake", false}}, {{"type", "Fal"}}}));
  // The animator sits on a child and the sound on the panel itself, so Fal must look below its own
  // object for the first.
  panel["children"] = Json::array({{{"name", "Board"}, {"components", Json::array({{{"type", "Animator"}, {"parameters", {{{"name", "Fall"}, {"type", "Bool"}}}}}})}}});
  LoadHall({4, 0, 4}, Json::array({panel, Box("Bare", {20, 0, 10}, Json::array({{{"type", "Fal"}}}))}));
  Walk({10, 0, 10});
  EXPECT_TRUE(Object("Board")->GetComponent<engine::Animator>()->GetBool("Fall"));
  EXPECT_TRUE(Object("Panel")->GetComponent<engine::AudioSource>()->isPlaying());
  // One entry has to log both absences: a missing animator must not stop the look for the sound
  // source.
  Walk({20, 0, 10});
  EXPECT_TRUE(engine::Log::Contains("Fal on 'Bare': no animator found"));
  EXPECT_TRUE(engine::Log::Contains("Fal on 'Bare': no sound source found"));
}

}  // namespace
}  // namespace murk::testing
