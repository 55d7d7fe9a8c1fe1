/*
 * Loads scenes, templates and level geometry from JSON and checks the world that results. Tests
 * write content files with Write, load them by scene name or template path, then inspect the
 * objects through GameObject::Find and the fields of the Recorder component. Broken scenes form a
 * table run by one parameterized test, which checks the reported reason and that the scene loaded
 * before is still there. World, SceneManager, Log and the Calls list are reached through static or
 * free functions, so state belongs to the process rather than to a test object.
 */
#include <gtest/gtest.h>

#include "engine/scene/event_list.h"
#include "engine/scene/level_geometry.h"
#include "engine/scene/reflection_codecs.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/engine/scene/test_components.h"

using namespace engine;
using testing_components::Calls;
using testing_components::Mood;
using testing_components::Recorder;

namespace {

class SceneFileTest : public ContentFixture {};

TEST_F(SceneFileTest, FieldsOfEveryKindAndReferencesBetweenObjects) {
  Write("scenes/Room.json", R"({
    "scene": "Room",
    "objects": [
      { "name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Recorder", "label": "a", "count": 4, "speed": 2.5, "flag": true,
                          "mood": "Wary", "offset": [1, 0, -1], "target": "B/Inner",
                          "stats": { "hp": 7, "speeds": [1, 2] },
                          "history": [ { "hp": 1 }, { "hp": 2 } ] } ] },
      { "name": "B", "children": [ { "name": "Inner", "position": [0, 1, 0] } ] }
    ] })");
  // Calls is one list for the whole process, so it is emptied here; otherwise front() below could
  // return an entry from before this load.
  Calls().clear();
  ASSERT_TRUE(SceneManager::LoadScene("Room"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Room");
  GameObject* a = GameObject::FindWithTag("Player");
  ASSERT_NE(a, nullptr);
  auto* r = a->GetComponent<Recorder>();
  EXPECT_EQ(r->count, 4);
  EXPECT_FLOAT_EQ(r->speed, 2.5f);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->mood, Mood::Wary);
  // The file names the target by path, "B/Inner", and B is listed after A. The reference can
  // therefore only be resolved once the later objects exist.
  EXPECT_EQ(r->target.Get(), GameObject::Find("Inner"));
  EXPECT_EQ(r->stats.hp, 7);
  EXPECT_EQ(r->stats.speeds, (std::vector<float>{1, 2}));
  ASSERT_EQ(r->history.size(), 2u);
  EXPECT_EQ(r->history[1].hp, 2);
  // Rotation in the file is in degrees, ordered x, y, z, so [0, 90, 0] must read back as a y angle
  // of 90 within rounding.
  EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
  // Fields were set before Awake ran: the Awake call carries the file's label.
  EXPECT_EQ(Calls().front(), "a.Awake");
}

// One row of the table of broken scenes. The name doubles as the test's name, so it must be unique
// and made of characters gtest accepts. A null body means GeneratedBody builds the text from the
// name. The expected reason is matched as a substring of the joined errors.
struct BadScene {
  const char* name;
  const char* body;
  const char* expectedReason;
};

class SceneFileErrors : public ContentFixture, public ::testing::WithParamInterface<BadScene> {};

// The cases too large to write out: a map of rows x columns, or a field nested deep.
std::string GeneratedBody(std::string_view name) {
  // Builds a map of equal rows filled with '.', so the size is the only thing wrong with it.
  auto map = [](size_t rows, size_t columns) {
    nlohmann::json j = {{"scene", "Bad"}, {"geometry", {{"map", std::vector<std::string>(rows, std::string(columns, '.'))}}}};
    return j.dump();
  };
  // Each size breaks one limit alone. 513 x 1 is one row over 512 but only 513 cells, and 1 x 513
  // does the same for columns. 300 x 300 keeps both sides under 512, yet its 90000 cells exceed
  // 65536.
  if (name == "TooManyRows") return map(513, 1);
  if (name == "TooManyColumns") return map(1, 513);
  if (name == "TooManyCells") return map(300, 300);
  // Every other name ends up here and gets 100 nested arrays, well over the 64 levels allowed. A
  // new row with a null body needs its own branch above, or it silently tests nesting.
  std::string deep(100, '[');
  return R"({"scene":"Bad","objects":[{"name":"X","components":[{"type":"Recorder","stats":)" + deep +
         std::string(100, ']') + "}]}]}";
}

TEST_P(SceneFileErrors, AreReportedWithPlaceAndTheSceneDoesNotLoad) {
  const BadScene& c = GetParam();
  // A good scene is loaded first, so that the failed load has something to leave untouched.
  Write("scenes/Ok.json", R"({"scene": "Ok", "objects": [ {"name": "Keep"} ]})");
  // Every row is written to Bad.json, so a body must call its scene "Bad" unless the name mismatch
  // is what it tests.
  Write("scenes/Bad.json", c.body ? c.body : GeneratedBody(c.name));
  ASSERT_TRUE(SceneManager::LoadScene("Ok"));
  EXPECT_FALSE(SceneManager::LoadScene("Bad"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Ok") << "the current scene stays";
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  // Ok contains no Recorder, so one found here could only have been created while Bad was being
  // read.
  EXPECT_EQ(World::Get().FindAll<Recorder>(true).size(), 0u) << "nothing of the bad scene is left";
  ASSERT_FALSE(SceneManager::LastErrors().empty());
  // The errors are joined so that the reason may stand in any of them, and so that a failure
  // prints the whole list.
  std::string all;
  for (auto& e : SceneManager::LastErrors()) all += e.ToString() + "\n";
  EXPECT_NE(all.find("scenes/Bad.json"), std::string::npos) << all;
  EXPECT_NE(all.find(c.expectedReason), std::string::npos) << all;
}

// Most rows carry a single mistake and expect the path to it, such as objects[0].components[0], in
// the message. The float rows differ on purpose: 3.4e38 still fits a float and is refused by the
// 100000 limit, while 1e39 is beyond the largest float, about 3.4028e38. The lambda at the end
// turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"BadJson", R"({"scene": "Bad", "objects": [ )", "scenes/Bad.json:1:"},
        BadScene{"UnknownComponent", R"({"scene":"Bad","objects":[{"name":"X","components":[{"type":"Nope"}]}]})",
                 "objects[0].components[0] (Nope): unknown component type 'Nope'"},
        BadScene{"UnknownField", R"({"scene":"Bad","objects":[{"name":"X","components":[{"type":"Recorder","spede":1}]}]})",
                 "objects[0].components[0] (Recorder).spede: unknown field 'spede' of Recorder"},
        BadScene{"WrongKind", R"({"scene":"Bad","objects":[{"name":"X","components":[{"type":"Recorder","count":"many"}]}]})",
                 "expected a whole number"},
        BadScene{"BadEnum", R"({"scene":"Bad","objects":[{"name":"X","components":[{"type":"Recorder","mood":"Sad"}]}]})",
                 "expected one of: Calm Wary Angry"},
        BadScene{"MissingReference", R"({"scene":"Bad","objects":[{"name":"X","components":[{"type":"Recorder","target":"Ghost"}]}]})",
                 "no object named 'Ghost'"},
        BadScene{"UnknownKey", R"({"scene":"Bad","objects":[{"name":"X","postion":[0,0,0]}]})", "objects[0].postion: unknown key"},
        BadScene{"MissingTemplate", R"({"scene":"Bad","objects":[{"template":"templates/none.json"}]})", "could not be read"},
        BadScene{"LegendCharacter", R"({"scene":"Bad","geometry":{"map":["#x#"]}})", "character 'x' is not in the legend"},
        BadScene{"WrongSceneName", R"({"scene":"Other","objects":[]})", "not 'Bad'"},
        // Values of the wrong kind where a loader once took them for granted.
        BadScene{"NameIsANumber", R"({"scene":"Bad","objects":[{"name":5}]})", "objects[0].name: expected text"},
        BadScene{"MaterialIsANumber", R"({"scene":"Bad","geometry":{"boxes":[{"center":[0,0,0],"size":[1,1,1],"material":3}]}})",
                 "geometry.boxes[0].material: expected a material name"},
        // Geometry that would make infinite or absurd extents.
        BadScene{"BoxAtTheEndOfFloats", R"({"scene":"Bad","geometry":{"boxes":[{"center":[3.4e38,0,0],"size":[1,1,1]}]}})",
                 "geometry.boxes[0].center: 3.4e+38 is not within 100000 of 0"},
        BadScene{"InfiniteBoxSize", R"({"scene":"Bad","geometry":{"boxes":[{"center":[0,0,0],"size":[1e39,1,1]}]}})",
                 "geometry.boxes[0].size:"},
        BadScene{"NegativeBoxSize", R"({"scene":"Bad","geometry":{"boxes":[{"center":[0,0,0],"size":[1,-1,1]}]}})",
                 "geometry.boxes[0].size: sizes cannot be negative"},
        BadScene{"HugeCell", R"({"scene":"Bad","geometry":{"cell":1e30,"map":["#.#"]}})",
                 "geometry.cell: expected a positive number up to 100"},
        BadScene{"FarOrigin", R"({"scene":"Bad","geometry":{"origin":[0,1e6,0],"map":["#.#"]}})", "geometry.origin:"},
        BadScene{"ObjectAtInfinity", R"({"scene":"Bad","objects":[{"name":"X","position":[0,1e39,0]}]})",
                 "objects[0].position: expected [x, y, z], each within 100000 of 0"},
        // Sizes that would take minutes and gigabytes to build.
        BadScene{"TooManyRows", nullptr, "rows; a map has at most 512"},
        BadScene{"TooManyColumns", nullptr, "columns; a row has at most 512"},
        BadScene{"TooManyCells", nullptr, "cells; a map has at most 65536"},
        BadScene{"DeepNesting", nullptr, "nested deeper than 64 levels"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SceneFileTest, TemplatesWithPoseAndOverridesAndInternalReferences) {
  // "Eyes" is named relative to the template. Two copies give the world two objects of that name,
  // so a search of the whole world could not tell which one is meant.
  Write("templates/guard.json", R"({
    "name": "Guard",
    "components": [ { "type": "Recorder", "label": "guard", "target": "Eyes" } ],
    "children": [ { "name": "Eyes", "position": [0, 1.6, 0] } ] })");
  // The name beside "template" replaces "Guard", which is why the copies are found as G1 and G2.
  // Override keys are written as component, dot, field.
  Write("scenes/Hall.json", R"({"scene":"Hall","objects":[
      {"template":"templates/guard.json","name":"G1","position":[5,0,0],
       "overrides":{"Recorder.count":3,"Recorder.label":"g1"}},
      {"template":"templates/guard.json","name":"G2"} ]})");
  ASSERT_TRUE(SceneManager::LoadScene("Hall"));
  GameObject* g1 = GameObject::Find("G1");
  GameObject* g2 = GameObject::Find("G2");
  ASSERT_TRUE(g1 && g2);
  auto* r1 = g1->GetComponent<Recorder>();
  auto* r2 = g2->GetComponent<Recorder>();
  EXPECT_EQ(r1->count, 3);
  EXPECT_EQ(r1->label, "g1");
  // G2 has no overrides. Reading "guard" here shows that G1's overrides changed neither the
  // template nor the other copy.
  EXPECT_EQ(r2->label, "guard");
  EXPECT_EQ(r1->target.Get(), g1->transform().Find("Eyes")->gameObject()) << "each copy points at its own child";
  EXPECT_EQ(r2->target.Get(), g2->transform().Find("Eyes")->gameObject());
  // Eyes has a local x of 0, so its world x is the 5 given to the root, showing that the pose
  // moves the children too.
  EXPECT_NEAR(g1->transform().Find("Eyes")->position().x, 5, 1e-5);
}

// A reference to an object inside the copied tree must move to its counterpart in the copy, while
// one that points outside must stay. Box refers to its own child Lid, and Lid refers to Outside,
// so both rules are covered.
TEST_F(SceneFileTest, InstantiatingACopyRemapsReferencesIntoTheCopy) {
  GameObject* original = GameObject::Create("Box");
  GameObject* lid = GameObject::Create("Lid");
  lid->transform().SetParent(&original->transform());
  GameObject* outside = GameObject::Create("Outside");
  auto* r = original->AddComponent<Recorder>();
  r->count = 9;
  r->target = Ref<GameObject>(lid);
  auto* r2 = lid->AddComponent<Recorder>();
  r2->target = Ref<GameObject>(outside);
  GameObject* copy = Instantiate(original, Vec3{3, 0, 0}, Quat::Identity());
  ASSERT_NE(copy, nullptr);
  // The root's name gains "(Clone)" but the child's does not, so Lid can still be found by its
  // plain name below.
  EXPECT_EQ(copy->name, "Box(Clone)");
  auto* c = copy->GetComponent<Recorder>();
  EXPECT_EQ(c->count, 9);
  EXPECT_EQ(c->target.Get(), copy->transform().Find("Lid")->gameObject());
  EXPECT_EQ(copy->transform().Find("Lid")->gameObject()->GetComponent<Recorder>()->target.Get(), outside);
  EXPECT_NEAR(copy->transform().position().x, 3, 1e-5);
}

// A count of 1.5 is not a whole number, and one bad field refuses the whole template: the result
// is null, the log names the file, and no half-built "B" stays in the world.
TEST_F(SceneFileTest, TemplateWithMistakesIsRefusedAtRunTime) {
  Write("templates/broken.json", R"({"name":"B","components":[{"type":"Recorder","count":1.5}]})");
  EXPECT_EQ(Instantiate(TemplateRef{"templates/broken.json"}), nullptr);
  EXPECT_TRUE(Log::Contains("templates/broken.json"));
  EXPECT_EQ(GameObject::Find("B"), nullptr);
}

// Each copy of the template would contain another one without end. A depth limit ends this, and
// the outermost call then returns null instead of a truncated tree.
TEST_F(SceneFileTest, SelfIncludingTemplateIsStopped) {
  Write("templates/loop.json", R"({"name":"L","children":[{"template":"templates/loop.json"}]})");
  EXPECT_EQ(Instantiate(TemplateRef{"templates/loop.json"}), nullptr);
  EXPECT_TRUE(Log::Contains("nest too deep"));
}

TEST_F(SceneFileTest, EventListsCallOperationsAndAreCheckedAtLoad) {
  struct Case { const char* calls; bool loads; };
  // Only the first list is valid. The others fail for one reason each: an operation Recorder does
  // not have, an Add without its argument, and a target that does not exist.
  for (const Case& c : {Case{R"([{"target":"T","call":"Recorder.Add","arg":5},{"target":"T","call":"Recorder.Interaction"}])", true},
                        Case{R"([{"target":"T","call":"Recorder.Fly"}])", false},
                        Case{R"([{"target":"T","call":"Recorder.Add"}])", false},
                        Case{R"([{"target":"Nobody","call":"Recorder.Add","arg":1}])", false}}) {
    // Every case reuses the same file and object names, so the world and the cached template of
    // the previous case are dropped first.
    World::Get().Reset();
    SceneFile::ClearTemplateCache();
    Write("templates/caller.json", std::string(R"({"name":"Caller","components":[{"type":"Recorder","history":[]}],
        "children":[{"name":"T","components":[{"type":"Recorder"}]}]})"));
    // The list lives on a test-only field kind: read it directly through the codec.
    GameObject* root = Instantiate(TemplateRef{"templates/caller.json"});
    ASSERT_NE(root, nullptr);
    // Takes the scene loader's part in resolving targets: it looks a name up beneath root and
    // reports a miss through both the error text and a null result. The root has to be set before
    // Read runs, since every lookup starts from it.
    struct Ctx : ReadContext {
      GameObject* root;
      GameObject* ResolveObject(const Json& j, std::string& e) override {
        Transform* t = j.is_string() ? root->transform().Find(j.get<std::string>()) : nullptr;
        if (!t) e = "no object named " + j.dump();
        return t ? t->gameObject() : nullptr;
      }
    } ctx;
    ctx.root = root;
    EventList list;
    std::string err;
    bool ok = Codec<EventList>::Read(Json::parse(c.calls), list, &ctx, err);
    EXPECT_EQ(ok, c.loads) << c.calls << " " << err;
    if (ok) {
      // T is fresh in each case, so Add with 5 followed by Interaction must leave its count at 5.
      list.Invoke();
      EXPECT_EQ(root->transform().Find("T")->gameObject()->GetComponent<Recorder>()->count, 5);
    }
  }
}

TEST_F(SceneFileTest, LevelGeometryMarkersAndMeshes) {
  // The legend shows both forms an entry can take, a full object for P and a plain kind name for
  // "_". The "#" needs no entry.
  Write("scenes/Grid.json", R"({"scene":"Grid",
    "geometry":{"cell":2,"height":3,"legend":{"P":{"kind":"floor","marker":true,"floor":"tile"},"_":"low"},
                "map":["####","#P_#","####"]},
    "objects":[{"name":"Spawn","at":"P","position":[0,1,0]}]})");
  ASSERT_TRUE(SceneManager::LoadScene("Grid"));
  const LevelGeometry* g = SceneManager::GetActiveScene()->geometry.get();
  ASSERT_NE(g, nullptr);
  // "at" puts Spawn on the marker's cell and "position" is added as an offset, which accounts for
  // the height of 1.
  Vec3 p = GameObject::Find("Spawn")->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-5);  // column 1 of 2 m cells
  EXPECT_NEAR(p.y, 1, 1e-5);
  // P is in row 1 as well, and rows run along z: (1 + 0.5) * 2 = 3, the middle of the cell.
  EXPECT_NEAR(p.z, 3, 1e-5);
  bool hasTile = false, hasWall = false;
  for (auto& m : g->meshes) {
    hasTile |= m.material == "tile";
    // The scene never names "wallpaper"; it is the material walls get when none is given.
    hasWall |= m.material == "wallpaper";
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.vertices.size(), m.uvs.size());
  }
  EXPECT_TRUE(hasTile && hasWall);
  // The low cell leaves a 1.4 m passage: a solid slab starts at 1.4.
  bool lowSlab = false;
  // The low cell is in column 2, so its centre is at x = (2 + 0.5) * 2 = 5. Centre minus half the
  // height gives the underside of the box.
  for (auto& b : g->boxes) lowSlab |= std::abs(b.center.x - 5) < 1e-4 && std::abs(b.center.y - b.size.y / 2 - 1.4f) < 1e-4;
  EXPECT_TRUE(lowSlab);
}

TEST_F(SceneFileTest, SurvivorsCarryOverAndListenersHearLoads) {
  Write("scenes/One.json", R"({"scene":"One","objects":[{"name":"Keeper"},{"name":"Local"}]})");
  Write("scenes/Two.json", R"({"scene":"Two","objects":[{"name":"Other"}]})");
  std::vector<std::string> heard;
  SceneManager::AddSceneLoaded([&](Scene* s) { heard.push_back("+" + s->name); });
  SceneManager::AddSceneUnloaded([&](const std::string& n) { heard.push_back("-" + n); });
  ASSERT_TRUE(SceneManager::LoadScene("One"));
  // Has to come between the two loads: Keeper does not exist before One is loaded, and would be
  // gone with it after Two.
  DontDestroyOnLoad(GameObject::Find("Keeper"));
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("Local"), nullptr);
  // The unload of the old scene is heard before the load of the new one. The world starts out in a
  // scene called "Untitled", so even the first load reports an unload.
  EXPECT_EQ(heard, (std::vector<std::string>{"-Untitled", "+One", "-One", "+Two"}));
}

TEST_F(SceneFileTest, BackgroundLoadReportsProgressThenSwaps) {
  Write("scenes/Far.json", R"({"scene":"Far","objects":[{"name":"There"}]})");
  auto op = SceneManager::LoadSceneAsync("Far");
  std::vector<float> progress;
  // The load advances as frames run. The cap of 20 makes a stuck load fail the test instead of
  // hanging it.
  for (int i = 0; i < 20 && !op->isDone; ++i) {
    progress.push_back(op->progress);
    World::Get().Frame(1 / 60.f);
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Far");
  // Samples are taken only while the load is unfinished, and until the swap progress must not pass
  // 0.9.
  for (float p : progress) EXPECT_LE(p, 0.9f);
  EXPECT_GT(progress.size(), 1u) << "it took more than one frame";
  // A scene that does not exist is reported as failed at once, without a frame being run.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("Nowhere")->failed);
}

}  // namespace
