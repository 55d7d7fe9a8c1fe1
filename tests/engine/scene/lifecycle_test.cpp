/*
 * Drives the shared world one frame at a time and compares the lifecycle calls its components make
 * with an expected sequence. Recorders append entries prefixed with their label to the list behind
 * Calls(), and Take returns and empties that list, so a test discards its setup entries before the
 * step it checks. Other tests use the same world to check weak references, delayed destruction,
 * lookups, messages and system order. The world and the call list outlive a test, so both are
 * cleared before the next one.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tests/engine/scene/test_components.h"

using namespace engine;
using testing_components::Calls;
using testing_components::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    // Cleared after the world reset, so entries that leftover recorders might add while they are
    // torn down go too.
    Calls().clear();
  }
  // A frame of 0.02 s is as long as one fixed step, so at time scale 1 each frame holds one
  // FixedUpdate.
  void Frame() { World::Get().Frame(1.f / 50.f); }
  // The label is set only after AddComponent returns. On an active object Awake and OnEnable have
  // run by then and are recorded under the default "r"; on an inactive one they come later and
  // carry the given label.
  static Recorder* Add(GameObject* go, const char* label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  // Copies before clearing, so the next Take holds only what happened since this one.
  std::vector<std::string> Take() {
    auto c = Calls();
    Calls().clear();
    return c;
  }
};

using Seq = std::vector<std::string>;

// Requests a destruction from inside Update, in the middle of a frame. The pointer is cleared
// straight away, so the request is made once and no pointer to the destroyed object is kept for
// the next frame.
struct Killer : Component {
  MURK_COMPONENT(Killer, Component)
 public:
  GameObject* victim = nullptr;
  void Update() override {
    if (victim) { Destroy(victim); victim = nullptr; }
  }
};
MURK_DEFINE_TYPE(Killer)

struct Solo : Component {
  MURK_COMPONENT(Solo, Component)
 public:
  // One handle for the whole program, which outlasts a test; a test using Solo has to reset it
  // first.
  static inline Ref<Solo> instance;
  // Deciding in Awake means a duplicate on an active object is dealt with before AddComponent
  // returns.
  void Awake() override { DestroyIfDuplicate(this, instance); }
};
MURK_DEFINE_TYPE(Solo)

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstFrame) {
  GameObject* go = GameObject::Create("A");
  // The label is set after Awake ran, so the first two calls carry the default label.
  Add(go, "a");
  EXPECT_EQ(Take(), (Seq{"r.Awake", "r.OnEnable"}));
  Frame();
  // One fixed step of 0.02 s fits in a 0.02 s frame: Start, FixedUpdate, Update, LateUpdate.
  EXPECT_EQ(Take(), (Seq{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// A frame passes without any call while the object is inactive. Activation then runs Awake and
// OnEnable at once, without waiting for a frame.
TEST_F(LifecycleTest, InactiveObjectWaitsForActivationToAwake) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  Add(go, "a");
  Frame();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Seq{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentStopsChildrenAndTheirSequences) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform().SetParent(&parent->transform());
  Recorder* r = Add(child, "c");
  Frame();
  int ticks = 0;
  // Counts once per resume and never ends by itself, so only being stopped from outside can freeze
  // the count. The coroutine keeps a copy of the pointer, so ticks must outlive it.
  struct Counter { static Task Run(int* n) { for (;;) { ++*n; co_await NextFrame(); } } };
  r->StartCoroutine(Counter::Run(&ticks), "count");
  Take();
  parent->SetActive(false);
  // The child is disabled through its parent: its own active flag stays true while its state in
  // the hierarchy turns false.
  EXPECT_EQ(Take(), (Seq{"c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // Compared with a snapshot rather than a fixed number, so it does not matter how many passes ran
  // before the parent was deactivated.
  int before = ticks;
  Frame();
  Frame();
  EXPECT_EQ(ticks, before);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  // Awake belongs to the first activation only; coming back gives OnEnable alone.
  EXPECT_EQ(Take(), (Seq{"c.OnEnable"}));
  Frame();
  EXPECT_EQ(ticks, before) << "a deactivated object's sequences do not come back";
}

// Start is held back rather than lost: the frame spent disabled records nothing, and the first
// frame after enabling runs Start ahead of the updates.
TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = Add(go, "a");
  r->SetEnabled(false);
  Take();
  Frame();
  EXPECT_EQ(Take(), (Seq{}));
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Seq{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// B is the control: it is left alone and its reference must stay valid. The frame before the
// Killer is added gets Start out of the way, so the calls taken afterwards belong to the frame of
// the destruction.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Add(a, "a");
  Recorder* rb = Add(b, "b");
  Frame();
  Take();
  Ref<GameObject> ra(a);
  Ref<Recorder> refB(rb);
  GameObject* k = GameObject::Create("K");
  k->AddComponent<Killer>()->victim = a;
  Frame();
  Seq calls = Take();
  // A still got its late frame this frame, then was disabled and destroyed at the end of it.
  EXPECT_EQ(calls.back(), "a.OnDestroy");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "a.LateUpdate"), calls.end());
  EXPECT_FALSE(ra);
  EXPECT_TRUE(refB);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndEmptiesRefs) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform().SetParent(&parent->transform());
  Ref<Recorder> rc(Add(child, "c"));
  Ref<GameObject> rchild(child);
  // Takes effect inside the call, so both references must read empty without a frame in between.
  World::Get().DestroyImmediate(parent);
  EXPECT_FALSE(rchild);
  EXPECT_FALSE(rc);
  // Require returns null like Get, but also logs the given text and the component's class.
  EXPECT_EQ(rc.Require("child recorder"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("child recorder"));
  EXPECT_TRUE(engine::Log::Contains("Missing reference (testing_components::Recorder)"))
      << "the log names the class as it is written, not its mangled name";
}

// A weak handle has no arrow: reaching the object goes through Get() or Require(), which say it may be gone.
template <typename R>
concept HasArrow = requires(const R& r) { r.operator->(); };
static_assert(!HasArrow<Ref<GameObject>> && !HasArrow<Ref<Recorder>>);

// The four ways a handle can be empty must look the same to a caller. In the "reset" case the
// object is still alive and only the handle was emptied.
TEST_F(LifecycleTest, EveryEmptyRefReadsNullAndComponentOfIsNull) {
  GameObject* gone = GameObject::Create("Gone");
  gone->AddComponent<Recorder>();
  Ref<GameObject> destroyed(gone);
  World::Get().DestroyImmediate(gone);
  Ref<GameObject> reset(GameObject::Create("Reset"));
  reset.Reset();
  const struct {
    const char* name;
    Ref<GameObject> ref;
  } cases[] = {{"default", Ref<GameObject>()}, {"null", Ref<GameObject>(nullptr)}, {"reset", reset},
               {"destroyed", destroyed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.ref);
    EXPECT_EQ(c.ref.Get(), nullptr);
    EXPECT_EQ(ComponentOf<Recorder>(c.ref), nullptr);
    EXPECT_TRUE(c.ref == nullptr);
  }
  GameObject* live = GameObject::Create("Live");
  Recorder* r = Add(live, "live");
  EXPECT_EQ(ComponentOf<Recorder>(Ref<GameObject>(live)), r);
}

// The numbers: 20 frames make 0.4 s, short of the 0.5 s delay; 100 frames at scale 0 add nothing;
// 6 more bring it to 0.52 s. Stopping at 5 would land right on 0.5 s, where float rounding could
// decide the result.
TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> r(go);
  Destroy(go, 0.5f);
  for (int i = 0; i < 20; ++i) Frame();  // 0.4 s
  EXPECT_TRUE(r);
  Time::SetTimeScale(0);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_TRUE(r) << "paused game time does not run the delay down";
  Time::SetTimeScale(1);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, FixedStepsFollowTheTimeScale) {
  GameObject* go = GameObject::Create("A");
  Add(go, "a");
  Frame();
  Take();
  auto fixedCount = [&](int frames) {
    for (int i = 0; i < frames; ++i) Frame();
    auto c = Take();
    return std::count(c.begin(), c.end(), "a.FixedUpdate");
  };
  EXPECT_EQ(fixedCount(50), 50);  // 1 s of 0.02 s frames
  Time::SetTimeScale(0.5f);
  // At half speed each frame adds 0.01 s of game time, so 50 frames make 0.5 s, which is 25 steps
  // of 0.02 s.
  EXPECT_EQ(fixedCount(50), 25);
  Time::SetTimeScale(0);
  EXPECT_EQ(fixedCount(50), 0);
}

// Both objects start in the active scene; the kept one is moved to the persistent scene, which is
// why unloading the first does not reach it.
TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesUnloadingItsScene) {
  Scene* level = World::Get().ActiveScene();
  GameObject* keep = GameObject::Create("Keep");
  GameObject* lose = GameObject::Create("Lose");
  DontDestroyOnLoad(keep);
  Ref<GameObject> rk(keep), rl(lose);
  World::Get().UnloadScene(level);
  EXPECT_TRUE(rk);
  EXPECT_FALSE(rl);
  EXPECT_EQ(keep->scene(), World::Get().PersistentScene());
}

// Lookups pass over inactive objects unless the extra argument is true. Hidden shares the player's
// tag yet is not counted, and the search through parents begins at the object itself, so the
// camera finds its own Recorder.
TEST_F(LifecycleTest, FindingByTagTypeAndChildren) {
  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetParent(&player->transform());
  Recorder* inChild = Add(cam, "cam");
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->tag = "Player";
  Add(hidden, "hidden");
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), player);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(player->GetComponentInChildren<Recorder>(), inChild);
  EXPECT_EQ(cam->GetComponentInParent<Recorder>(), inChild);
  cam->SetActive(false);
  EXPECT_EQ(player->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(player->GetComponentInChildren<Recorder>(true), inChild);
}

TEST_F(LifecycleTest, SingleInstanceCopyDestroysItself) {
  Solo::instance.Reset();
  GameObject* first = GameObject::Create("First");
  first->AddComponent<Solo>();
  GameObject* second = GameObject::Create("Second");
  Ref<GameObject> rs(second);
  second->AddComponent<Solo>();
  EXPECT_FALSE(rs) << "the copy's object is gone at once";
  EXPECT_EQ(Solo::instance.Get()->gameObject(), first);
}

// The result is the number of components that took the message, reached in the order they were
// added; an object with none gives 0 rather than an error.
TEST_F(LifecycleTest, SendMessageReachesEveryComponentThatHasTheOperation) {
  GameObject* go = GameObject::Create("A");
  Add(go, "x");
  Add(go, "y");
  Take();
  EXPECT_EQ(go->SendMessage("Interaction"), 2);
  EXPECT_EQ(Take(), (Seq{"x.Interaction", "y.Interaction"}));
  GameObject* empty = GameObject::Create("Empty");
  EXPECT_EQ(empty->SendMessage("Interaction"), 0);
}

}  // namespace

// Systems run in their fixed order within each phase, however late each was created.
struct OrderedSystem : System {
  OrderedSystem(SystemOrder o, std::string n) : order(o), name(std::move(n)) {}
  SystemOrder Order() const override { return order; }
  void BeginFrame() override { Calls().push_back(name); }
  SystemOrder order;
  std::string name;
};

TEST_F(LifecycleTest, SystemsRunInTheirFixedOrderWhateverTheOrderOfCreation) {
  OrderedSystem render(SystemOrder::Render, "render"), input(SystemOrder::Input, "input"),
      physics(SystemOrder::Physics, "physics"), secondRender(SystemOrder::Render, "second render");
  // Added as render, physics, input, second render, with input repeated, so neither the order of
  // adding nor a duplicate may show in the result.
  for (System* s : std::initializer_list<System*>{&render, &physics, &input, &secondRender, &input})
    World::Get().AddSystem(s);
  Frame();
  // The systems live on this test's stack and the world was given their addresses, so they must be
  // removed before the test returns.
  for (System* s : std::initializer_list<System*>{&render, &physics, &input, &secondRender})
    World::Get().RemoveSystem(s);
  // Systems of one place keep the order they came in; adding one twice changes nothing.
  EXPECT_EQ(Take(), (Seq{"input", "physics", "render", "second render"}));
}
