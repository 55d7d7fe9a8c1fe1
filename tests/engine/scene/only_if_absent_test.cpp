/*
 * Checks how a scene entry marked onlyIfAbsent gives way to an object with the named tag that
 * outlived the previous scene. The tests write small scene files, load one, keep its hero with
 * DontDestroyOnLoad, then load another and look at which hero remains, what values it holds and
 * where references by name lead. A derived fixture starts with a hero already kept, and covers
 * entries that also pass their overrides to the survivor. Malformed entries must refuse the load
 * and leave an error that points at the mistake.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/content_fixture.h"
#include "tests/engine/scene/test_components.h"

namespace {

using testing_components::Recorder;

// A scene whose hero gives way to a surviving object tagged "Hero"; the watcher refers to the
// hero by name, directly and through a child path.
class OnlyIfAbsentTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The template gives no count, so a count of 1 on a hero can be traced to Town's override.
    Write("templates/hero.json",
          R"({"name": "Hero", "tag": "Hero", "components": [{"type": "Recorder", "label": "hero"}],
              "children": [{"name": "Hand"}]})");
    // The lamp gives way to a different tag than the hero, which shows whether entries are judged
    // separately. The Watcher's first Recorder points at the hero and its second at the hero's
    // child.
    Write("scenes/Town.json", R"({"scene": "Town", "objects": [
      {"template": "templates/hero.json", "onlyIfAbsent": "Hero", "overrides": {"Recorder.count": 1}},
      {"name": "Lantern", "tag": "Lamp", "onlyIfAbsent": "Lamp"},
      {"name": "Watcher", "components": [{"type": "Recorder", "label": "watcher", "target": "Hero"},
                                         {"type": "Recorder", "label": "hand", "target": "Hero/Hand"}]}]})");
  }
  // Collects every match instead of stopping at the first, so that a doubled hero shows up as a
  // size of 2.
  static std::vector<engine::GameObject*> Tagged(const char* tag) {
    std::vector<engine::GameObject*> out;
    engine::World::Get().ForEachObject([&](engine::GameObject* go) {
      if (go->tag == tag) out.push_back(go);
    });
    return out;
  }
  // Index 0 is the Recorder aimed at the hero and index 1 the one aimed at the hand, as listed in
  // the scene. Town must be loaded first, because the result of Find is used without a null check.
  static std::vector<Recorder*> Watchers() { return engine::GameObject::Find("Watcher")->GetComponents<Recorder>(); }
};

TEST_F(OnlyIfAbsentTest, ObjectIsBuiltWhileNothingSurvives) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Town"));
  ASSERT_EQ(Tagged("Hero").size(), 1u);
  engine::GameObject* hero = Tagged("Hero")[0];
  EXPECT_EQ(hero->GetComponent<Recorder>()->count, 1);
  EXPECT_EQ(Watchers()[0]->target.Get(), hero);
  EXPECT_EQ(Tagged("Lamp").size(), 1u);
}

// The count is changed to 7 between the loads. A newly built hero, or one given Town's overrides
// again, would read 1 instead.
TEST_F(OnlyIfAbsentTest, SurvivorTakesItsPlaceAndItsReferences) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Town"));
  engine::GameObject* hero = Tagged("Hero")[0];
  engine::DontDestroyOnLoad(hero);
  hero->GetComponent<Recorder>()->count = 7;
  ASSERT_TRUE(engine::SceneManager::LoadScene("Town"));
  ASSERT_EQ(Tagged("Hero").size(), 1u) << "the hero was doubled";
  // Same address as before the second load: the object itself was kept, not replaced by an equal
  // one.
  EXPECT_EQ(Tagged("Hero")[0], hero);
  EXPECT_EQ(hero->GetComponent<Recorder>()->count, 7) << "the scene's overrides reached the survivor";
  EXPECT_EQ(Watchers()[0]->target.Get(), hero);
  // A path through the replaced entry has to be followed from the survivor, down to its own child.
  EXPECT_EQ(Watchers()[1]->target.Get(), hero->transform().Find("Hand")->gameObject());
  // Only the tag named gives way: the lamp did not survive, so the town has its own again.
  EXPECT_EQ(Tagged("Lamp").size(), 1u);
}

// Surviving is not enough to displace the entry; the tag has to match as well.
TEST_F(OnlyIfAbsentTest, SurvivorOfAnotherTagChangesNothing) {
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  stranger->tag = "Stranger";
  engine::DontDestroyOnLoad(stranger);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Town"));
  EXPECT_EQ(Tagged("Hero").size(), 1u);
}

// A later scene whose hero entry hands its own values, with a reference into that scene, to
// the hero who arrives from the town.
class SurvivorTakesOverridesTest : public OnlyIfAbsentTest {
 protected:
  // Leaves each test with a kept hero whose count is 1 from Town and whose label was changed to
  // "carried", ready for a second scene to be loaded over it.
  void SetUp() override {
    OnlyIfAbsentTest::SetUp();
    // The Well is listed after the hero that refers to it, so the override can only be resolved
    // once the scene's later objects are known.
    Write("scenes/Village.json", R"({"scene": "Village", "objects": [
      {"template": "templates/hero.json", "onlyIfAbsent": "Hero", "survivorTakesOverrides": true,
       "overrides": {"Recorder.count": 2, "Recorder.target": "Well"}},
      {"name": "Well"}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Town"));
    hero_ = Tagged("Hero")[0];
    engine::DontDestroyOnLoad(hero_);
    // Differs from the template's "hero", so a label reset to the template's value would be
    // noticed.
    hero_->GetComponent<Recorder>()->label = "carried";
  }
  engine::GameObject* hero_ = nullptr;
};

TEST_F(SurvivorTakesOverridesTest, SurvivorTakesTheScenesValuesAndKeepsTheRest) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Village"));
  ASSERT_EQ(Tagged("Hero").size(), 1u) << "the hero was doubled";
  auto* r = hero_->GetComponent<Recorder>();
  EXPECT_EQ(r->count, 2);
  EXPECT_EQ(r->target.Get(), engine::GameObject::Find("Well"));
  EXPECT_EQ(r->label, "carried") << "a value the scene does not name is the survivor's own";
}

// The hero's entry is valid and comes before the broken one. The count staying at 1 instead of 9
// shows that nothing is handed to the survivor until the whole scene is accepted.
TEST_F(SurvivorTakesOverridesTest, RefusedSceneLeavesTheSurvivorAlone) {
  Write("scenes/Broken.json", R"({"scene": "Broken", "objects": [
    {"template": "templates/hero.json", "onlyIfAbsent": "Hero", "survivorTakesOverrides": true,
     "overrides": {"Recorder.count": 9}},
    {"name": "Bad", "components": [{"type": "NoSuchComponent"}]}]})");
  EXPECT_FALSE(engine::SceneManager::LoadScene("Broken"));
  EXPECT_EQ(hero_->GetComponent<Recorder>()->count, 1);
}

// The three mistakes are the flag without the tag it depends on, a flag that is not a boolean, and
// an override naming a field the component lacks.
TEST_F(SurvivorTakesOverridesTest, MistakesAreReported) {
  struct Case {
    const char* entry;
    const char* reason;
  };
  for (const Case& c : {Case{R"({"name": "X", "survivorTakesOverrides": true})", "onlyIfAbsent"},
                        Case{R"({"name": "X", "onlyIfAbsent": "Hero", "survivorTakesOverrides": "yes"})", "true or false"},
                        Case{R"({"template": "templates/hero.json", "onlyIfAbsent": "Hero", "survivorTakesOverrides": true,
                                 "overrides": {"Recorder.nothing": 1}})", "unknown field"}}) {
    Write("scenes/Bad.json", std::string(R"({"scene": "Bad", "objects": [)") + c.entry + "]}");
    EXPECT_FALSE(engine::SceneManager::LoadScene("Bad")) << c.entry;
    ASSERT_FALSE(engine::SceneManager::LastErrors().empty()) << c.entry;
    // Only the first error is searched, so the expected reason must be the one reported first.
    EXPECT_NE(engine::SceneManager::LastErrors()[0].ToString().find(c.reason), std::string::npos)
        << engine::SceneManager::LastErrors()[0].ToString();
  }
  // After three refused loads the kept hero is still there, and still the only one.
  EXPECT_EQ(Tagged("Hero").size(), 1u);
}

TEST_F(OnlyIfAbsentTest, TagMustBeText) {
  Write("scenes/Bad.json", R"({"scene": "Bad", "objects": [{"name": "X", "onlyIfAbsent": 3}]})");
  EXPECT_FALSE(engine::SceneManager::LoadScene("Bad"));
  ASSERT_FALSE(engine::SceneManager::LastErrors().empty());
  // Looks at where the error is placed rather than at its wording: the place must name the faulty
  // key.
  EXPECT_NE(engine::SceneManager::LastErrors()[0].place.find("onlyIfAbsent"), std::string::npos);
}

}  // namespace
