// The flicker cycle: spans of dark and lit to the frame, fades, random mode, stopping, the bulb,
// the buzz, and the controls that start and stop it.
#include "atmosphere/light_flickering.h"

#include <gtest/gtest.h>

#include <cmath>

#include "atmosphere/flickering_control.h"
#include "core/layers.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace {

// One sixty-fourth is a power of two, so a float adds it up without rounding: 0.125f is exactly 8
// frames, 0.25f is 16 and 0.5f is 32. The frame counts passed to Frames depend on this.
constexpr float kFrame = 1.f / 64;  // durations below are whole frames, exactly

// One unbroken run of frames in which the light kept the same state.
struct Span {
  bool lit;
  float seconds;
};

// Shared by the lamp tests and, through inheritance, by the control tests. Lamp or the test itself
// must set the light pointer before Record is called, because Record reads it on each frame.
class LightFlickeringTest : public ::testing::Test {
 protected:
  // The log is cleared so that a message found later was written by this test, and the seed is
  // fixed so that random draws repeat from run to run.
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Log::ClearCapture();
    engine::Random::InitState(7);
    engine::SynthesizedClips::RegisterAll({.samples = false});
  }
  void TearDown() override { engine::World::Get().Reset(); }

  // A lamp whose flicker starts only when told, with its light switched off or on to begin with.
  template <typename T = LightFlickering>
  T* Lamp(bool lightOn, std::vector<float> durations, bool random = false, bool loop = false) {
    engine::GameObject* go = engine::GameObject::Create("Lamp");
    light = go->AddComponent<engine::Light>();
    light->color = {1, 0.8f, 0.6f, 1};
    light->SetEnabled(lightOn);
    T* f = go->AddComponent<T>();
    // Set before the frame that runs Start, so the cycle begins only at the test's own call to
    // Flicker and frames can be counted from there.
    f->onStart = false;
    f->lightSource = light;
    f->randomizeFlickerings = random;
    f->flickerings = std::move(durations);
    f->loop = loop;
    Frames(1);  // past Start
    return f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
  // The light's on/off spans over the given time, the last one cut off where the run ends.
  std::vector<Span> Record(float seconds) {
    std::vector<Span> spans;
    // Rounding rather than truncating keeps a quotient that falls just under a whole number from
    // losing a frame; 1.375 s gives 88 frames.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      bool lit = light->enabled();
      // A change of state opens a new span at zero, and the next line then credits the current
      // frame to it, so each frame is counted exactly once.
      if (spans.empty() || spans.back().lit != lit) spans.push_back({lit, 0});
      spans.back().seconds += kFrame;
    }
    return spans;
  }
  // The size assertion leaves only this helper when it fails, which keeps the loop from reading
  // past the shorter list; the calling test carries on.
  static void ExpectSpans(const std::vector<Span>& got, const std::vector<Span>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].lit, want[i].lit) << "span " << i;
      // A boundary may fall one frame early or late. The extra hundredth keeps a difference of
      // exactly one frame from failing through rounding.
      EXPECT_NEAR(got[i].seconds, want[i].seconds, kFrame * 1.01f) << "span " << i;
    }
  }
  engine::Light* light = nullptr;
};

TEST_F(LightFlickeringTest, ListedStepsKeepTheLightDarkThenLitForEachDurationAndEndDark) {
  LightFlickering* f = Lamp(false, {0.125f, 0.5f});
  f->Flicker();
  f->Flicker();  // ignored: one cycle only
  // The listed steps take 0.125 + 0.125 + 0.5 + 0.5 = 1.25 s, so the last 0.75 s of the two
  // recorded are the dark that follows the end.
  ExpectSpans(Record(2.f), {{false, 0.125f}, {true, 0.125f}, {false, 0.5f}, {true, 0.5f}, {false, 0.75f}});
  EXPECT_TRUE(f->triggered) << "the ended cycle still counts as running until stopped";
}

TEST_F(LightFlickeringTest, ListedStepsLoopBackToTheFirst) {
  LightFlickering* f = Lamp(false, {0.125f, 0.25f}, false, true);
  f->Flicker();
  // One pass takes 0.75 s, which leaves 0.625 s of the second pass: its first three spans in full
  // and 0.125 s of the last lit one, cut off by the end of the recording.
  ExpectSpans(Record(1.375f), {{false, 0.125f}, {true, 0.125f}, {false, 0.25f}, {true, 0.25f}, {false, 0.125f},
                               {true, 0.125f}, {false, 0.25f}, {true, 0.125f}});
}

TEST_F(LightFlickeringTest, AnEmptyListIsRefusedOutsideRandomMode) {
  LightFlickering* f = Lamp(true, {});
  f->Flicker();
  EXPECT_TRUE(engine::Log::Contains("No flickering added in the array."));
  EXPECT_FALSE(f->triggered);
}

TEST_F(LightFlickeringTest, RandomModeIgnoresTheListAndAlwaysLoops) {
  // The listed 5 s would keep the light dark for the whole recording if it were used, and loop is
  // passed as false so that the check at the end shows random mode turning it on.
  LightFlickering* f = Lamp(false, {5.f}, true, false);
  // Equal limits leave the random draw a single possible value, which makes the spans predictable.
  f->minRandomizeTime = f->maxRandomizeTime = 0.125f;
  f->Flicker();
  std::vector<Span> spans = Record(1.25f - kFrame);  // the first span ends a frame early: it began between frames
  std::vector<Span> want;
  // Even spans are dark and odd ones lit. Ten spans of 8 frames make 80, and the recording is 79
  // because of the short first one.
  for (int i = 0; i < 10; ++i) want.push_back({i % 2 == 1, 0.125f});
  ExpectSpans(spans, want);
  EXPECT_TRUE(f->loop);
}

TEST_F(LightFlickeringTest, RandomModeWalksTheLightingsAndWrapsAtTheirEnd) {
  LightFlickering* f = Lamp(false, {}, true);
  f->minRandomizeTime = f->maxRandomizeTime = 0.125f;
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  f->lightings = {{red, nullptr}, {blue, nullptr}};
  f->Flicker();
  std::vector<engine::Color> seen;
  // Four frames land in the middle of the first 8-frame dark span. Each later step of 16 frames
  // keeps the reading at that same point, well away from the boundaries.
  Frames(4);
  for (int step = 0; step < 5; ++step) {
    seen.push_back(light->color);
    EXPECT_LT(f->index, 2) << "the step index never points past the list";
    Frames(16);  // one dark and one lit span
  }
  EXPECT_EQ(seen, (std::vector<engine::Color>{red, blue, red, blue, red}));
}

TEST_F(LightFlickeringTest, FadesDimToFadeToOfTheColourOverFadeTime) {
  LightFlickering* f = Lamp(true, {0.125f});
  f->fadeEffect = true;
  f->fadeTime = 0.25f;
  f->fadeTo = 0.5f;
  f->Flicker();
  Frames(8 + 16 + 8);  // dark wait, brightening fade (to the same colour), lit wait
  EXPECT_TRUE(f->fadeOutColor);
  Frames(8);
  // Red starts at 1 and fades to half of itself, so 8 of the 16 fading frames bring it to 0.75.
  EXPECT_NEAR(light->color.r, 0.75f, 1e-4f) << "halfway through the dimming";
  Frames(8);
  EXPECT_FALSE(f->fadeOutColor);
  EXPECT_NEAR(light->color.r, 0.5f, 1e-4f);
  // The factor applies to each colour channel: 0.8 becomes 0.4 and 0.6 becomes 0.3, while alpha
  // stays at 1.
  EXPECT_NEAR(light->color.g, 0.4f, 1e-4f);
  EXPECT_NEAR(light->color.b, 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(light->color.a, 1);
  EXPECT_TRUE(light->enabled()) << "a fading light dims, it is never switched off";
}

TEST_F(LightFlickeringTest, StoppingInTheMiddleOfAFadeEndsTheCycleForGood) {
  LightFlickering* f = Lamp(true, {0.125f}, false, true);
  f->fadeEffect = true;
  f->fadeTime = 0.25f;
  f->lightings = {{{1, 1, 1, 1}, nullptr}};
  f->Flicker();
  // The dimming begins after 32 frames and lasts 16, so this stops a quarter of the way through
  // it.
  Frames(8 + 16 + 8 + 4);  // into the dimming
  ASSERT_TRUE(f->fadeOutColor);
  f->StopFlickering();
  EXPECT_FALSE(f->fadeOutColor);
  EXPECT_FALSE(f->fadeInColor);
  EXPECT_FLOAT_EQ(f->t, 0);
  EXPECT_FALSE(f->triggered);
  // A full step with fades takes 8 + 16 + 8 + 16 = 48 frames, so 50 are enough for a surviving
  // cycle to show itself.
  Frames(50);
  EXPECT_EQ(light->color, (engine::Color{1, 1, 1, 1})) << "no leftover fade changes the light";
  EXPECT_FALSE(f->triggered);
  // A later flicker runs one cycle, not two side by side: its first dimming starts on time.
  f->Flicker();
  // This is one frame into the dimming. The next 16 frames end it at frame 49, and 8 more pass the
  // dark wait, which ends at frame 56.
  Frames(8 + 16 + 8 + 1);
  EXPECT_TRUE(f->fadeOutColor);
  Frames(16);
  EXPECT_FALSE(f->fadeOutColor) << "the dimming ends on time";
  EXPECT_FALSE(f->fadeInColor);
  Frames(8);
  EXPECT_TRUE(f->fadeInColor) << "and the next step begins after its dark wait";
}

TEST_F(LightFlickeringTest, TheBulbSwapsToItsDarkMaterialAndBackAndIsRestoredOnStop) {
  LightFlickering* f = Lamp(true, {0.125f}, false, true);
  engine::MeshRenderer* bulb = engine::GameObject::Create("Bulb")->AddComponent<engine::MeshRenderer>();
  engine::MaterialRef lit = engine::Material::Create("lit"), dark = engine::Material::Create("dark");
  bulb->SetSharedMaterial(lit);
  f->changeMaterial = true;
  f->bulbObject = bulb;
  f->newMaterial = dark;
  f->Flicker();
  // Each wait is 8 frames, so frame 20 is the middle of the second dark span; the 8-frame moves
  // below reach the middle of the next lit span and then of the next dark one.
  Frames(8 + 8 + 4);  // unchanged, then lit, then into the dark
  EXPECT_FALSE(light->enabled());
  EXPECT_EQ(bulb->sharedMaterial(), dark);
  Frames(8);
  EXPECT_TRUE(light->enabled());
  EXPECT_EQ(bulb->sharedMaterial(), lit);
  Frames(8);
  EXPECT_EQ(bulb->sharedMaterial(), dark);
  // Stopped while dark on purpose: both the lit material and the switched-on light must come back,
  // not merely stay as they were.
  f->StopFlickering();
  EXPECT_EQ(bulb->sharedMaterial(), lit);
  EXPECT_TRUE(light->enabled());
}

TEST_F(LightFlickeringTest, TheBuzzPlaysOnlyWhileLit) {
  engine::GameObject* go = engine::GameObject::Create("Lamp");
  engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  light = go->AddComponent<engine::Light>();
  LightFlickering* f = go->AddComponent<LightFlickering>();
  f->onStart = false;
  f->lightSource = light;
  f->randomizeFlickerings = false;
  f->flickerings = {0.25f};
  f->loop = true;
  f->playAudio = true;
  f->buzzAudio = {"buzz_fluorescent"};
  Frames(1);
  EXPECT_TRUE(source->loop) << "the lamp makes its source loop";
  f->Flicker();
  // A dark span of 16 frames, then 4 frames into the lit one; 16 more frames reach the same point
  // of the next dark span.
  Frames(16 + 4);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip.name, "buzz_fluorescent");
  Frames(16);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(LightFlickeringTest, MissingPartsAreReportedAndTheLightStillFlickers) {
  engine::GameObject* go = engine::GameObject::Create("Bare");
  engine::Light* own = go->AddComponent<engine::Light>();
  // The object has a light, yet this class leaves its light source unset and reports it, unlike
  // NewLightFlickering further down.
  LightFlickering* old = go->AddComponent<LightFlickering>();
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("the light source is not set"));
  EXPECT_FALSE(old->triggered);

  // Both classes log the same words, so without clearing here the first message would satisfy the
  // second check.
  engine::Log::ClearCapture();
  NewLightFlickering* repaired = engine::GameObject::Create("Other")->AddComponent<NewLightFlickering>();
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("the light source is not set"));
  EXPECT_FALSE(repaired->triggered) << "no flicker starts when the light had to be found";

  engine::Log::ClearCapture();
  NewLightFlickering* found = go->AddComponent<NewLightFlickering>();
  found->playAudio = true;
  found->minRandomizeTime = found->maxRandomizeTime = 0.125f;
  EXPECT_EQ(found->lightSource.Get(), own) << "taken from its own object when created";
  Frames(30);  // its first step was drawn when it was enabled, before the times above were set
  EXPECT_TRUE(found->triggered);
  EXPECT_TRUE(engine::Log::Contains("the buzz sound list is empty"));
}

// ---- the controls ------------------------------------------------------------------------------

class FlickeringControlTest : public LightFlickeringTest {
 protected:
  // The collider's centre is separate from the lamp's position, so a test can let the collider
  // touch the search sphere while the lamp itself stands outside the reach.
  LightFlickering* Placed(engine::Vec3 at, engine::Vec3 colliderCentre) {
    engine::GameObject* go = engine::GameObject::Create("Lamp");
    go->layer = GameLayers::Flicker;
    go->transform().SetPosition(at);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.5f;
    sphere->isTrigger = true;
    sphere->center = colliderCentre;
    LightFlickering* f = go->AddComponent<LightFlickering>();
    f->onStart = false;
    f->lightSource = go->AddComponent<engine::Light>();
    return f;
  }
};

TEST_F(FlickeringControlTest, LampsWithinReachFlickerAndThoseBeyondAreStopped) {
  engine::GameObject* player = engine::GameObject::Create("Player");
  player->AddComponent<FlickeringControl>();
  LightFlickering* edge = Placed({30, 0, 0}, {});
  // The collider spans z from 28.9 to 29.9, inside the reach of 30, but the lamp's own position at
  // 30.4 is beyond it, and the position decides.
  LightFlickering* beyond = Placed({0, 0, 30.4f}, {0, 0, -1});  // its collider reaches into the sphere
  LightFlickering* away = Placed({0, 0, -40}, {});
  Frames(1);
  // Both far lamps are started by hand after the first frame, so the next one shows which of them
  // the control stops.
  beyond->Flicker();
  away->Flicker();
  Frames(1);
  EXPECT_TRUE(edge->triggered) << "exactly at the reach counts as within";
  EXPECT_FALSE(beyond->triggered);
  EXPECT_TRUE(away->triggered) << "a lamp out of the sphere is no longer visited";
}

TEST_F(FlickeringControlTest, TheEmergencyPulseSwingsBetweenHalfAndItsStartingIntensity) {
  engine::GameObject* go = engine::GameObject::Create("Emergency");
  // The intensity is set before the flicker component is added, so the value it starts from is
  // already in place.
  go->AddComponent<engine::Light>()->intensity = 2;
  go->AddComponent<EmergencyLightFlicker>();
  // Both start outside any expected intensity, so the first reading replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    float v = go->GetComponent<engine::Light>()->intensity;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The low end is an intensity of 0.5, not half of the starting 2.
  EXPECT_NEAR(lo, 0.5f, 0.05f);
  EXPECT_NEAR(hi, 2.f, 0.05f);
  EXPECT_FLOAT_EQ(go->GetComponent<EmergencyLightFlicker>()->baseIntensity, 2);
}

}  // namespace
