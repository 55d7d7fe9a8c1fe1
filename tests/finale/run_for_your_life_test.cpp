// The chase's timing: the main pursuer screams 1.5 s before it runs (sirens and its footsteps with
// it), the one at the start area screams and runs at 2.0 s, both in game time; the chase volume
// fires once; the third pursuer's volume starts only that one.
#include "atmosphere/footsteps.h"
#include "finale/run_for_your_life.h"
#include "engine/physics/collider_components.h"
#include "engine/time/time.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

// A small room is built with three pursuers, a manager that refers to them by name and two trigger
// volumes, and the player is set into a volume to start things. The tests then let time run and
// look at animator states, audio sources, footstep components and the manager's own fields. SetUp
// loads a new room for each test, but the time scale is shared by the process and has to be put
// back. StepInto must come before the timing checks, since its frames already count as chase time.
class RunForYourLifeTest : public PlayerFixture {
 protected:
  // The animator leaves Wait only when EnemyStarted is set, the source does not play on awake and
  // the footsteps start disabled. Running, Screaming and Stepping are therefore all false until
  // the level's code acts.
  static Json Pursuer(const std::string& name) {
    return {{"name", name},
            {"components", Json::array({
                {{"type", "Animator"},
                 {"parameters", Json::array({{{"name", "EnemyStarted"}, {"type", "Bool"}}})},
                 {"states", Json::array({{{"name", "Wait"}, {"loop", true}}, {{"name", "Run"}, {"length", 10}}})},
                 {"transitions", Json::array({{{"from", "Wait"}, {"to", "Run"},
                                               {"conditions", Json::array({{{"parameter", "EnemyStarted"}, {"mode", "If"}}})}}})}},
                {{"type", "AudioSource"}, {"playOnAwake", false}},
                {{"type", "FootStepAuto"}, {"enabled", false}, {"playDelay", 0.3}, {"poolSize", 2}, {"sounds", {"step_concrete_1"}}},
            })}};
  }
  // The box stands on the floor: its centre is 1.5 up and it is 3 high. Across it reaches 0.75 to
  // each side, so the volume at x = 8 covers 7.25 to 8.75.
  static Json Volume(const std::string& name, float x, bool sub) {
    return {{"name", name}, {"layer", "Ignore Raycast"}, {"position", {x, 0, 3}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1.5, 3, 1.5}}, {"center", {0, 1.5, 0}}},
                                        {{"type", "StartLevelRun"}, {"isSubEnemyCollider", sub}}})}};
  }
  void SetUp() override {
    PlayerFixture::SetUp();
    Json scene = PlayerScene();
    Json& o = scene["objects"];
    for (const char* n : {"Main", "Spawn", "Sub"}) o.push_back(Pursuer(n));
    // Inactive from the start, so that finding them active proves the manager switched them on.
    o.push_back({{"name", "Sirens"}, {"active", false}});
    o.push_back({{"name", "Manager"},
                 {"components", Json::array({{{"type", "RunForYourLifeLevelManager"}, {"enemyAnimator", "Main"}, {"enemyAS", "Main"},
                                              {"enemyScream", "scream_2"}, {"footstepMain", {{"object", "Main"}, {"component", "FootStepAuto"}}},
                                              {"sirenSounds", "Sirens"}, {"spawnEnemyAnimator", "Spawn"}, {"spawnEnemyAS", "Spawn"},
                                              {"spawnEnemyScream", "scream_3"},
                                              {"footstepSpawn", {{"object", "Spawn"}, {"component", "FootStepAuto"}}},
                                              {"subEnemyAnimator", "Sub"}}})}});
    o.push_back(Volume("ChaseVolume", 8, false));
    o.push_back(Volume("SubVolume", 14, true));
    // Something else lying in the chase volume from the start: a body, but not the player.
    o.push_back({{"name", "Crate"}, {"position", {8.6, 0.3, 3.6}},
                 {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}},
                                             {{"type", "Rigidbody"}, {"isKinematic", true}}})}});
    // The crate lies wholly inside the chase volume (x 8.5 to 8.7, z 3.5 to 3.7) and is kinematic,
    // so it stays there in every test.
    Load(scene);
    manager = engine::FindObjectOfType<RunForYourLifeLevelManager>();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    // A test that ends while paused would otherwise leave the next one standing still.
    engine::Time::SetTimeScale(1);
    PlayerFixture::TearDown();
  }
  static bool Running(const char* name) { return Object(name)->GetComponent<engine::Animator>()->IsInState("Run"); }
  static bool Screaming(const char* name) { return Object(name)->GetComponent<engine::AudioSource>()->isPlaying(); }
  static bool Stepping(const char* name) { return Object(name)->GetComponent<FootStepAuto>()->enabled(); }
  // The player is placed at the volume's middle in one jump; the frames after it let physics
  // notice the overlap and report the entry.
  void StepInto(const char* volume) {
    engine::Vec3 at = Object(volume)->transform().position();
    player->transform().SetPosition({at.x, 1.05f, at.z});
    Frames(2);
  }
  RunForYourLifeLevelManager* manager = nullptr;
};

TEST_F(RunForYourLifeTest, TheChaseStartsOnTimeInGameTime) {
  StepInto("ChaseVolume");
  EXPECT_TRUE(Screaming("Main"));
  EXPECT_FALSE(Screaming("Spawn"));
  // Paused for three seconds right after the scream: nothing moves on while the game stands still.
  engine::Time::SetTimeScale(0);
  // If the waits ran on unscaled time, these three seconds would use up both of them and the check
  // at 1.4 s would find the pursuers running.
  Seconds(3);
  engine::Time::SetTimeScale(1);
  struct Moment {
    float at;  // seconds of game time since the entry
    bool mainRuns, spawnRuns;
  };
  // The two frames run by StepInto are counted as 0.04 s.
  float elapsed = 0.04f;
  // The moments lie 0.1 s to either side of the two starts: 1.4 and 1.6 around 1.5 s, 1.9 and 2.1
  // around 2.0 s.
  for (const Moment m : {Moment{1.4f, false, false}, Moment{1.6f, true, false}, Moment{1.9f, true, false}, Moment{2.1f, true, true}}) {
    // Only the difference is run, so the first step is 1.4 - 0.04 = 1.36 s and the next 0.2 s.
    Seconds(m.at - elapsed);
    elapsed = m.at;
    EXPECT_EQ(Running("Main"), m.mainRuns) << m.at;
    EXPECT_EQ(Stepping("Main"), m.mainRuns) << m.at;
    EXPECT_EQ(Active("Sirens"), m.mainRuns) << m.at;
    EXPECT_EQ(manager->levelState, m.mainRuns ? 1 : 0) << m.at;
    EXPECT_EQ(manager->enemyStarted, m.mainRuns) << m.at;
    EXPECT_EQ(Running("Spawn"), m.spawnRuns) << m.at;
    EXPECT_EQ(Stepping("Spawn"), m.spawnRuns) << m.at;
    EXPECT_EQ(Screaming("Spawn"), m.spawnRuns) << m.at;
    EXPECT_EQ(manager->spawnPlayersKilled, m.spawnRuns) << m.at;
  }
  EXPECT_FALSE(Running("Sub"));
}

TEST_F(RunForYourLifeTest, TheChaseVolumeFiresOnce) {
  StepInto("ChaseVolume");
  EXPECT_FALSE(Object("ChaseVolume")->GetComponent<engine::BoxCollider>()->enabled());
  Seconds(3);
  // The source is silenced by hand, so if it plays after the second entry a new scream must have
  // started it.
  Object("Main")->GetComponent<engine::AudioSource>()->Stop();
  // Outside the volume, and for two frames, so that coming back would be a new entry and not a
  // continued stay.
  player->transform().SetPosition({3, 1.05f, 3});
  Frames(2);
  StepInto("ChaseVolume");
  EXPECT_FALSE(Screaming("Main")) << "a second entry screamed again";
}

TEST_F(RunForYourLifeTest, TheSubVolumeStartsOnlyTheThirdPursuer) {
  StepInto("SubVolume");
  // Longer than the 2.0 s of the later start, so a chase begun by mistake would have shown itself
  // by now.
  Seconds(3);
  EXPECT_TRUE(Running("Sub"));
  EXPECT_FALSE(Running("Main"));
  EXPECT_FALSE(Running("Spawn"));
  EXPECT_FALSE(Screaming("Main"));
  EXPECT_EQ(manager->levelState, 0);
  EXPECT_FALSE(Active("Sirens"));
  EXPECT_FALSE(Object("SubVolume")->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(RunForYourLifeTest, OtherCollidersAreIgnored) {
  // Past the 1.5 s after which a chase set off by the crate would have raised levelState.
  Seconds(2);
  EXPECT_EQ(manager->levelState, 0);
  // The volume must not be used up by the crate, or the player's own entry later would start
  // nothing.
  EXPECT_TRUE(Object("ChaseVolume")->GetComponent<engine::BoxCollider>()->enabled());
}

}  // namespace
}  // namespace murk::testing
