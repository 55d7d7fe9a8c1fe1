// Clips that move named parts of the animated object (a door leaf on its hinge, a drawer), played by
// a clip player and by animator states.
#include <gtest/gtest.h>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Sits on the leaf, not on the animated root, so a hit shows that an event was sent down its path
// to a part.
class PartProbe : public Component {
  MURK_COMPONENT(PartProbe, Component)
 public:
  int hits = 0;
  void Clack() { ++hits; }
  MURK_OP(Clack)
};
MURK_REGISTER(PartProbe)

AnimationClip OnePart(std::string name, float length, PartTrack t) {
  AnimationClip c;
  c.name = std::move(name);
  c.length = length;
  // The clip's own position and rotation keys stay empty, so it moves the named part and leaves
  // the animated object alone.
  c.tracks.push_back(std::move(t));
  return c;
}

// A swing of the part at `path` from `from` to `to` degrees about y over `length` seconds.
AnimationClip Swing(std::string name, std::string path, float from, float to, float length) {
  PartTrack t;
  t.path = std::move(path);
  // The first key keeps its default time at the start, so only the second needs one. That one sits
  // at the clip's full length, so the part arrives just as the clip ends.
  t.rotationKeys.resize(2);
  t.rotationKeys[0].value = Quat::Euler(0, from, 0);
  t.rotationKeys[1].time = length;
  t.rotationKeys[1].value = Quat::Euler(0, to, 0);
  return OnePart(std::move(name), length, std::move(t));
}

// Does for position what Swing does for rotation. The path starts below the animated object, as in
// "Hinge/Leaf", and the values are local to the part's parent.
AnimationClip Slide(std::string name, std::string path, Vec3 from, Vec3 to, float length) {
  PartTrack t;
  t.path = std::move(path);
  t.positionKeys.resize(2);
  t.positionKeys[0].value = from;
  t.positionKeys[1].time = length;
  t.positionKeys[1].value = to;
  return OnePart(std::move(name), length, std::move(t));
}

// Local to the parent, so the hinge's angle can be compared directly with the key values.
float Yaw(GameObject* g) { return g->transform().localEulerAngles().y; }

class PartTracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Builds Door > Hinge > Leaf afresh. The root stands away from the origin so that a clip
    // wrongly posing it would show, and the log is emptied because a test below counts its lines.
    World::Get().Reset();
    Log::ClearCapture();
    root = GameObject::Create("Door");
    root->transform().SetPosition({5, 0, 5});
    hinge = GameObject::Create("Hinge");
    hinge->transform().SetParent(&root->transform(), false);
    leaf = GameObject::Create("Leaf");
    leaf->transform().SetParent(&hinge->transform(), false);
    leaf->transform().SetLocalPosition({0.4f, 1.1f, 0});
    probe = leaf->AddComponent<PartProbe>();
  }
  // The default step is 0.02 s, so 50 frames make a second and the counts below can be read that
  // way.
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) World::Get().Frame(dt);
  }
  GameObject *root = nullptr, *hinge = nullptr, *leaf = nullptr;
  PartProbe* probe = nullptr;
};

TEST_F(PartTracksTest, ClipPlayerMovesThePartsItsTracksNameAndNotItself) {
  auto* player = root->AddComponent<AnimationPlayer>();
  AnimationClip open = Swing("Open", "Hinge", 0, 90, 1);
  // Slide returns a whole clip, and only its single track is taken over, so the name can stay
  // empty. One clip now turns the hinge and lifts the leaf, which is itself a child of the hinge.
  open.tracks.push_back(Slide("", "Hinge/Leaf", {0.4f, 1.1f, 0}, {0.4f, 1.3f, 0}, 1).tracks[0]);
  player->AddClip(open);
  player->Play("Open");
  // Half a second is the middle of both tracks: 45 degrees for the hinge, and 1.2 for the leaf
  // between 1.1 and 1.3.
  Frames(25);
  EXPECT_NEAR(Yaw(hinge), 45, 0.05);
  EXPECT_NEAR(leaf->transform().localPosition().y, 1.2f, 1e-4);
  Frames(30);
  EXPECT_NEAR(Yaw(hinge), 90, 1e-3) << "ends on the last key";
  EXPECT_NEAR(leaf->transform().localPosition().y, 1.3f, 1e-5);
  EXPECT_EQ(root->transform().position(), (Vec3{5, 0, 5})) << "a clip without own keys leaves the object";
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(PartTracksTest, CrossFadeBlendsAPartFromTheOldClip) {
  auto* player = root->AddComponent<AnimationPlayer>();
  player->AddClip(Swing("Open", "Hinge", 0, 90, 0.5f));
  player->AddClip(Swing("Close", "Hinge", 90, 0, 0.5f));
  player->Play("Open");
  // 0.4 s of a 0.5 s swing is four fifths of 90 degrees, so the fade starts from 72.
  Frames(20);
  ASSERT_NEAR(Yaw(hinge), 72, 0.05);
  player->CrossFade("Close", 0.2f);
  Frames(5);  // 0.1 s: half way through the fade, 0.1 s into the close
  // The fading open clip has reached its end (90); the close one is at 72; weight 0.5 between them.
  EXPECT_NEAR(Yaw(hinge), 81, 0.2);
  // 0.6 s more outlasts both the fade and the closing clip, so nothing of the old clip may remain
  // in the pose.
  Frames(30);
  EXPECT_NEAR(Yaw(hinge), 0, 1e-3);
}

TEST_F(PartTracksTest, EventsWithAPathReachThatPartsComponents) {
  auto* player = root->AddComponent<AnimationPlayer>();
  AnimationClip c = Swing("Open", "Hinge", 0, 90, 0.5f);
  AnimationEventData e;
  e.time = 0.25f;
  e.function = "Clack";
  // Only the leaf has an operation called Clack, so the hit can arrive only if the path is
  // followed from the root.
  e.path = "Hinge/Leaf";
  c.events.push_back(e);
  player->AddClip(c);
  player->Play("Open");
  Frames(30);
  EXPECT_EQ(probe->hits, 1);
}

TEST_F(PartTracksTest, AMissingPartIsLoggedOnceAndTheOthersStillMove) {
  auto* player = root->AddComponent<AnimationPlayer>();
  AnimationClip c = Swing("Open", "Hinge", 0, 90, 0.5f);
  // The track with the missing part sits beside a good one in the same clip, and the good one must
  // still run to its end.
  c.tracks.push_back(Swing("", "Frame/Gone", 0, 90, 0.5f).tracks[0]);
  player->AddClip(c);
  player->Play("Open");
  Frames(30);
  EXPECT_NEAR(Yaw(hinge), 90, 1e-3);
  int warnings = 0;
  // The clip plays over many frames, so a warning given on each frame would be counted many times
  // here. The quotes in the search text keep it to messages that name this exact path.
  for (const auto& line : Log::Captured())
    if (line.text.find("'Frame/Gone'") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

// A cabinet drawer: the animator's bool opens and closes it through two states and their clips.
class AnimatorPartsTest : public PartTracksTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the root that the animator is added to.
    PartTracksTest::SetUp();
    anim = root->AddComponent<Animator>();
    AnimatorParameter p;
    p.name = "Open1";
    p.type = AnimatorParameterType::Bool;
    anim->parameters = {p};
    // Shut holds z at 0 with two equal keys, which gives the closed state a pose of its own. Out
    // and In are the same slide run in opposite directions.
    anim->clips = {Slide("Shut", "Hinge/Leaf", {0, 0, 0}, {0, 0, 0}, 0.01f),
                   Slide("Out", "Hinge/Leaf", {0, 0, 0}, {0, 0, 0.5f}, 0.5f),
                   Slide("In", "Hinge/Leaf", {0, 0, 0.5f}, {0, 0, 0}, 0.5f)};
    // Each state repeats the length of the clip it names, so the state and its clip end together.
    auto state = [](const char* name, const char* clip, float length) {
      AnimatorState s;
      s.name = name;
      s.clip = clip;
      s.length = length;
      return s;
    };
    anim->states = {state("Closed", "Shut", 0.01f), state("Opening", "Out", 0.5f), state("Closing", "In", 0.5f)};
    auto on = [](const char* from, const char* to, AnimatorConditionMode mode, float duration) {
      AnimatorTransition t;
      t.from = from;
      t.to = to;
      t.duration = duration;
      AnimatorCondition c;
      c.parameter = "Open1";
      c.mode = mode;
      t.conditions = {c};
      return t;
    };
    // Closed is left once and never entered again: from then on the bool swaps the drawer between
    // Opening and Closing. The first transition has no blend, while the two reversals blend over
    // 0.1 s because they can begin in the middle of a slide.
    anim->transitions = {on("Closed", "Opening", AnimatorConditionMode::If, 0),
                         on("Closing", "Opening", AnimatorConditionMode::If, 0.1f),
                         on("Opening", "Closing", AnimatorConditionMode::IfNot, 0.1f)};
    anim->Play("Closed");
  }
  // Out covers 0.5 in 0.5 s, so while the drawer opens unblended its z equals the seconds spent in
  // the state.
  float Z() const { return leaf->transform().localPosition().z; }
  Animator* anim = nullptr;
};

TEST_F(AnimatorPartsTest, EnteringAStatePlaysItsClipOnThePartAndHoldsTheEnd) {
  Frames(2);
  EXPECT_NEAR(Z(), 0, 1e-6) << "the default state poses the drawer shut";
  anim->SetBool("Open1", true);
  Frames(1);
  EXPECT_EQ(anim->currentState, "Opening");
  Frames(13);  // 13 frames in the state: 0.26 s of 0.5
  EXPECT_NEAR(Z(), 0.26f, 1e-4);
  Frames(40);
  EXPECT_NEAR(Z(), 0.5f, 1e-6) << "a finished state holds its clip's last pose";
  anim->SetBool("Open1", false);
  // 0.6 s is enough for the 0.1 s blend and the 0.5 s closing clip, whether or not the two
  // overlap.
  Frames(30);
  EXPECT_EQ(anim->currentState, "Closing");
  EXPECT_NEAR(Z(), 0, 1e-6);
}

TEST_F(AnimatorPartsTest, AReversalMidWayBlendsInsteadOfJumping) {
  anim->SetBool("Open1", true);
  Frames(11);  // 10 frames in: 0.2 s out
  ASSERT_NEAR(Z(), 0.2f, 1e-4);
  anim->SetBool("Open1", false);
  // The next frame takes the opening to 0.22, leaves it, and blends 0.02 s of 0.1 from there toward
  // the closing clip's start (0.5).
  Frames(1);
  EXPECT_EQ(anim->currentState, "Closing");
  // The blend is 0.02 / 0.1 = 0.2 of the way from 0.22 to 0.5, which gives 0.276.
  EXPECT_NEAR(Z(), 0.22f + (0.5f - 0.22f) * 0.2f, 1e-3) << "a jump to 0.5 would show as the drawer leaping out";
  Frames(40);
  EXPECT_NEAR(Z(), 0, 1e-6);
}

TEST_F(AnimatorPartsTest, StatesWithoutAClipLeaveThePartsAlone) {
  // The states keep their clip names, but the list they refer to is now empty. The state must
  // still change by its transition while the part stays where it was put.
  anim->clips.clear();
  // 0.3 is neither end of the slide, and 20 frames in Opening would have carried the drawer past
  // it, so any posing would show.
  leaf->transform().SetLocalPosition({0, 0, 0.3f});
  anim->SetBool("Open1", true);
  Frames(20);
  EXPECT_EQ(anim->currentState, "Opening");
  EXPECT_NEAR(Z(), 0.3f, 1e-6);
}

TEST_F(AnimatorPartsTest, StateClipEventsFireOnThePart) {
  AnimationEventData e;
  e.time = 0;
  e.function = "Clack";
  e.path = "Hinge/Leaf";
  // Index 1 is the Out clip, the one that Opening plays.
  anim->clips[1].events = {e};
  anim->SetBool("Open1", true);
  // 0.6 s runs beyond the 0.5 s clip, so the count also shows that holding the last pose does not
  // fire the event again.
  Frames(30);
  EXPECT_EQ(probe->hits, 1) << "an event at the start fires once on entering";
}

// Two drawers on layers of one animator: each follows its own bool and leaves the other where it is.
TEST_F(PartTracksTest, LayersMoveTheirPartsIndependently) {
  GameObject* other = GameObject::Create("Drawer2");
  other->transform().SetParent(&root->transform(), false);
  auto* anim = root->AddComponent<Animator>();
  // Both bools belong to the animator itself, and the conditions in either layer look them up
  // there by name.
  for (const char* n : {"Open1", "Open2"}) {
    AnimatorParameter p;
    p.name = n;
    p.type = AnimatorParameterType::Bool;
    anim->parameters.push_back(p);
  }
  anim->clips = {Slide("Out1", "Hinge", {}, {0, 0, 0.4f}, 0.4f), Slide("Out2", "Drawer2", {}, {0, 0, 0.4f}, 0.4f)};
  // Builds a layer with one way from Shut to Out and none back. Shut has no clip, so a layer at
  // rest writes nothing to its part.
  auto layer = [](const char* param, const char* clip) {
    AnimatorLayer l;
    l.name = param;
    AnimatorState idle, out;
    idle.name = "Shut";
    out.name = "Out";
    out.clip = clip;
    out.length = 0.4f;
    l.states = {idle, out};
    AnimatorTransition t;
    t.from = "Shut";
    t.to = "Out";
    AnimatorCondition c;
    c.parameter = param;
    c.mode = AnimatorConditionMode::If;
    t.conditions = {c};
    l.transitions = {t};
    return l;
  };
  // Play is not called here, so each layer begins in Shut, the first state in its list.
  anim->layers = {layer("Open1", "Out1"), layer("Open2", "Out2")};
  // The second layer is opened first, which shows that it does not wait for the one before it.
  anim->SetBool("Open2", true);
  Frames(30);
  EXPECT_EQ(anim->layers[0].currentState, "Shut");
  EXPECT_EQ(anim->layers[1].currentState, "Out");
  EXPECT_NEAR(hinge->transform().localPosition().z, 0, 1e-6);
  EXPECT_NEAR(other->transform().localPosition().z, 0.4f, 1e-6);
  anim->SetBool("Open1", true);
  // After another 0.6 s the first drawer has finished its 0.4 s slide, and the second, long done,
  // must still hold its end pose.
  Frames(30);
  EXPECT_NEAR(hinge->transform().localPosition().z, 0.4f, 1e-6);
  EXPECT_NEAR(other->transform().localPosition().z, 0.4f, 1e-6);
}

}  // namespace
