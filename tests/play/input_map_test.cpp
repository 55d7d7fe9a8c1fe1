// The input map's small routers: the on-screen stick's axes and knob (inside its pad, beyond its
// edge, let go), the camera's far distance on scene load and unload with its log lines, and the
// periodic line naming the players.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "play/change_cam_distance.h"
#include "play/joystick_controll.h"
#include "tests/engine/scene/content_fixture.h"

namespace {

using Json = nlohmann::json;

class InputMapTest : public ContentFixture {
 protected:
  // Writes the objects as a scene file, loads it by name and runs one frame, so the components
  // have started before the test looks at them. The ASSERT returns from this helper alone; after a
  // failed load the calling test still goes on.
  void LoadScene(const std::string& name, Json objects) {
    Write("scenes/" + name + ".json", Json{{"scene", name}, {"objects", objects}}.dump());
    ASSERT_TRUE(engine::SceneManager::LoadScene(name));
    Frame();
  }
  static void Frame() { engine::World::Get().Frame(0.02f); }
  // Counts captured lines whose whole text equals the argument, so a longer line that merely
  // contains the name is not counted.
  static int Lines(const std::string& text) {
    int n = 0;
    for (const auto& e : engine::Log::Captured()) n += e.text == text;
    return n;
  }
};

TEST_F(InputMapTest, TheStickFeedsItsAxesWithinItsPadAndCentresWhenLetGo) {
  LoadScene("Stick", Json::array({{{"name", "Canvas"},
                                   {"components", Json::array({{{"type", "Canvas"}}, {{"type", "UIRect"}}})},
                                   {"children", Json::array({{{"name", "Pad"},
                                                              {"components", Json::array({{{"type", "UIRect"}, {"sizeDelta", {200, 100}}},
                                                                                          {{"type", "Image"}},
                                                                                          {{"type", "JoystickControll"}}})},
                                                              {"children", Json::array({{{"name", "Knob"},
                                                                                         {"components", Json::array({{{"type", "UIRect"}}, {{"type", "Image"}}})}}})}}})}}}));
  engine::GameObject* pad = engine::GameObject::Find("Pad");
  auto* stick = pad->GetComponent<JoystickControll>();
  auto* rect = pad->GetComponent<engine::UIRect>();
  auto* knob = engine::GameObject::Find("Knob")->GetComponent<engine::UIRect>();
  // The scene data names no knob for the stick, so the reference has to be filled in while the
  // scene loads. The knob checks below depend on it.
  ASSERT_NE(stick->joystickCircle.Get(), nullptr);
  struct Case {
    engine::Vec2 local;  // where the pointer is, in the pad's own units from its centre
    engine::Vec2 axes, knobAt;
  };
  // An axis is the pointer's offset over the pad's full size, and the knob sits at the axis times
  // half that size. On the 200 by 100 pad, (50, 25) gives 50/200 and 25/100, both 0.25, and the
  // knob goes to 0.25 * 100 = 25 and 0.25 * 50 = 12.5. The long case keeps its direction: (1.2,
  // 0.9) divided by 1.5 is (0.8, 0.6).
  const Case cases[] = {
      {{50, 25}, {0.25f, 0.25f}, {25, 12.5f}},
      {{240, 90}, {0.8f, 0.6f}, {80, 30}},  // (1.2, 0.9) is 1.5 long: cut to the edge
      {{0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    engine::PointerEventData e;
    e.position = rect->LocalToScreen(c.local);
    stick->OnDrag(e);
    Frame();
    EXPECT_NEAR(engine::Input::GetAxis("Horizontal"), c.axes.x, 1e-3) << c.local.x;
    EXPECT_NEAR(engine::Input::GetAxis("Vertical"), c.axes.y, 1e-3) << c.local.x;
    EXPECT_NEAR(knob->anchoredPosition.x, c.knobAt.x, 1e-2);
    EXPECT_NEAR(knob->anchoredPosition.y, c.knobAt.y, 1e-2);
  }
  engine::PointerEventData e;
  // This point would give axes of (0.5, 0.4), so the zeros below come from the release. No frame
  // runs between drag and release, which means the release must also win over a drag from the same
  // frame.
  e.position = rect->LocalToScreen({100, 40});
  stick->OnDrag(e);
  stick->OnPointerUp(e);
  Frame();
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(engine::Input::GetAxis("Vertical"), 0);
  EXPECT_EQ(knob->anchoredPosition, (engine::Vec2{0, 0}));
  // A stick switched off leaves no axis behind.
  stick->OnDrag(e);
  // The drag just before has set the axes again and no pointer-up follows, so switching the pad
  // off has to clear them by itself.
  pad->SetActive(false);
  Frame();
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputMapTest, TheCameraSeesFarWhileASceneIsLoadedAndNearOnceOneIsUnloaded) {
  // The far plane starts at 60, a value the component never sets, so reading 1500 after the load
  // proves that the component changed it.
  Json camera = {{"name", "Eye"}, {"tag", "MainCamera"}, {"components", Json::array({{{"type", "Camera"}, {"farClipPlane", 60}}})}};
  LoadScene("First", Json::array({camera, {{"name", "Far"}, {"components", Json::array({{{"type", "ChangeCamDistance"}}})}}}));
  auto* eye = engine::GameObject::Find("Eye")->GetComponent<engine::Camera>();
  EXPECT_EQ(eye->farClipPlane, 1500);
  EXPECT_TRUE(engine::Log::Contains("Main camera render distance set to 1500 at start."));
  // Both objects must outlive the first scene: the component to hear the unload and the load, the
  // camera so that the eye pointer stays valid.
  engine::DontDestroyOnLoad(engine::GameObject::Find("Eye"));
  engine::DontDestroyOnLoad(engine::GameObject::Find("Far"));
  LoadScene("Second", Json::array());
  EXPECT_TRUE(engine::Log::Contains("Scene 'First' unloaded. Main camera render distance set to 400."));
  EXPECT_TRUE(engine::Log::Contains("Scene 'Second' loaded. Main camera render distance set to 1500."));
  // Both events write the same field, so the last one decides. In the opposite order the camera
  // would be left at 400.
  EXPECT_EQ(eye->farClipPlane, 1500) << "the load comes after the unload";

}

TEST_F(InputMapTest, WithoutACameraItSaysSo) {
  LoadScene("Alone", Json::array({{{"name", "Far"}, {"components", Json::array({{{"type", "ChangeCamDistance"}}})}}}));
  EXPECT_TRUE(engine::Log::Contains("Main camera not found."));
}

TEST_F(InputMapTest, PlayerDebugNamesThePlayersEveryInterval) {
  LoadScene("Players", Json::array({{{"name", "Hero"}, {"tag", "Player"}},
                                    {{"name", "Log"}, {"components", Json::array({{{"type", "PlayerDebug"}, {"debugInterval", 0.5}}})}}}));
  // The first line comes out during the load's own frame, without waiting for an interval.
  EXPECT_EQ(Lines("Hero"), 1);
  // 30 frames of 0.02 s make 0.6 s, which passes the 0.5 s interval once and stays short of a
  // second pass at 1.0 s.
  for (int i = 0; i < 30; ++i) Frame();  // past half a second
  EXPECT_EQ(Lines("Hero"), 2);
}

}  // namespace
