// The scare props of the generated offices: the police car's flashing (blue and red in turn, the
// headlights blinking, every half second once the player comes near; a car with too few materials
// only wails) and the vents (about one in ten smokes, five to twelve seconds after the player
// passed, each vent once).
#include <vector>

#include "enemies/car_event.h"
#include "enemies/vent_event_trigger.h"
#include "engine/base/random.h"
#include "engine/physics/collider_components.h"
#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

class CarAndVentTest : public MonsterFixture {
 protected:
  static Json Trigger(float size) {
    return {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {size, 2, size}}, {"center", {0, 1, 0}}};
  }
  // A car with `materials` materials (the lamps are the second to the fourth) and its siren.
  static Json Car(const char* name, Vec3 at, int materials) {
    Json list = Json::array();
    for (int i = 0; i < materials; ++i) list.push_back({{"name", std::string(name) + "_m" + std::to_string(i)}, {"color", "#808080"}});
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components", Json::array({Trigger(3),
                                        {{"type", "MeshRenderer"}, {"mesh", "Box"}, {"sharedMaterials", list}},
                                        {{"type", "AudioSource"}, {"clip", "growl_1"}, {"loop", true}, {"playOnAwake", false}},
                                        {{"type", "CarEvent"}, {"audioSource", {{"object", name}, {"component", "AudioSource"}}}}})}};
  }
  static CarEvent* CarAt(const char* name) { return Object(name)->GetComponent<CarEvent>(); }
  static bool Siren(const char* name) { return Object(name)->GetComponent<engine::AudioSource>()->isPlaying(); }
  // Emission of the blue, red and front lamps.
  static std::vector<bool> Lamps(const CarEvent* car) {
    return {car->BlueLight()->emissionEnabled(), car->RedLight()->emissionEnabled(), car->FrontLights()->emissionEnabled()};
  }
  void Walk(Vec3 to) {
    player->transform().SetPosition({to.x, 1.05f, to.z});
    Frames(2);
  }
  engine::Collider* PlayerCollider() { return player->gameObject()->GetComponent<engine::Collider>(); }
};

TEST_F(CarAndVentTest, TheCarFlashesBlueAndRedInTurnOnceThePlayerComes) {
  LoadHall({4, 0, 4}, Json::array({Car("Car", {24, 0, 6}, 5), Car("Other", {24, 0, 20}, 5)}));
  Frames(2);
  CarEvent* car = CarAt("Car");
  ASSERT_TRUE(car->LightsReady());
  EXPECT_EQ(Lamps(car), (std::vector<bool>{false, false, false})) << "dark until the player comes";
  Frames(30);
  EXPECT_EQ(Lamps(car), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(Siren("Car"));

  Walk({24, 0, 6});
  EXPECT_TRUE(car->eventStarted);
  EXPECT_TRUE(Siren("Car"));
  // Each half second the blue and red lamps swap and the headlights blink: read in the middle of
  // each half second.
  const std::vector<std::vector<bool>> phases = {{true, false, true}, {false, true, false}, {true, false, true}, {false, true, false}};
  std::vector<std::vector<bool>> seen;
  Seconds(0.2f);
  for (size_t i = 0; i < phases.size(); ++i) {
    seen.push_back(Lamps(car));
    Seconds(0.5f);
  }
  EXPECT_EQ(seen, phases);
  CarEvent* other = CarAt("Other");
  EXPECT_EQ(Lamps(other), (std::vector<bool>{false, false, false})) << "each car flashes its own lamps";
  EXPECT_FALSE(Siren("Other"));
}

TEST_F(CarAndVentTest, ACarWithTooFewMaterialsOnlyWails) {
  LoadHall({4, 0, 4}, Json::array({Car("Broken", {24, 0, 6}, 4)}));
  Frames(2);
  EXPECT_TRUE(engine::Log::Contains("PoliceCarEvent: Incorrect material setup!"));
  CarEvent* car = CarAt("Broken");
  EXPECT_FALSE(car->LightsReady());
  Walk({24, 0, 6});
  EXPECT_TRUE(Siren("Broken"));
  Seconds(1.2f);
  for (const auto& m : Object("Broken")->GetComponent<engine::MeshRenderer>()->sharedMaterials)
    EXPECT_FALSE(m->emissionEnabled()) << m->name << " flashed";
}

// The volume beside a car starts it for the player and for nobody else.
TEST_F(CarAndVentTest, AVolumeBesideTheCarStartsItForThePlayerOnly) {
  Json volume = {{"name", "Approach"}, {"position", {10, 0, 20}},
                 {"components", Json::array({Trigger(3), {{"type", "StartCarEvent"}, {"carEvent", {{"object", "Car"}, {"component", "CarEvent"}}}}})}};
  LoadHall({4, 0, 4}, Json::array({Car("Car", {28, 0, 20}, 5), volume, StalkerAt({24, 0, 4}, 0, {{"walkSpeed", 0}})}));
  Frames(2);
  Object("Stalker")->transform().SetPosition({10, 0, 20});
  Frames(5);
  EXPECT_FALSE(CarAt("Car")->eventStarted) << "a monster is not the player";
  Walk({10, 0, 20});
  EXPECT_TRUE(CarAt("Car")->eventStarted);
  EXPECT_TRUE(Siren("Car"));
}

TEST_F(CarAndVentTest, AboutOneVentInTenSmokesFiveToTwelveSecondsLater) {
  constexpr int kVents = 200;
  Json vents = Json::array();
  for (int i = 0; i < kVents; ++i) {
    std::string name = "Vent" + std::to_string(i);
    vents.push_back({{"name", name},
                     {"position", {2 + (i % 15) * 2, 0, 16 + static_cast<float>(i / 15) * 0.1f}},
                     {"components", Json::array({Trigger(1),
                                                 {{"type", "AudioSource"}, {"clip", "growl_1"}, {"playOnAwake", false}},
                                                 {{"type", "VentEventTrigger"}, {"smokeObject", name + "/Smoke"}}})},
                     {"children", Json::array({{{"name", "Smoke"}, {"active", false}}})}});
  }
  LoadHall({4, 0, 4}, vents);
  engine::Random::InitState(11);
  Frames(1);
  std::vector<VentEventTrigger*> all;
  for (int i = 0; i < kVents; ++i) all.push_back(Object(("Vent" + std::to_string(i)).c_str())->GetComponent<VentEventTrigger>());
  // What passes by that is not the player changes nothing.
  auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<engine::BoxCollider>();
  all[0]->OnTriggerEnter(stranger);
  EXPECT_TRUE(all[0]->GetComponent<engine::Collider>()->enabled());
  for (VentEventTrigger* v : all) {
    v->OnTriggerEnter(PlayerCollider());
    EXPECT_FALSE(v->GetComponent<engine::Collider>()->enabled()) << "one chance per vent";
  }
  std::vector<float> smokedAt(kVents, -1);
  for (float t = 0; t <= 13; t += kFrame) {
    for (int i = 0; i < kVents; ++i)
      if (smokedAt[static_cast<size_t>(i)] < 0 && all[static_cast<size_t>(i)]->transform().Find("Smoke")->gameObject()->activeSelf()) {
        smokedAt[static_cast<size_t>(i)] = t;
        EXPECT_TRUE(all[static_cast<size_t>(i)]->GetComponent<engine::AudioSource>()->isPlaying());
      }
    Frames(1);
  }
  int smoked = 0;
  for (float at : smokedAt) {
    if (at < 0) continue;
    ++smoked;
    EXPECT_GE(at, 5 - kFrame);
    EXPECT_LE(at, 12 + kFrame);
  }
  // One in ten of 200: 20 on average; a fixed seed keeps the run the same.
  EXPECT_GE(smoked, 8);
  EXPECT_LE(smoked, 35);
}

}  // namespace
}  // namespace murk::testing
