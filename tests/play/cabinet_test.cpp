/*
 * Runs one test body over the four moving parts of a cabinet, two drawers and two doors. An
 * operation flips a bool on the animator, the animation moves the part, and the part's own
 * transform is then measured, so the whole chain from call to movement is covered. The cabinet is
 * loaded afresh for each case.
 */
#include "play/cabinet_script.h"

#include "tests/play/props_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace murk::testing {
namespace {

// Each operation flips its own bool and moves its own part; the others stay where they are.
struct PartCase {
  // Pointer to the member function under test, called on the loaded cabinet with ->*.
  void (CabinetScript::*op)();
  const char* parameter;
  const char* part;
  bool slides;  // a drawer slides out along z; a door swings about y
};
class CabinetTest : public PropsFixture, public ::testing::WithParamInterface<PartCase> {};

// Distance from the shut position. A drawer rests at z = 0.235, which is subtracted; a door's
// angle is folded from 0..360 to a signed value and made positive, so 250 counts as 110 whichever
// way it swings.
float Travel(engine::GameObject* part, bool slides) {
  return slides ? part->transform().localPosition().z - 0.235f : std::abs(part->transform().localEulerAngles().y > 180
                                                                              ? part->transform().localEulerAngles().y - 360
                                                                              : part->transform().localEulerAngles().y);
}

TEST_P(CabinetTest, EachOperationTogglesItsOwnPart) {
  const PartCase& c = GetParam();
  LoadWith(Json::array({Placed("cabinet", "Cabinet", {10, 0, 3})}), {4, 1.05f, 9});
  auto* cab = Object("Cabinet")->GetComponent<CabinetScript>();
  ASSERT_NE(cab->animator.Get(), nullptr) << "found when it begins";
  (cab->*c.op)();
  EXPECT_TRUE(Live(cab->animator).GetBool(c.parameter));
  Seconds(0.8f);
  for (const char* other : {"Drawer1", "Drawer2", "Door3", "Door4"}) {
    engine::GameObject* part = Object(other);
    // Tells the kinds apart by the second letter: "Drawer1" has 'r', "Door3" has 'o'.
    bool slides = other[1] == 'r';
    // The limits are in different units: 0.3 along z for a drawer, 100 degrees for a door.
    if (std::string(other) == c.part) EXPECT_GT(Travel(part, slides), slides ? 0.3f : 100.f) << other;
    else EXPECT_NEAR(Travel(part, slides), 0, 1e-4) << other << " stays shut";
  }
  (cab->*c.op)();
  EXPECT_FALSE(Live(cab->animator).GetBool(c.parameter));
  Seconds(0.8f);
  EXPECT_NEAR(Travel(Object(c.part), c.slides), 0, 1e-4) << "shut again";
}

INSTANTIATE_TEST_SUITE_P(Parts, CabinetTest,
                         ::testing::Values(PartCase{&CabinetScript::Open1, "Open1", "Drawer1", true},
                                           PartCase{&CabinetScript::Open2, "Open2", "Drawer2", true},
                                           PartCase{&CabinetScript::Open3, "Open3", "Door3", false},
                                           PartCase{&CabinetScript::Open4, "Open4", "Door4", false}));

}  // namespace
}  // namespace murk::testing
