#include <gtest/gtest.h>

#include "engine/scene/reflection.h"
#include "engine/scene/reflection_codecs.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/engine/scene/test_components.h"

using namespace engine;
using testing_components::Recorder;

namespace {

// Looks around in Awake, as components that find their partners at creation do.
class Seeker : public Component {
  MURK_COMPONENT(Seeker, Component)
 public:
  MURK_FIELD(std::string, tagToFind);
  MURK_FIELD(Ref<GameObject>, switchOff);  // deactivated from Awake
  int tagged = -1;
  bool foundRecorder = false;
  bool foundByName = false;
  bool foundChildRecorder = false;
  void Awake() override {
    tagged = static_cast<int>(GameObject::FindGameObjectsWithTag(tagToFind).size());
    foundRecorder = FindObjectOfType<Recorder>() != nullptr;
    foundByName = GameObject::Find("Late") != nullptr;
    foundChildRecorder = gameObject()->GetComponentInChildren<Recorder>() != nullptr;
    if (GameObject* g = switchOff.Get()) g->SetActive(false);
  }
};
MURK_REGISTER(Seeker)

class SceneWakeTest : public ContentFixture {};

// The seeker is listed first; what it looks for comes later in the file, at every depth.
TEST_F(SceneWakeTest, AwakeFindsObjectsListedLaterInTheFile) {
  Write("scenes/Wake.json", R"({
    "scene": "Wake",
    "objects": [
      { "name": "Seeker", "components": [ { "type": "Seeker", "tagToFind": "WaypointEnemy" } ],
        "children": [ { "name": "Own", "components": [ { "type": "Recorder" } ] } ] },
      { "name": "W1", "tag": "WaypointEnemy" },
      { "name": "Group", "children": [ { "name": "W2", "tag": "WaypointEnemy" },
                                        { "name": "Late", "components": [ { "type": "Recorder" } ] } ] },
      { "name": "Off", "active": false, "children": [ { "name": "W3", "tag": "WaypointEnemy" } ] }
    ] })");
  ASSERT_TRUE(SceneManager::LoadScene("Wake"));
  auto* s = GameObject::Find("Seeker")->GetComponent<Seeker>();
  EXPECT_EQ(s->tagged, 2);  // W3 sits under an inactive object
  EXPECT_TRUE(s->foundRecorder);
  EXPECT_TRUE(s->foundByName);
  EXPECT_TRUE(s->foundChildRecorder);
}

// An Awake that switches a later object off keeps that object's components asleep.
TEST_F(SceneWakeTest, ObjectSwitchedOffByAnEarlierAwakeDoesNotWake) {
  Write("scenes/Wake.json", R"({
    "scene": "Wake",
    "objects": [
      { "name": "Seeker", "components": [ { "type": "Seeker", "switchOff": "Later" } ] },
      { "name": "Later", "components": [ { "type": "Recorder", "label": "later" } ],
        "children": [ { "name": "Kid", "components": [ { "type": "Recorder", "label": "kid" } ] } ] }
    ] })");
  testing_components::Calls().clear();
  ASSERT_TRUE(SceneManager::LoadScene("Wake"));
  GameObject* later = nullptr;
  World::Get().ForEachObject([&](GameObject* go) { if (go->name == "Later") later = go; });
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(later->activeInHierarchy());
  EXPECT_TRUE(testing_components::Calls().empty());
  // Switched on again, it wakes then, children too.
  later->SetActive(true);
  EXPECT_EQ(testing_components::Calls(),
            (std::vector<std::string>{"later.Awake", "later.OnEnable", "kid.Awake", "kid.OnEnable"}));
}

}  // namespace
