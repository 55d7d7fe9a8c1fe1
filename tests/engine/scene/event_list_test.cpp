// Event lists that set fields and pass terms, checked when the scene loads.
#include "engine/scene/event_list.h"

#include <gtest/gtest.h>

#include "engine/packages/localization_terms.h"
#include "engine/scene/reflection_codecs.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/engine/scene/test_components.h"

namespace engine {
namespace {

using testing_components::Recorder;

// Each test gets a Holder object whose child T carries a Recorder, the object that the JSON calls
// name as their target. The world side is reached through root and target, and the list under test
// is the member that Read fills.
class EventListTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The current language outlasts a test: one switches to German, while another expects "Hello"
    // without choosing a language. The terms are therefore reset both before and after each test.
    LocalizationTerms::Reset();
    Write("terms/English.json", R"({"Greeting": "Hello"})");
    Write("terms/German.json", R"({"Greeting": "Hallo"})");
    Write("templates/holder.json", R"({"name":"Holder","children":[{"name":"T","components":[{"type":"Recorder"}]}]})");
    root = Instantiate(TemplateRef{"templates/holder.json"});
    ASSERT_NE(root, nullptr);
    target = root->transform().Find("T")->gameObject()->GetComponent<Recorder>();
    ctx.root = root;
  }
  void TearDown() override {
    LocalizationTerms::Reset();
    ContentFixture::TearDown();
  }
  // Fills the shared member list, so a later Invoke or Write in the same test works on what the
  // last Read left there. The context is passed so that "target" names can be turned into objects.
  bool Read(const std::string& calls, std::string& err) {
    return Codec<EventList>::Read(Json::parse(calls), list, &ctx, err);
  }

  // Stands in for a scene's name lookup: names are resolved from the Holder's transform, so "T"
  // finds its child. An unknown name or a value that is not text gives null and fills the error.
  struct Ctx : ReadContext {
    GameObject* root = nullptr;
    GameObject* ResolveObject(const Json& j, std::string& e) override {
      // The type is tested first because get<std::string>() throws on JSON that is not a string.
      Transform* t = j.is_string() ? root->transform().Find(j.get<std::string>()) : nullptr;
      if (!t) e = "no object named " + j.dump();
      return t ? t->gameObject() : nullptr;
    }
  } ctx;
  GameObject* root = nullptr;
  Recorder* target = nullptr;
  EventList list;
};

TEST_F(EventListTest, SetsAndArgumentsAreCheckedAgainstTheirKindAtLoad) {
  struct Case { const char* calls; const char* why; };  // why: empty when the list loads
  for (const Case& c : {
           // The first three lists are the ones that load: plain text, a whole number with an enum
           // value given by name, and a term for a text field. Each later one breaks a single rule
           // and is paired with a fragment of the message it must give.
           Case{R"([{"target":"T","set":"Recorder.label","value":"lamp"}])", ""},
           Case{R"([{"target":"T","set":"Recorder.count","value":3},{"target":"T","set":"Recorder.mood","value":"Angry"}])", ""},
           Case{R"([{"target":"T","set":"Recorder.label","term":"Greeting"}])", ""},
           Case{R"([{"target":"T","set":"Recorder.count","value":"three"}])", "expected a whole number"},
           Case{R"([{"target":"T","set":"Recorder.mood","value":"Sleepy"}])", "expected one of"},
           Case{R"([{"target":"T","set":"Recorder.label","value":4}])", "expected text"},
           Case{R"([{"target":"T","set":"Recorder.colour","value":1}])", "no field 'colour'"},
           Case{R"([{"target":"T","set":"Recorder.target","value":"T"}])", "only plain values"},
           Case{R"([{"target":"T","set":"Recorder.label"}])", "needs a \"value\""},
           Case{R"([{"target":"T","set":"Recorder.count","term":"Greeting"}])", "can't take a term"},
           Case{R"([{"target":"T","set":"Recorder.label","term":"Farewell"}])", "no localization term 'Farewell'"},
           Case{R"([{"target":"T","set":"Recorder.label","term":"Greeting","value":"x"}])", "in place of"},
           Case{R"([{"target":"T","set":"Recorder.label","arg":"x"}])", "unknown key 'arg'"},
           Case{R"([{"target":"T","call":"Recorder.Add","set":"Recorder.count"}])", "expected"},
           Case{R"([{"target":"T","call":"Recorder.Add","arg":"five"}])", "expected a whole number"},
           Case{R"([{"target":"T","call":"Recorder.Add","term":"Greeting"}])", "can't take a term"},
           Case{R"([{"target":"T","set":"GameObject.active","value":true}])", "only SetActive"},
       }) {
    std::string err;
    bool ok = Read(c.calls, err);
    // Compares both directions at once. "lamp" has an empty reason, so the read must succeed;
    // "three" has a reason, so the read must fail.
    EXPECT_EQ(ok, std::string(c.why).empty()) << c.calls << " -> " << err;
    if (!ok) {
      EXPECT_NE(err.find(c.why), std::string::npos) << c.calls << " -> " << err;
    }
  }
}

// The order shows in the total: setting 4 and then adding 3 gives 7, whereas a set that ran after
// the call would leave 4.
TEST_F(EventListTest, RaisingSetsFieldsInOrderWithCalls) {
  std::string err;
  ASSERT_TRUE(Read(R"([{"target":"T","set":"Recorder.count","value":4},{"target":"T","call":"Recorder.Add","arg":3},
                       {"target":"T","set":"Recorder.offset","value":[1,2,3]}])", err)) << err;
  list.Invoke();
  EXPECT_EQ(target->count, 7);
  EXPECT_FLOAT_EQ(target->offset.z, 3);
  // Written back as it was read, so copies of an object keep their lists.
  EXPECT_EQ(Codec<EventList>::Write(list, nullptr)[0], Json::parse(R"({"target":"T","set":"Recorder.count","value":4})"));
}

// One list is raised twice with a language change in between and no second Read, so the list has
// to keep the term's key and look up the text at each Invoke.
TEST_F(EventListTest, ATermIsTranslatedEachTimeTheListIsRaised) {
  std::string err;
  ASSERT_TRUE(Read(R"([{"target":"T","set":"Recorder.label","term":"Greeting"}])", err)) << err;
  list.Invoke();
  EXPECT_EQ(target->label, "Hello");
  ASSERT_TRUE(LocalizationTerms::SetCurrentLanguage("German"));
  list.Invoke();
  EXPECT_EQ(target->label, "Hallo");
  // The key is written back even after "Hallo" was put in the label; writing the translated text
  // would tie a copy to one language.
  EXPECT_EQ(Codec<EventList>::Write(list, nullptr)[0]["term"], "Greeting");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A field a scene file gives as {"term": ...} is the term's text in the language of the load.
TEST_F(EventListTest, AFieldGivenAsATermTakesItsTextWhenTheSceneLoads) {
  // Chosen before the load, since a field's term is turned into text then, unlike an event list's
  // term, which waits for each Invoke.
  ASSERT_TRUE(LocalizationTerms::SetCurrentLanguage("German"));
  // Covers both places where a field can get a term: directly on a component, and through an
  // override that reaches the template's child by path.
  Write("scenes/Words.json", R"({"scene": "Words", "objects": [
      {"name": "A", "components": [{"type": "Recorder", "label": {"term": "Greeting"}}]},
      {"template": "templates/holder.json", "overrides": {"T/Recorder.label": {"term": "Greeting"}}}]})");
  ASSERT_TRUE(SceneManager::LoadScene("Words"));
  EXPECT_EQ(GameObject::Find("A")->GetComponent<Recorder>()->label, "Hallo");
  // One match comes from A and one from the template's child T. The Holder made in SetUp was given
  // no term, so it adds nothing to the count.
  int hallo = 0;
  for (Recorder* r : FindObjectsOfType<Recorder>()) hallo += r->label == "Hallo";
  EXPECT_EQ(hallo, 2);

  // An unknown key and a key that is not text must both refuse the whole scene. Each is spliced in
  // as the label's value.
  for (const char* bad : {R"({"term": "Farewell"})", R"({"term": 3})"}) {
    Write("scenes/Bad.json", std::string(R"({"scene": "Bad", "objects": [{"name": "B", "components": [{"type": "Recorder", "label": )") + bad + "}]}]}");
    EXPECT_FALSE(SceneManager::LoadScene("Bad")) << bad;
    EXPECT_TRUE(Log::Contains("no localization term")) << bad;
  }
}

}  // namespace
}  // namespace engine
