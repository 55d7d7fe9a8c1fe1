/*
 * Feeds short scripts to the runner and checks its exit code and the text it writes, from scene
 * loading to input and saved values. The fixture writes a scene named Yard with three objects, and
 * Run passes a script to RunScriptText and keeps both output streams for the checks. The tests
 * expect 0 when a script passes, 1 when an expectation fails and 2 when a line cannot be carried
 * out. Stores and world are shared by the process, so tests that stand for a restart reset them
 * between runs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/input/input.h"
#include "engine/runner/runner.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/engine/scene/test_components.h"

using namespace engine;

namespace {

class RunnerTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // Three objects with a Recorder each, so that a path naming only the type is ambiguous and
    // Recorder#0 to Recorder#2 are valid. The numbers on Dog are the ones the scripts below read
    // and change.
    Write("scenes/Yard.json", R"({"scene":"Yard","objects":[
      {"name":"Dog","components":[{"type":"Recorder","label":"dog","count":2,"stats":{"hp":5,"speeds":[1.5,2]}}]},
      {"name":"Cat","components":[{"type":"Recorder","label":"cat"}]},
      {"name":"Bird","components":[{"type":"Recorder","label":"bird"}]} ]})");
  }
  int Run(const std::string& script) {
    // Both streams are emptied first, so each check sees the text of the latest run only. A test
    // that needs earlier output has to copy it before it calls Run again.
    out.str("");
    err.str("");
    RunnerOptions o;
    return RunScriptText("test.txt", script, o, out, err);
  }
  std::ostringstream out, err;
};

TEST_F(RunnerTest, PrintsSetsCallsAndExpects) {
  // Dog starts with a count of 2, and Add 3 makes it 5. Twice then returns 10 without changing the
  // count, which the expectation after it confirms. List indexes start at 0, so speeds[1] is the
  // second value, 2. The time scale goes back to 1 before the wait, so that the last lines run at
  // normal speed.
  int rc = Run(
      "# a comment\n"
      "load Yard\n"
      "\n"
      "print scene\n"
      "print Dog.Recorder.count\n"
      "print Dog.Recorder.stats.speeds[1]\n"
      "set Cat.Recorder.label \"fat cat\"\n"
      "print Cat.Recorder.label\n"
      "call Dog.Recorder.Add 3\n"
      "call Recorder#0.Twice\n"
      "expect Dog.Recorder.count == 5\n"
      "expect Dog.Recorder.speed == 1.50001\n"
      "pref set float Volume 0.25\n"
      "print pref Volume\n"
      "cloud set Gold 40\n"
      "expect cloud Gold >= 40\n"
      "set Bird.Transform.position [1,2,3]\n"
      "print Bird.Transform.position\n"
      "set Time.timeScale 0\n"
      "expect Time.timeScale == 0\n"
      "set Time.timeScale 1\n"
      "set Bird.GameObject.active false\n"
      "expect Bird.GameObject.activeInHierarchy == false\n"
      "wait 0.5\n"
      "frames 3\n");
  EXPECT_EQ(rc, 0) << err.str();
  // Compared in full, which also proves what stays silent: set, wait, frames, expectations that
  // hold, and the call of Add. Only print and a call that returns a value write a line.
  EXPECT_EQ(out.str(),
            "scene = Yard\n"
            "Dog.Recorder.count = 2\n"
            "Dog.Recorder.stats.speeds[1] = 2\n"
            "Cat.Recorder.label = fat cat\n"
            "Recorder.Twice = 10\n"
            "pref Volume = 0.25\n"
            "Bird.Transform.position = [1, 2, 3]\n");
  // Reads the stores directly, so the check does not depend on the script's own pref and cloud
  // commands being right.
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 40);
}

TEST_F(RunnerTest, FailedExpectationPrintsBothSidesAndExitsWithOne) {
  EXPECT_EQ(Run("load Yard\nexpect Dog.Recorder.count > 7\nexpect Dog.Recorder.count == 2\n"), 1);
  EXPECT_NE(out.str().find("line 2"), std::string::npos) << out.str();
  // Each side is printed as its source text and its value, so a plain number appears twice: "7 =
  // 7".
  EXPECT_NE(out.str().find("Dog.Recorder.count = 2 > 7 = 7"), std::string::npos) << out.str();
}

// One axis of a vector, of an object's transform and of a component's field, to compare by itself.
TEST_F(RunnerTest, ReadsOneAxisOfAVector) {
  // Covers both ways of naming an axis, by letter and by index, on a transform and on a
  // component's field.
  int rc = Run(
      "load Yard\n"
      "set Bird.Transform.position [1,2,60]\n"
      "set Dog.Recorder.offset [4,5,6]\n"
      "print Bird.Transform.position.z\n"
      "print Dog.Recorder.offset.y\n"
      "expect Bird.Transform.position.z > 50\n"
      "expect Bird.Transform.position.x == 1\n"
      "expect Dog.Recorder.offset.x == 4\n"
      "expect Bird.Transform.localPosition[1] == 2\n");
  EXPECT_EQ(rc, 0) << err.str() << out.str();
  EXPECT_EQ(out.str(), "Bird.Transform.position.z = 60\nDog.Recorder.offset.y = 5\n");
  // The axis is compared, not the vector: z is 60, so this fails.
  EXPECT_EQ(Run("load Yard\nset Bird.Transform.position [1,2,60]\nexpect Bird.Transform.position.z < 50\n"), 1);
}

// The distance to the nearest other object with a tag; with none there the script stops.
TEST_F(RunnerTest, NearestTaggedObject) {
  std::string yard =
      "load Yard\n"
      "set Dog.GameObject.tag Enemy\nset Cat.GameObject.tag Enemy\n"
      "set Dog.Transform.position [0,0,10]\nset Cat.Transform.position [3,4,0]\n";
  // Bird stands at the origin, 10 from Dog and 5 from Cat, so Cat is the nearest. Cat carries the
  // tag too but must not find itself: its nearest is Dog, at the square root of 9 + 16 + 100,
  // about 11.18.
  EXPECT_EQ(Run(yard + "expect nearest Enemy Bird == 5\nexpect nearest Enemy Cat > 11.1\nexpect nearest Enemy Cat < 11.2\n"), 0) << err.str() << out.str();
  // The distance is exactly 5, so a strict comparison fails, and the message has to show the
  // measured value.
  EXPECT_EQ(Run(yard + "expect nearest Enemy Bird > 5\n"), 1);
  EXPECT_NE(out.str().find("nearest Enemy Bird = 5"), std::string::npos) << out.str();
  // Loading Yard again brings back objects without the tag. That is an error with code 2, not a
  // failed expectation, because there is no distance to compare.
  EXPECT_EQ(Run("load Yard\nexpect nearest Enemy Bird > 1\n"), 2);
  EXPECT_NE(err.str().find("no active object tagged 'Enemy'"), std::string::npos) << err.str();
}

// A script line that cannot be carried out, and a part of the message it must produce. Both are
// bare pointers, so the text they point to has to live as long as the tests.
struct BadLine {
  const char* script;
  const char* message;
};

// 65 nested lists, one more than the 64 allowed. It is a global because the case below keeps only
// the pointer from its c_str().
const std::string kDeepLiteral = "expect Dog.Recorder.stats == " + std::string(65, '[') + std::string(65, ']');

// The base class is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RunnerErrors : public RunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(RunnerErrors, ExitWithTwoAndSayWhereAndWhat) {
  EXPECT_EQ(Run(std::string("load Yard\n") + GetParam().script + "\n"), 2);
  EXPECT_NE(err.str().find("test.txt:2:"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// Several cases sit just past a numeric limit, where a careless conversion would accept them.
// 4294967297 is 2^32 + 1 and would turn into level 1 if cut to 32 bits; 1e39 is larger than a
// float can hold; 1e19 is beyond a signed 64-bit integer, so the wait must be checked before it is
// converted to a count.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                      BadLine{"print Ghost.Recorder.count", "no object named 'Ghost'"},
                      BadLine{"print Recorder.count", "3 Recorder components"},
                      BadLine{"print Recorder#7.count", "there are only 3"},
                      BadLine{"print Dog.Recorder.size", "has no field 'size'"},
                      BadLine{"call Dog.Recorder.Fly", "has no operation 'Fly'"},
                      BadLine{"call Dog.Recorder.Add", "takes 1 value"},
                      BadLine{"set Dog.Recorder.count lots", "expected a whole number"},
                      BadLine{"wait soon", "wait takes seconds"},
                      BadLine{"load Nowhere", "there is no scene named 'Nowhere'"},
                      BadLine{"pref set int Volume 1.5", "not a valid int"},
                      BadLine{"cloud set Diamonds 3", "no cloud variable 'Diamonds'"},
                      BadLine{"print \"open", "quote is not closed"},
                      BadLine{"expect Dog.Recorder.count ~ 2", "unknown comparison"},
                      BadLine{"print Dog.Transform.colour", "Transform has no 'colour'"},
                      BadLine{"print Dog.Transform.position.q", "no 'q' here"},
                      BadLine{"print Dog.Transform.position.w", "the vector has no 'w'"},
                      BadLine{"print Dog.Recorder.count.x", "no 'x' here"},
                      BadLine{"set Dog.GameObject.active maybe", "takes true or false"},
                      BadLine{"set Time.frameCount 3", "Time.frameCount can only be read"},
                      BadLine{"set QualitySettings.level high", "expected a whole number"},
                      BadLine{"wait 1e300", "a wait is at most 1000000 seconds"},
                      BadLine{"wait 1e19", "a wait is at most 1000000 seconds"},
                      BadLine{"frames 100000000000", "frames takes at most"},
                      BadLine{"print Recorder#-1.count", "the index after # is a whole number from 0"},
                      BadLine{"print Recorder#one.count", "the index after # is a whole number from 0"},
                      BadLine{"set Time.timeScale 1e39", "Time.timeScale: 1e+39 is out of range"},
                      BadLine{"set QualitySettings.level 4294967297", "is out of range"},
                      BadLine{kDeepLiteral.c_str(), "nested deeper than 64 levels"},
                      BadLine{"set Dog.Recorder.offset [1,2", "not a valid list or record"}));

// Counts what a component sees of the input each frame, as a player controller would.
class InputWatcher : public Component {
  // The counters are reflected fields, which lets a script read them by path in its expectations.
  MURK_COMPONENT(InputWatcher, Component)
 public:
  MURK_FIELD(int, interactDowns) = 0;
  MURK_FIELD(int, framesHeld) = 0;
  MURK_FIELD(int, escapeDowns) = 0;
  MURK_FIELD(float, horizontal) = 0;
  void Update() override {
    // The result is added as 0 or 1, so a press reported in two frames would count as 2.
    interactDowns += Input::GetButtonDown("Interact");
    framesHeld += Input::GetButton("Run");
    escapeDowns += Input::GetKeyDown("Escape");
    // Assigned and not added up, so it shows the axis as it was in the latest frame.
    horizontal = Input::GetAxis("Horizontal");
  }
};

TEST_F(RunnerTest, InputCommandsDriveTheInputModel) {
  Write("scenes/Input.json", R"({"scene":"Input","objects":[{"name":"W","components":[{"type":"InputWatcher"}]}]})");
  // A press must be seen as going down in one frame only, although five frames pass. Run is held
  // for four frames, and the four after its release must add nothing, so framesHeld stays at 4.
  // After the axis is set, one frame has to pass before Update copies it.
  EXPECT_EQ(Run("load Input\n"
                "button Interact press\n"
                "frames 5\n"
                "expect InputWatcher.interactDowns == 1\n"
                "button Run down\n"
                "frames 4\n"
                "button Run up\n"
                "frames 4\n"
                "expect InputWatcher.framesHeld == 4\n"
                "key Escape press\n"
                "frames 2\n"
                "expect InputWatcher.escapeDowns == 1\n"
                "axis Horizontal -0.5\n"
                "frames 1\n"
                "expect InputWatcher.horizontal == -0.5\n"),
            0)
      << out.str() << err.str();
  EXPECT_EQ(Run("load Input\nkey NoSuchKey press\n"), 2);
  EXPECT_NE(err.str().find("unknown key 'NoSuchKey'"), std::string::npos);
}

TEST_F(RunnerTest, QuotedWordsAndUnusualValuesReadAsWritten) {
  // Quotes around a word do not change its meaning, even for the command itself.
  EXPECT_EQ(Run("\"load\" Yard\nprint scene\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "scene = Yard\n");
  EXPECT_EQ(Run("\"load\" \"Yard\"\nprint scene\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "scene = Yard\n");
  // Set through the store, not by a script, to get a value that is not a number into the
  // preferences; printing it must not fail.
  PreferenceStore::SetFloat("Odd", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Run("print pref Odd\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "pref Odd = nan\n");
}

// Each run is a new start of the game on the same data folder.
TEST_F(RunnerTest, CloudValuesCarryOverToTheNextRun) {
  EXPECT_EQ(Run("cloud set Gems 50\ncloud set Battery 7\n"), 0) << err.str();
  // Sets the stores up again on the same folder, so the next run can only know values that were
  // saved there.
  StoreReset(root_ / "data");
  EXPECT_EQ(Run("expect cloud Gems == 50\ncloud set Gold 3\n"), 0) << out.str() << err.str();
  StoreReset(root_ / "data");
  // Battery was set in the first run and not touched in the second, which set only Gold. It must
  // still be there, so saving one value may not drop the others.
  EXPECT_EQ(Run("expect cloud Battery == 7\nexpect cloud Gems == 50\nexpect cloud Gold == 3\n"), 0) << out.str();
}

TEST_F(RunnerTest, SameScriptAndSeedGiveTheSameOutput) {
  const char* script = "load Yard\nwait 1\nprint Dog.Recorder.count\nprint log\n";
  Run(script);
  std::string first = out.str();
  // The second run has to start from an empty world as the first did, or objects and time left
  // over would change its output.
  World::Get().Reset();
  Run(script);
  // The script prints the log as well, so messages must repeat exactly and may not contain
  // anything that varies from run to run, such as the time of day.
  EXPECT_EQ(out.str(), first);
}

}  // namespace

// Makes the type known by name, which the Input scene needs when it lists "InputWatcher" as a
// component.
MURK_REGISTER(InputWatcher)
