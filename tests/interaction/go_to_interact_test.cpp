#include <gtest/gtest.h>

#include "core/interaction_message.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/store/cloud_save_store.h"
#include "interaction/go_to_interact.h"
#include "tests/interaction/interaction_fixture.h"

namespace murk::testing {
namespace {

// A level door in front of the eye. The content has its destination but no loading scene, so the
// level stays and the door can be looked at after its use.
class LevelDoorTest : public InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    Write("scenes/Level 1.json", Json{{"scene", "Level 1"}, {"objects", Json::array()}}.dump());
    Load(Json::array({Eye(Json::array({RaycasterJson()})), UseButton(),
                      Usable("Door", 0, 3, Json::array({{{"type", "GoToLevel"}, {"levelToGo", "Level 1"}},
                                                        {{"type", "GoToInteract"}}}))}));
    Seconds(0.3f);
  }
  static int Entries() {
    int n = 0;
    for (const auto& e : engine::Log::Captured()) n += e.text.find("'LoadingScene' couldn't be loaded") != std::string::npos;
    return n;
  }
};

TEST_F(LevelDoorTest, DoorIsEnteredOnceThenNoLongerFound) {
  ASSERT_TRUE(ButtonShown());
  engine::Log::ClearCapture();
  engine::Input::PressButton("Interact");
  Frames(2);
  EXPECT_EQ(Entries(), 1);
  EXPECT_EQ(engine::CloudSaveStore::Get("Level1"), 1);  // reaching the door records the level
  EXPECT_FALSE(Object("Door")->GetComponent<engine::BoxCollider>()->enabled());

  Seconds(0.25f);
  EXPECT_FALSE(ButtonShown()) << "the ray still finds a used door";
  Seconds(0.5f);
  engine::Input::PressButton("Interact");
  Frames(2);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(LevelDoorTest, DoorFindsItsGoToLevel) {
  auto* door = Object("Door")->GetComponent<GoToInteract>();
  EXPECT_EQ(door->levelGo.Get(), Object("Door")->GetComponent<GoToLevel>());
}

}  // namespace
}  // namespace murk::testing
