// The Kitty: which hidden spot it jumps to (the nearest unseen, spots without a mesh skipped, the
// fallback when all are seen), the skip when too close or seen, the gift judged at 70 and 71, an
// offering during a refusal kept in the hand, the walk to the door, the portal's timing and the
// blast's reach; CuteManager's one cute item; FacePlayer; the legs that step under a moving body.
#include "enemies/cute_manager.h"
#include "enemies/kitty_ai.h"
#include "engine/packages/procedural_legs.h"
#include "inventory/item_object.h"
#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

// Plays the Kitty's choices and its walk to the door in simulated time, with small JSON builders
// for the spots, the Kitty and the things offered to it. A test passes these to Load, turns the
// player with Face where sight matters, and then calls the Kitty directly or lets the clock run.
// Load must come first, for it sets the kitty pointer. The last tests use the same hall without a
// Kitty, for the cute item, the turning sign and the stepping legs, and there the pointer stays
// null.
class KittyTest : public MonsterFixture {
 protected:
  // The mesh sits on a child, not on the spot itself, so a spot counts as visible or hidden
  // through its children. With mesh false there is no child at all.
  static Json Spot(const char* name, Vec3 at, bool mesh = true) {
    Json o = {{"name", name}, {"tag", "KittySpawn"}, {"position", {at.x, at.y, at.z}}};
    if (mesh) o["children"] = Json::array({{{"name", std::string(name) + "Mesh"}, {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}}})}}});
    return o;
  }
  // The parts refer to each other by object name, so the names here and in the AI's fields must
  // agree. The one AudioSource on the Kitty is also its disapproving sound, which the refusal test
  // listens to. Values in fields replace or add to the AI's own, as the door test does with its
  // door and portal.
  static Json Kitty(Vec3 at, const Json& fields = Json::object()) {
    Json ai = {{"type", "KittyAI"}, {"kittyAgent", "Kitty"}, {"kittyRenderer", {{"object", "KittyBody"}, {"component", "MeshRenderer"}}},
               {"kittyHand", "KittyHand"}, {"disaprove", "Kitty"}, {"debugMode", true}};
    ai.update(fields);
    return {{"name", "Kitty"}, {"position", {at.x, at.y, at.z}},
            {"components", Json::array({{{"type", "NavMeshAgent"}, {"speed", 4}, {"radius", 0.3}, {"height", 0.6}},
                                        {{"type", "AudioSource"}, {"clip", "growl_1"}, {"playOnAwake", false}}, ai})},
            {"children", Json::array({{{"name", "KittyBody"}, {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}}})}},
                                      {{"name", "KittyHand"}, {"position", {0, 0.4, 0.4}}}})}};
  }
  static Json Thing(const char* name, Vec3 at, int cuteness) {
    return {{"name", name}, {"position", {at.x, at.y, at.z}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}, {{"type", "Rigidbody"}},
                                        {{"type", "ItemObject"}, {"itemName", name}, {"cuteness", cuteness}}})}};
  }
  void Load(Vec3 playerAt, const Json& extra) {
    LoadHall(playerAt, extra);
    // The camera gets its tag before the frame below runs, so a lookup of the main camera during
    // that frame finds it.
    Object("Camera")->tag = "MainCamera";
    Frames(1);
    engine::GameObject* k = Object("Kitty");
    // Some scenes hold no Kitty, so a missing object gives null instead of a crash.
    kitty = k ? k->GetComponent<KittyAI>() : nullptr;
  }
  // Yaw 0 looks along +z and 180 along -z, so a spot with a larger z than the player's is ahead at
  // 0 and behind at 180.
  void Face(float yaw) { player->transform().SetRotation(engine::Quat::Euler(0, yaw, 0)); }
  KittyAI* kitty = nullptr;
};

TEST_F(KittyTest, JumpsToTheNearestHiddenSpot) {
  // The player looks along +z: spots ahead are seen, those behind him are not.
  Load({16, 0, 12}, Json::array({Kitty({28, 0, 3}), Spot("Ahead", {16, 0, 16}), Spot("BehindFar", {16, 0, 3}),
                                 Spot("BehindNear", {20, 0, 8}), Spot("NoMesh", {16, 0, 10}, false)}));
  Face(0);
  Frames(1);
  // BehindNear beats BehindFar whether measured from the player (5.7 m against 9) or from the
  // Kitty (9.4 against 12). Ahead and NoMesh are closer to the player, at 4 m and 2 m, but one is
  // seen and the other has nothing to show.
  engine::GameObject* p = kitty->FindNearestSpawnPoint();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "BehindNear");
  EXPECT_TRUE(engine::Log::Contains("Spawn point NoMesh has no visible mesh"));
  EXPECT_TRUE(engine::Log::Contains("Selected spawn point: BehindNear which is not visible."));
}

TEST_F(KittyTest, WhenEverySpotIsSeenTheNearestOfAllServes) {
  // The player stands at z 4 and looks along +z, so every spot lies ahead of him. NoMesh is 5 m
  // from him, Near about 8.2 and Far 16.
  Load({16, 0, 4}, Json::array({Kitty({28, 0, 3}), Spot("Far", {16, 0, 20}), Spot("NoMesh", {16, 0, 9}, false), Spot("Near", {18, 0, 12})}));
  Face(0);
  Frames(1);
  engine::GameObject* p = kitty->FindNearestSpawnPoint();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "NoMesh") << "the fallback takes spots without a mesh too";
  EXPECT_TRUE(engine::Log::Contains("All spawn points are visible, falling back to closest visible point."));
}

TEST_F(KittyTest, SkipsAJumpThatIsTooShortOrSeen) {
  struct Case {
    const char* what;
    Vec3 kittyAt;
    float yaw;  // of the player, at (16, 12)
    bool jumps;
  };
  // The spot at (16, 14) is 2 m from the player. The first Kitty is about 16.3 m from it, the
  // second 2 m and behind the player's back, the third 6 m away but straight ahead of him.
  for (const Case c : {Case{"unseen, far from the spot", {28, 0, 3}, 180, true},
                       Case{"unseen, 2 m from the spot", {18, 0, 14}, 180, false},
                       Case{"seen", {16, 0, 20}, 0, false}}) {
    Load({16, 0, 12}, Json::array({Kitty(c.kittyAt), Spot("Spot", {16, 0, 14})}));
    Face(c.yaw);
    Seconds(2.2f);  // one debug period at most
    EXPECT_EQ(kitty->teleports > 0, c.jumps) << c.what;
    // One message covers both reasons for a skip, so it does not tell which of them applied.
    if (!c.jumps) EXPECT_TRUE(engine::Log::Contains("Chosen spawn point is too close or Kitty is visible, skipping teleport.")) << c.what;
    else EXPECT_LT((kitty->transform().position() - Vec3{16, 0, 14}).Length(), 0.5f) << c.what;
  }
}

TEST_F(KittyTest, NoSpotsSaysSoOnce) {
  Load({16, 0, 12}, Json::array({Kitty({28, 0, 3})}));
  // Long enough for more than two debug periods, so a message repeated each period would be
  // counted more than once.
  Seconds(5);
  EXPECT_EQ(kitty->teleports, 0);
  int said = 0;
  // The comparison adds 1 for each captured line that holds the text and 0 for the rest.
  for (const auto& e : engine::Log::Captured()) said += e.text.find("no \"KittySpawn\" object") != std::string::npos;
  EXPECT_EQ(said, 1);
}

// 70 is not cute, 71 is; a refused thing and one offered during a refusal stay in the hand.
TEST_F(KittyTest, JudgesTheGiftAndKeepsARefusedThingInTheHand) {
  struct Case {
    int cuteness;
    bool taken;
  };
  for (const Case c : {Case{70, false}, Case{71, true}}) {
    Load({16, 0, 12}, Json::array({Kitty({16, 0, 14}), Thing("Toy", {17, 0.2f, 12}, c.cuteness)}));
    auto* toy = Object("Toy")->GetComponent<ItemObject>();
    // Interaction takes no argument: the gift is what the player holds, so the pick-up has to come
    // first.
    toy->PickUp();
    kitty->Interaction();
    // The outcomes exclude each other: a taken thing leaves the player and hangs under KittyHand,
    // a refused one stays his current item and starts the refusal.
    EXPECT_EQ(kitty->receivedItem, c.taken) << c.cuteness;
    EXPECT_EQ(kitty->declining, !c.taken) << c.cuteness;
    EXPECT_EQ(player->currentItem.Get() == toy, !c.taken) << c.cuteness;
    EXPECT_EQ(toy->transform().parent() == &Object("KittyHand")->transform(), c.taken) << c.cuteness;
  }
  // The cute thing offered while the Kitty refuses: kept, no gift, no second refusal.
  Load({16, 0, 12}, Json::array({Kitty({16, 0, 14}), Thing("Toy", {17, 0.2f, 12}, 90)}));
  // The refusal is started by hand, before anything is held, so that its clock is known when the
  // toy is offered.
  kitty->DeclineItem();
  auto* decline = Object("Kitty")->GetComponent<engine::AudioSource>();
  auto* toy = Object("Toy")->GetComponent<ItemObject>();
  toy->PickUp();
  Seconds(2);
  EXPECT_TRUE(decline->isPlaying()) << "the disapproving sound, a second into the refusal";
  // At 90 the toy would pass the judgement, so only the running refusal can hold it back.
  kitty->Interaction();
  EXPECT_FALSE(kitty->receivedItem);
  EXPECT_EQ(player->currentItem.Get(), toy);
  // 2 + 2.6 = 4.6 s, just past the first refusal's end at 4.5. One begun anew by the offer at 2 s
  // would last until 6.5.
  Seconds(2.6f);
  EXPECT_FALSE(kitty->declining) << "the first refusal's 4.5 s, not a second one's";
  kitty->Interaction();
  EXPECT_TRUE(kitty->receivedItem);
  EXPECT_EQ(player->currentItem.Get(), nullptr);
}

// After the gift: 3.5 s, the walk to the door, 3 s more and the portal opens; the blast shoves
// the player near the Kitty and leaves a body farther off alone.
TEST_F(KittyTest, WalksToTheDoorOpensThePortalAndBlastsThePlayerBack) {
  Json door = {{"name", "Door"}, {"position", {4, 0, 12}}};
  Json portal = {{"name", "Portal"}, {"active", false}};
  Json crate = {{"name", "Crate"}, {"position", {12, 0.3f, 6}}, {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}}, {{"type", "Rigidbody"}}})}};
  Load({20, 0, 16}, Json::array({Kitty({20, 0, 12}, {{"doorLocation", "Door"}, {"exitPortal", "Portal"}}), door, portal, crate,
                                 Thing("Toy", {21, 0.2f, 16}, 90)}));
  Object("Toy")->GetComponent<ItemObject>()->PickUp();
  // A few frames let the Kitty settle, so that the place noted next is where it really sits.
  Frames(5);
  Vec3 sat = kitty->transform().position();
  kitty->Interaction();
  Seconds(3.4f);
  EXPECT_LT((kitty->transform().position() - sat).Length(), 0.1f) << "it sits with the gift first";
  // The Kitty has 16 m to go at a speed of 4, about 4 s, so the limit of 10 leaves ample room.
  float arrived = SecondsUntil([&] { return (kitty->transform().position() - Vec3{4, 0, 12}).Length() <= KittyAI::kDoorReach; }, 10);
  ASSERT_GE(arrived, 0);
  // Noted only now, when the crate has had seconds to drop from its loading height and come to
  // rest. Taken at the start, that drop could pass for a push. It stands 10 m from the door: 8
  // along x and 6 along z.
  Vec3 crateAt = Object("Crate")->transform().position();
  // Two metres from the door on the +x side, so a push away from the Kitty shows up as a growing
  // x.
  player->transform().SetPosition({6, 1.05f, 12});
  Vec3 before = player->transform().position();
  // 2.9 s and then 0.2 more put the checks on both sides of the 3 s wait, which starts at the
  // arrival.
  Seconds(2.9f);
  EXPECT_FALSE(Active("Portal"));
  Seconds(0.2f);
  EXPECT_TRUE(Active("Portal"));
  // The push needs time to carry the player before the distance is measured.
  Seconds(0.5f);
  Vec3 moved = player->transform().position() - before;
  EXPECT_GT(moved.x, 5.f) << "about 9 m away from the Kitty";
  EXPECT_LT((Object("Crate")->transform().position() - crateAt).Length(), 0.05f);
  EXPECT_TRUE(engine::Log::Contains("Kitty has opened the door!"));
}

TEST_F(KittyTest, ExactlyOneThingIsCute) {
  // All three start at cuteness 0, so any difference afterwards comes from the manager.
  Load({16, 0, 12}, Json::array({Thing("A", {4, 0.2f, 4}, 0), Thing("B", {6, 0.2f, 4}, 0), Thing("C", {8, 0.2f, 4}, 0),
                                 {{"name", "Cute"}, {"components", Json::array({{{"type", "CuteManager"}}})}}}));
  int cute = 0, plain = 0;
  for (ItemObject* i : engine::FindObjectsOfType<ItemObject>()) {
    cute += i->cuteness == CuteManager::kCute;
    plain += i->cuteness == CuteManager::kPlain;
  }
  EXPECT_EQ(cute, 1);
  EXPECT_EQ(plain, 2);
}

TEST_F(KittyTest, NoThingsToChooseFromIsAnError) {
  // With no item in the hall the choice would be made from an empty list; the manager has to
  // report that.
  Load({16, 0, 12}, Json::array({{{"name", "Cute"}, {"components", Json::array({{{"type", "CuteManager"}}})}}}));
  EXPECT_TRUE(engine::Log::Contains("No ItemObject instances found in the scene."));
}

TEST_F(KittyTest, FacePlayerTurnsOnTheLevel) {
  Load({16, 0, 12}, Json::array({{{"name", "Sign"}, {"position", {10, 2.5f, 4}}, {"components", Json::array({{{"type", "FacePlayer"}}})}}}));
  player->transform().SetPosition({16, 1.05f, 12});
  Frames(2);
  Vec3 f = Object("Sign")->transform().forward();
  EXPECT_NEAR(f.y, 0, 1e-4f);
  // On the floor plan the player is 6 m along x and 8 along z from the sign, a direction of (0.6,
  // 0, 0.8). The 1.45 m between their heights must not tilt it. A dot product of 0.999 allows
  // about 2.5 degrees.
  EXPECT_GT(engine::Dot(f, Vec3{6, 0, 8}.Normalized()), 0.999f);
}

// Feet stay planted while the body moves a little, step when it has gone on, never both pairs at
// once, and stay under the body; switched off, no step is taken.
TEST_F(KittyTest, FeetStepToStayUnderAMovingBody) {
  Json legs = Json::array();
  Json bones = Json::array();
  const float hx[] = {-0.1f, 0.1f, -0.1f, 0.1f}, hz[] = {0.2f, 0.2f, -0.2f, -0.2f};
  // Legs 0 and 3 form one group, 1 and 2 the other: each is a front foot with the back foot of the
  // opposite side, so one diagonal pair can carry the body while the other steps.
  const int group[] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    std::string n = "Leg" + std::to_string(i);
    bones.push_back({{"name", n}, {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Cylinder"}}})}});
    // The bones are children of Cat, hence the path in front of the name.
    legs.push_back({{"bone", "Cat/" + n}, {"hip", {hx[i], 0.3, hz[i]}}, {"foot", {hx[i], 0, hz[i]}}, {"group", group[i]}});
  }
  Load({4, 0, 4}, Json::array({{{"name", "Cat"}, {"position", {16, 0, 12}},
                                {"components", Json::array({{{"type", "ProceduralLegs"}, {"legs", legs}, {"stepDistance", 0.15}}})}, {"children", bones}}}));
  auto* l = Object("Cat")->GetComponent<engine::ProceduralLegs>();
  engine::Transform& body = Object("Cat")->transform();
  Vec3 planted = l->FootPosition(0);
  body.SetPosition({16, 0, 12.1f});
  Frames(2);
  EXPECT_LT((l->FootPosition(0) - planted).Length(), 1e-4f) << "10 cm is not yet a step";
  EXPECT_EQ(l->stepsTaken, 0);
  int bothUp = 0;
  // 150 frames of 0.02 m carry the body 3 m.
  for (int i = 0; i < 150; ++i) {  // walking at 1 m/s for 3 s
    body.SetPosition(body.position() + Vec3{0, 0, 0.02f});
    Frames(1);
    // A foot more than 1 mm off the floor counts as lifted. The pairs must match the groups given
    // above, 0 with 3 and 1 with 2.
    bool up0 = l->FootPosition(0).y > 1e-3f || l->FootPosition(3).y > 1e-3f;
    bool up1 = l->FootPosition(1).y > 1e-3f || l->FootPosition(2).y > 1e-3f;
    bothUp += up0 && up1;
    for (size_t k = 0; k < 4; ++k) EXPECT_LT((l->FootPosition(k) - l->RestPosition(k)).Length(), 0.35f);
  }
  EXPECT_EQ(bothUp, 0);
  // At least three steps for each of the four feet on average over the 3 m.
  EXPECT_GE(l->stepsTaken, 12);
  // The bone reaches from its hip to its foot.
  engine::Transform& bone = Object("Leg0")->transform();
  // The cylinder's position is its middle, so it must lie half-way between the hip, carried into
  // the world by the body, and the foot.
  Vec3 hip = body.TransformPoint({hx[0], 0.3f, hz[0]});
  EXPECT_LT(((hip + l->FootPosition(0)) * 0.5f - bone.position()).Length(), 1e-3f);
  l->SetEnabled(false);
  int steps = l->stepsTaken;
  // One metre is far beyond the step distance of 0.15, so legs still switched on would have to
  // step.
  body.SetPosition(body.position() + Vec3{0, 0, 1});
  Frames(10);
  EXPECT_EQ(l->stepsTaken, steps);
  // The feet were left behind by that metre; a single frame must bring them back under the body.
  l->SetEnabled(true);
  Frames(1);
  EXPECT_LT((l->FootPosition(0) - l->RestPosition(0)).Length(), 1e-3f) << "switched on, the feet stand where they rest";
}

}  // namespace
}  // namespace murk::testing
