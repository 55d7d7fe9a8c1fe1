// The flashlight: found in the level, switched on and off, drained, stuttering at 15 and out at 0
// with one click; the holder that trails the camera and stays one per play-through.
#include "play/flashlight.h"

#include <gtest/gtest.h>

#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

// Builds a scene in which the player, the holder and its beam refer to one another by object name,
// then keeps pointers to the parts the tests read.
class FlashlightTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The single-holder reference is static and outlives a scene; cleared here, it lets this
    // test's holder take the place.
    OffsetFlashlight::_instance = {};
    Json scene = PlayerScene({{"flashlightButton", "FlashlightButton"},
                              {"interactBT", {{"object", "InteractButton"}, {"component", "Button"}}},
                              {"flashlightObject", "Beam"}});
    // The beam starts inactive, so the light begins off. Equal minimum and maximum times turn the
    // random stutter into fixed 0.1 s steps, which makes the dark step predictable.
    Json beam = {{"name", "Beam"}, {"active", false}, {"position", {0.2, -0.25, 0.3}},
                 {"components", Json::array({Json::object(),
                                             {{"type", "NewLightFlickering"}, {"onStart", false},
                                              {"minRandomizeTime", 0.1}, {"maxRandomizeTime", 0.1}}})}};
    // Fills the empty first entry left in the components array above.
    beam["components"][0] = {{"type", "Light"}, {"intensity", 1.6}, {"range", 14}};
    scene["objects"].push_back(
        {{"name", "Holder"},
         {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}},
                                     {{"type", "OffsetFlashlight"}, {"goFollow", "Player/Camera"}},
                                     {{"type", "FlashlightNew"}, {"FlashlightLightObject", "Beam"},
                                      {"flashlightToggleSound", "click"}, {"playerControl", "Player"},
                                      {"flickerController", {{"object", "Beam"}, {"component", "NewLightFlickering"}}}}})},
         {"children", Json::array({beam})}});
    // The two buttons start in opposite states, so the pickup test can see one appear and the
    // other vanish.
    scene["objects"].push_back(Widget("FlashlightButton", "Button", false));
    scene["objects"].push_back(Widget("InteractButton", "Button", true));
    scene["objects"].push_back({{"name", "Pickup"}, {"components", Json::array({{{"type", "GetFlash"}}})}});
    Load(scene);
    flash = engine::FindObjectOfType<FlashlightNew>();
    ASSERT_NE(flash, nullptr);
    beamLight = Object("Beam")->GetComponent<engine::Light>();
    flicker = Object("Beam")->GetComponent<NewLightFlickering>();
    click = Object("Holder")->GetComponent<engine::AudioSource>();
  }
  // Takes in both ways of being dark: the beam object inactive or the light component disabled.
  bool Lit() const { return beamLight->isActiveAndEnabled(); }
  // Runs frames and counts the clicks that began meanwhile.
  int ClicksOver(int frames) {
    int clicks = 0, playing = click->OneShotCount();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Only a rise in the number of playing one-shots counts as new clicks. Readings of 0, 1, 1,
      // 0 give one click: the fall at the end is a sound finishing.
      if (click->OneShotCount() > playing) clicks += click->OneShotCount() - playing;
      playing = click->OneShotCount();
    }
    return clicks;
  }
  FlashlightNew* flash = nullptr;
  engine::Light* beamLight = nullptr;
  NewLightFlickering* flicker = nullptr;
  engine::AudioSource* click = nullptr;
};

TEST_F(FlashlightTest, TheFlashlightIsFoundBeforeItCanBeUsed) {
  EXPECT_EQ(player->flashlightNew.Get(), flash) << "the light registers with the player when created";
  EXPECT_FALSE(player->hasFlashlight);
  EXPECT_FALSE(Active("FlashlightButton"));
  // One interaction changes four things: the player owns the light, its button appears, and the
  // pickup and the interact button go away.
  Object("Pickup")->GetComponent<GetFlash>()->Interaction();
  EXPECT_TRUE(player->hasFlashlight);
  EXPECT_TRUE(Active("FlashlightButton"));
  EXPECT_FALSE(Active("Pickup"));
  EXPECT_FALSE(Active("InteractButton"));

  // A pickup met later (another level) removes itself: the player carries one already.
  engine::GameObject* later = engine::GameObject::Create("LaterPickup");
  later->AddComponent<GetFlash>();
  Frames(1);
  EXPECT_FALSE(later->activeSelf());
}

TEST_F(FlashlightTest, SwitchingTogglesTheBeamWithAClickAndDrains) {
  // A quiet frame first, so the single click below belongs to the switch.
  EXPECT_EQ(ClicksOver(1), 0);
  player->SetFlashlight();
  EXPECT_TRUE(Lit());
  EXPECT_TRUE(flash->isFlashlightOn);
  EXPECT_EQ(click->OneShotCount(), 1);
  Seconds(1);
  // The player's own drain (2 a second) and the light's physics-step drain (2 a second) add up.
  EXPECT_NEAR(player->m_battery, 96, 0.1);
  player->SetFlashlight();
  EXPECT_FALSE(Lit());
  // Switching off must stop both drains, so the charge is compared exactly with what was left.
  float left = player->m_battery;
  Seconds(1);
  EXPECT_FLOAT_EQ(player->m_battery, left);
}

TEST_F(FlashlightTest, TheBeamStuttersAtFifteenOnlyWhileLit) {
  // Leaves room for the drain of a single lit frame, so the charge is still above 15 when the
  // first check is made.
  player->m_battery = 16;
  player->SetFlashlight();
  Frames(1);
  EXPECT_FALSE(flash->flickering) << "16 left: steady";
  player->m_battery = 15;
  Frames(1);
  EXPECT_TRUE(flash->flickering);
  EXPECT_TRUE(flicker->triggered);
  Frames(13);  // the first step keeps the beam as it was, then lit, then dark
  EXPECT_FALSE(Lit()) << "the first dark step of the stutter";

  player->SetFlashlight();  // off
  Frames(1);
  EXPECT_FALSE(flash->flickering);
  EXPECT_FALSE(flicker->triggered);
  // Watches a stretch of frames instead of one, since a stutter step still pending could turn the
  // light on some frames later.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_FALSE(Lit()) << "stopping the stutter must not light a switched-off beam, frame " << i;
  }
  player->SetFlashlight();  // on again, still low
  Frames(1);
  EXPECT_TRUE(flash->flickering);
  EXPECT_TRUE(Lit());
  // Going back above the limit ends the stutter without a switch, and the beam must be left lit
  // rather than stuck in a dark step.
  player->m_battery = 40;  // recharged while lit
  Frames(1);
  EXPECT_FALSE(flash->flickering);
  EXPECT_TRUE(Lit());
}

TEST_F(FlashlightTest, AnEmptyBatteryPutsTheBeamOutWithOneClick) {
  player->SetFlashlight();
  Frames(10);  // the switch's click is over
  ASSERT_EQ(click->OneShotCount(), 0);
  // At the combined drain of 4 a second this lasts about 0.025 s, so the battery runs out early in
  // the frames counted next. Going out must click once, not on every empty frame.
  player->m_battery = 0.1f;
  EXPECT_EQ(ClicksOver(50), 1);
  EXPECT_FALSE(Lit());
  EXPECT_FALSE(player->flashlight);
  EXPECT_TRUE(player->noBattery);
  EXPECT_FALSE(flash->flickering);
  // The beam stays dark because SetFlashlight checks for an empty battery before switching on.
  player->SetFlashlight();  // refused: the recharge is offered instead
  EXPECT_FALSE(Lit());
}

TEST_F(FlashlightTest, TheHolderFollowsTheCameraAndTurnsAfterIt) {
  engine::Transform& holder = Object("Holder")->transform();
  engine::Transform& cam = Object("Camera")->transform();
  EXPECT_NEAR(engine::Distance(holder.position(), cam.position()), 0, 1e-4);
  cam.SetRotation(engine::Quat::Euler({0, 90, 0}));
  Frames(1);
  float lag = engine::Angle(holder.forward(), cam.forward());
  // The holder covers 3 x frame time of the angle in a frame. With a frame of 1/60 s that is 5
  // percent, leaving 85.5 of the 90 degrees.
  EXPECT_NEAR(lag, 90 * (1 - 3 * kFrame), 0.5) << "one frame turns it by speed x frame time of the way";
  Seconds(3);
  EXPECT_LT(engine::Angle(holder.forward(), cam.forward()), 1);
  // Moving the player carries the camera along, and the holder must be there within one frame:
  // position is copied, while rotation is eased.
  player->transform().SetPosition({5, 1.05f, 5});
  Frames(1);
  EXPECT_NEAR(engine::Distance(holder.position(), cam.position()), 0, 1e-4) << "no lag in position";
}

TEST_F(FlashlightTest, OneHolderPerPlayThrough) {
  OffsetFlashlight* first = OffsetFlashlight::Instance();
  ASSERT_NE(first, nullptr);
  engine::GameObject* copy = engine::GameObject::Create("HolderCopy");
  copy->AddComponent<OffsetFlashlight>();
  // The copy is gone from the world after a frame, so the lookup by name finds nothing, and the
  // first holder keeps its place.
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("HolderCopy"), nullptr) << "a later copy destroys itself";
  EXPECT_EQ(OffsetFlashlight::Instance(), first);

  // The play-through ends and its holder goes: the next one gets a working holder of its own.
  engine::Destroy(first->gameObject());
  Frames(1);
  // The static reference reads as null once its holder is destroyed; a reference still set would
  // make the next holder remove itself as a copy.
  EXPECT_EQ(OffsetFlashlight::_instance.Get(), nullptr);
  engine::GameObject* next = engine::GameObject::Create("NextHolder");
  OffsetFlashlight* second = next->AddComponent<OffsetFlashlight>();
  Frames(1);
  EXPECT_EQ(OffsetFlashlight::Instance(), second);
  EXPECT_TRUE(next->activeSelf());
}

}  // namespace
}  // namespace murk::testing
