// A monster's body in motion: breathing at rest, a walk and a run cycle timed by the ground it
// covers, the scream and the bite poses its animator asks for, and the steps it is heard taking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "enemies/monster_motion.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/random.h"
#include "tests/engine/scene/content_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;
using Json = nlohmann::json;

constexpr float kFrame = 1.f / 60;

Json Part(const char* name, Vec3 at, Vec3 scale, Vec3 rotation = {}) {
  return {{"name", name},
          {"position", {at.x, at.y, at.z}},
          {"scale", {scale.x, scale.y, scale.z}},
          {"rotation", {rotation.x, rotation.y, rotation.z}}};
}

// A biped the size of the office hunters: legs of 0.8 m under a hip at 0.8, arms from shoulders at
// 1.4, and an animator with a looping scream and a short bite.
Json MonsterScene() {
  Json limbs = Json::array({
      {{"parts", {"LegL"}}, {"kind", "Leg"}, {"pivot", {-0.15, 0.8, 0}}, {"phase", 0}},
      {{"parts", {"LegR"}}, {"kind", "Leg"}, {"pivot", {0.15, 0.8, 0}}, {"phase", 0.5}},
      {{"parts", {"ArmL", "HandL"}}, {"kind", "Arm"}, {"pivot", {-0.4, 1.4, 0}}, {"phase", 0.5}, {"side", -1},
       {"lunge", -75}, {"raise", 55}},
  });
  Json motion = {{"type", "MonsterMotion"}, {"limbs", limbs}, {"upperBody", {"Torso"}}, {"chest", {"Torso"}},
                 {"head", "Head"}, {"hip", {0, 0.8, 0}}, {"strideLength", 1.4}, {"walkSpeed", 1.8},
                 {"runSpeed", 5}, {"walkSwing", 26}, {"runSwing", 48}, {"runLean", 14}, {"lungeReach", 0.35},
                 {"attackStates", {"Attack"}}, {"screamStates", {"Bark"}}, {"stepAudio", "Steps"},
                 {"stepClips", {"step_carpet_1", "step_carpet_2"}}};
  Json animator = {
      {"type", "Animator"},
      {"parameters", Json::array({{{"name", "Bark"}, {"type", "Bool"}}, {{"name", "Attack"}, {"type", "Trigger"}}})},
      {"states", Json::array({{{"name", "Idle"}, {"length", 2}, {"loop", true}},
                              {{"name", "Bark"}, {"length", 1.2}, {"loop", true}},
                              {{"name", "Attack"}, {"length", 0.8}}})},
      {"transitions",
       Json::array({{{"from", "Any"}, {"to", "Attack"}, {"conditions", Json::array({{{"parameter", "Attack"}, {"mode", "If"}}})}},
                    {{"from", "Attack"}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}},
                    {{"from", "Idle"}, {"to", "Bark"}, {"conditions", Json::array({{{"parameter", "Bark"}, {"mode", "If"}}})}},
                    {{"from", "Bark"}, {"to", "Idle"}, {"conditions", Json::array({{{"parameter", "Bark"}, {"mode", "IfNot"}}})}}})},
      {"defaultState", "Idle"}};
  Json model = {{"name", "Model"},
                {"components", Json::array({animator, motion})},
                {"children", Json::array({Part("LegL", {-0.15f, 0.4f, 0}, {0.2f, 0.4f, 0.2f}),
                                          Part("LegR", {0.15f, 0.4f, 0}, {0.2f, 0.4f, 0.2f}),
                                          Part("ArmL", {-0.45f, 1.05f, 0}, {0.12f, 0.36f, 0.12f}, {0, 0, -8}),
                                          Part("HandL", {-0.5f, 0.7f, 0}, {0.15f, 0.15f, 0.15f}),
                                          Part("Torso", {0, 1.1f, 0}, {0.6f, 0.5f, 0.4f}),
                                          Part("Head", {0, 1.7f, 0}, {1, 1, 1})})}};
  Json steps = {{"name", "Steps"}, {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}})}};
  return {{"scene", "Motion Test"},
          {"objects", Json::array({{{"name", "Monster"}, {"children", Json::array({model, steps})}}})}};
}

class MonsterMotionTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::SynthesizedClips::RegisterAll({.samples = false});
    engine::Random::InitState(7);
    Write("scenes/Motion Test.json", MonsterScene().dump());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Motion Test"));
    root = engine::GameObject::Find("Monster");
    ASSERT_NE(root, nullptr);
    motion = engine::GameObject::Find("Model")->GetComponent<MonsterMotion>();
    animator = engine::GameObject::Find("Model")->GetComponent<engine::Animator>();
    ASSERT_NE(motion, nullptr);
    Frame(0);
  }
  engine::Transform& T(const char* name) { return engine::GameObject::Find(name)->transform(); }
  // One frame, the body carried `speed` metres a second along its forward axis.
  void Frame(float speed) {
    Vec3 p = root->transform().position();
    root->transform().SetPosition({p.x, p.y, p.z + speed * kFrame});
    engine::World::Get().Frame(kFrame);
  }
  // A part's pitch about the model's right axis, degrees: positive swings its lower end back.
  static float Pitch(const engine::Transform& t) {
    Vec3 down = t.localRotation() * Vec3{0, -1, 0};
    return std::atan2(-down.z, -down.y) * 57.29578f;
  }
  engine::GameObject* root = nullptr;
  MonsterMotion* motion = nullptr;
  engine::Animator* animator = nullptr;
};

struct MotionCase {
  const char* name;
  float speed;        // metres a second
  const char* state;  // what the animator is asked for: "", "Bark" or "Attack"
  float minSwing, maxSwing;  // largest leg pitch seen, degrees
  float minLean, maxLean;    // the torso's lean at its most, degrees forward
  float minReach;            // how far the head came forward, metres
  bool armsUp;               // the hand lifted out to the side
  bool steps;
};

class MonsterMotionCases : public MonsterMotionTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MonsterMotionCases, PosesTheBodyForWhatItDoes) {
  const MotionCase& c = GetParam();
  if (std::string(c.state) == "Bark") animator->SetBool("Bark", true);
  if (std::string(c.state) == "Attack") animator->SetTrigger("Attack");
  const Vec3 headRest = T("Head").localPosition(), handRest = T("HandL").localPosition();
  const float legHalf = 0.4f;
  auto* steps = engine::GameObject::Find("Steps")->GetComponent<engine::AudioSource>();
  float swing = 0, lean = 0, reach = 0, handOut = 0, opposite = 0, together = 0;
  int heard = 0;
  float chestMin = 1e9f, chestMax = 0;
  const int frames = std::string(c.state) == "Attack" ? 48 : 180;  // the bite lasts 0.8 s
  for (int i = 0; i < frames; ++i) {
    Frame(c.speed);
    const float l = Pitch(T("LegL")), r = Pitch(T("LegR"));
    swing = std::max(swing, std::abs(l));
    if (std::abs(l) > 5 && std::abs(r) > 5) (l * r < 0 ? opposite : together) += 1;
    if (float p = Pitch(T("Torso")); std::abs(p) > std::abs(lean)) lean = p;  // forward is positive
    heard = std::max(heard, steps->OneShotCount());
    reach = std::max(reach, T("Head").localPosition().z - headRest.z);
    handOut = std::max(handOut, handRest.x - T("HandL").localPosition().x);
    chestMin = std::min(chestMin, T("Torso").localScale().x);
    chestMax = std::max(chestMax, T("Torso").localScale().x);
    // The leg turns about its hip: its upper end stays there.
    Vec3 top = T("LegL").localPosition() + T("LegL").localRotation() * Vec3{0, legHalf, 0};
    ASSERT_LT(engine::Distance(top, {-0.15f, 0.8f, 0}), 0.01f) << "frame " << i;
  }
  EXPECT_GE(swing, c.minSwing);
  EXPECT_LE(swing, c.maxSwing);
  EXPECT_GE(lean, c.minLean);
  EXPECT_LE(lean, c.maxLean);
  EXPECT_GE(reach, c.minReach);
  EXPECT_EQ(handOut > 0.2f, c.armsUp) << "hand moved out by " << handOut;
  EXPECT_EQ(motion->stepsTaken > 0, c.steps);
  EXPECT_EQ(heard > 0, c.steps) << "each step is heard on the step channel";
  if (c.speed > 0) {
    EXPECT_GT(opposite, 10) << "the legs should swing against each other";
    EXPECT_EQ(together, 0);
    // Two steps a cycle, a cycle a stride (longer when running): no foot slides.
    const float covered = c.speed * static_cast<float>(frames) * kFrame;
    EXPECT_LE(motion->stepsTaken, static_cast<int>(2 * covered / 1.4f) + 1);
    EXPECT_GE(motion->stepsTaken, static_cast<int>(2 * covered / (1.4f * 1.6f)) - 1);
  }
  if (c.speed == 0 && std::string(c.state).empty()) {
    EXPECT_GT(chestMax - chestMin, 0.6f * 0.04f) << "it should breathe";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Motions, MonsterMotionCases,
    ::testing::Values(MotionCase{"Stands", 0, "", 0, 1, -1, 1, -1, false, false},
                      MotionCase{"Walks", 1.8f, "", 18, 27, 0, 3, -1, false, true},
                      MotionCase{"Runs", 5, "", 40, 49, 10, 15, -1, false, true},
                      MotionCase{"Screams", 0, "Bark", 0, 1, -13, -8, -1, true, false},
                      MotionCase{"Bites", 0, "Attack", 0, 1, 15, 25, 0.25f, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A body put elsewhere in one go (a revive's teleport) has not walked there.
TEST_F(MonsterMotionTest, ATeleportIsNoStride) {
  for (int i = 0; i < 30; ++i) Frame(0);
  root->transform().SetPosition({40, 0, 40});
  Frame(0);
  Frame(0);
  EXPECT_EQ(motion->stepsTaken, 0);
  EXPECT_LT(motion->groundSpeed, 0.01f);
  EXPECT_LT(std::abs(Pitch(T("LegL"))), 1);
}

// Stopping lets the legs come back under the body instead of freezing mid-stride.
TEST_F(MonsterMotionTest, LegsSettleWhenItStops) {
  for (int i = 0; i < 100; ++i) Frame(2);
  for (int i = 0; i < 60; ++i) Frame(0);
  EXPECT_LT(std::abs(Pitch(T("LegL"))), 2);
  EXPECT_LT(std::abs(Pitch(T("LegR"))), 2);
}

}  // namespace
