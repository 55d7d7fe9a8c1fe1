// The open sky follows its clock: light, sky colour, lamps and ambience by the hour, and the dusk
// and daybreak events once each as the clock passes them.
#include "atmosphere/day_sky.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace {

using engine::GameObject;

class DaySkyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    GameObject* skyObject = GameObject::Create("Sky");
    clock = skyObject->AddComponent<engine::SkyTimeOfDay>();
    env = skyObject->AddComponent<engine::RenderEnvironment>();
    sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    lamp = GameObject::Create("Lamp");
    dayAir = GameObject::Create("Birds")->AddComponent<engine::AudioSource>();
    nightAir = GameObject::Create("Crickets")->AddComponent<engine::AudioSource>();
    sky = skyObject->AddComponent<DaySky>();
    sky->clock = clock;
    sky->environment = env;
    sky->sun = sun;
    sky->nightLights = {lamp};
    sky->dayAmbience = dayAir;
    sky->nightAmbience = nightAir;
    sky->duskEvent.AddListener([this] { ++dusks; });
    sky->daybreakEvent.AddListener([this] { ++daybreaks; });
  }
  void TearDown() override { engine::World::Get().Reset(); }
  void At(float hour) {
    clock->SetHour(hour);
    engine::World::Get().Frame(0.02f);
  }
  engine::SkyTimeOfDay* clock = nullptr;
  engine::RenderEnvironment* env = nullptr;
  engine::Light* sun = nullptr;
  GameObject* lamp = nullptr;
  engine::AudioSource* dayAir = nullptr;
  engine::AudioSource* nightAir = nullptr;
  DaySky* sky = nullptr;
  int dusks = 0, daybreaks = 0;
};

TEST_F(DaySkyTest, TheHourSetsTheLightTheSkyTheLampsAndTheAmbience) {
  struct Case {
    float hour;
    bool day, lampsOn;
  };
  for (Case c : {Case{12, true, false}, Case{16, true, false}, Case{23, false, true}, Case{2, false, true}}) {
    SCOPED_TRACE(c.hour);
    At(c.hour);
    EXPECT_FLOAT_EQ(sky->Daylight(), c.day ? 1.f : 0.f);
    EXPECT_EQ(lamp->activeSelf(), c.lampsOn);
    EXPECT_FLOAT_EQ(dayAir->volume, c.day ? sky->ambienceVolume : 0.f);
    EXPECT_FLOAT_EQ(nightAir->volume, c.day ? 0.f : sky->ambienceVolume);
    EXPECT_FLOAT_EQ(env->ambientLight.r, c.day ? sky->dayAmbient.r : sky->nightAmbient.r);
    // By day the sun shines down from above; by night only the moon's faint light.
    EXPECT_NEAR(sun->intensity, c.day ? sky->sunIntensity : sky->moonIntensity, 0.02f);
    EXPECT_LT((sun->transform().rotation() * engine::Vec3{0, 0, 1}).y, 0) << "the light comes from below";
  }
  At(16);
  At(18.3f);
  float dusk = sky->Daylight();
  EXPECT_GT(dusk, 0);
  EXPECT_LT(dusk, 1);
  EXPECT_GT(env->fogColor.r, env->fogColor.b) << "the sky at sunset is warm";
}

TEST_F(DaySkyTest, DuskAndDaybreakAreRaisedOnceAsTheClockPassesThem) {
  At(18.5f);
  At(19.2f);
  At(19.8f);
  EXPECT_EQ(dusks, 1);
  At(21);
  At(5.9f);
  EXPECT_EQ(daybreaks, 0);
  At(6.1f);
  At(7);
  EXPECT_EQ(daybreaks, 1);
  At(12);
  At(19.5f);
  EXPECT_EQ(dusks, 2);
  // A jump back over the dusk hour (a revive turns the clock to the afternoon) warns of nothing.
  At(23);
  At(16);
  EXPECT_EQ(dusks, 2);
  EXPECT_EQ(daybreaks, 2);
}

}  // namespace
