// Every picture paper, item and exit of every level can be reached on foot from where the player
// starts: the walkable mesh of a crouching player leads to a spot within arm's reach, and nothing solid stands between the
// player's eyes there and the thing (a paper inside a wall is not reachable). Stairs and the rope's
// climb-down spots carry the walk on to where they lead.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/navigation/nav_level_input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/scene.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics.h"
#include "levels/rope.h"
#include "play/stair_system.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/source_content.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kReach = 2.0f;       // metres from where the player stands to what he takes
constexpr float kEyeHeight = 1.5f;
constexpr float kCrouchedHeight = 1.2f;  // the player crouches through the low passages monsters cannot take

bool IsTarget(const GameObject& go, std::string& kind) {
  static const std::set<std::string> items = {"Item", "ItemObject", "GrabItem", "GetFlash"};
  for (const auto& c : go.components()) {
    const std::string& type = c->Type().name;
    if (type == "PicturePaper") { kind = "paper"; return true; }
    if (items.count(type)) { kind = "item"; return true; }
    if (type == "GoToLevel" || type == "Level2Teleport") { kind = "exit"; return true; }
  }
  // Papers placed before they carry their component: "PicturePaper1", "PicturePaper2", ...
  if (go.name.rfind("PicturePaper", 0) == 0 && go.name.size() > 12 && std::isdigit(static_cast<unsigned char>(go.name[12]))) {
    kind = "paper";
    return true;
  }
  return false;
}

bool Within(const GameObject* go, const GameObject* root) {
  for (const engine::Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Where to look at: the middle of its solid or trigger box if it has one, else its position.
Vec3 AimPoint(GameObject& go) {
  if (auto* c = go.GetComponent<engine::Collider>()) {
    engine::Bounds b = c->bounds();
    return (b.min + b.max) * 0.5f;
  }
  return go.transform().position() + Vec3{0, 0.02f, 0};
}

bool ClearSight(Vec3 eye, Vec3 target, const GameObject* targetObject) {
  Vec3 d = target - eye;
  float dist = d.Length();
  for (const engine::RaycastHit& h : engine::Physics::RaycastAll(eye, d / dist, dist, engine::kAllLayers,
                                                                 engine::QueryTriggerInteraction::Ignore)) {
    if (!h.collider || h.distance >= dist - 0.05f) continue;
    const GameObject* hit = h.collider->gameObject();
    if (Within(hit, targetObject) || hit->tag == "Player" || Within(targetObject, hit)) continue;
    return false;
  }
  return true;
}

class ReachableTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::DataFolders::SetContentFolder({});  // the game's own content
  }

  // Whether some start has a whole walk to a spot from where the target is in reach and in sight.
  bool Reachable(const std::vector<Vec3>& starts, GameObject& target) {
    Vec3 aim = AimPoint(target);
    for (Vec3 offset : {Vec3{}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
      std::optional<Vec3> spot = mesh.SamplePosition(aim + offset, kReach);
      if (!spot || Distance(*spot, aim) > kReach + 0.8f) continue;  // + the height of a desk top
      if (!ClearSight(*spot + Vec3{0, kEyeHeight, 0}, aim, &target)) continue;
      for (Vec3 start : starts) {
        engine::NavPath path = mesh.CalculatePath(start, *spot);
        if (path.status == engine::NavPathStatus::Complete && Distance(path.corners.back(), *spot) < 0.3f) return true;
      }
    }
    return false;
  }
  // The player's own walkable mesh of the loaded level: low ceilings that he can crouch under count
  // as open, as no monster's mesh has them.
  void BakePlayerMesh() {
    engine::LevelGeometry level = *engine::SceneManager::GetActiveScene()->geometry;
    std::erase_if(level.boxes, [](const engine::GeometryBox& b) {
      float underside = b.center.y - b.size.y * 0.5f;
      return b.surface == "ceiling" && underside >= kCrouchedHeight && underside < engine::NavAgentSettings{}.height;
    });
    engine::NavInputBuilder input;
    engine::AddLevelGeometry(input, level);
    ASSERT_TRUE(mesh.Bake(input.Input()));
  }
  engine::NavMesh mesh;
};

std::vector<std::string> LevelScenes() {
  std::vector<std::string> out;
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(murk::testing::SourceContent()) / "scenes")) {
    if (f.path().extension() != ".json") continue;
    auto scene = engine::ContentFiles::ReadJson("scenes/" + f.path().filename().string());
    if (!scene || !scene->contains("geometry")) continue;
    bool hasPlayer = false;
    for (const auto& o : (*scene)["objects"]) hasPlayer |= o.value("template", "").find("player.json") != std::string::npos;
    if (hasPlayer) out.push_back(f.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ReachableTest, EveryPaperItemAndExitOfEveryLevelCanBeReached) {
  std::vector<std::string> scenes = LevelScenes();
  ASSERT_NE(std::find(scenes.begin(), scenes.end(), "Level 1"), scenes.end());
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    engine::World::Get().Reset();
    ASSERT_TRUE(engine::SceneManager::LoadScene(name));
    for (int i = 0; i < 3; ++i) engine::World::Get().Frame(1.f / 60);
    BakePlayerMesh();
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(mesh.SamplePosition(player->transform().position(), 2.f)) << "the player starts off the walkable mesh";
    std::vector<Vec3> starts = {*mesh.SamplePosition(player->transform().position(), 2.f)};

    std::vector<GameObject*> targets;
    std::vector<std::pair<GameObject*, GameObject*>> stairs;  // where one is taken, where it leads
    std::map<GameObject*, std::string> kinds;
    engine::World::Get().ForEachObject([&](GameObject* go) {
      std::string kind;
      if (IsTarget(*go, kind)) { targets.push_back(go); kinds[go] = kind; }
      if (auto* s = go->GetComponent<StairSystem>()) stairs.emplace_back(go, s->positionToGo.Get());
      // The rope's spots are laid out inactive; each one may be where the climb begins.
      if (auto* r = go->GetComponent<rope>()) stairs.emplace_back(go, r->goToRope.Get());
    });
    // A stair that can be walked to takes the player on to where it leads.
    for (bool grew = true; grew;) {
      grew = false;
      for (auto it = stairs.begin(); it != stairs.end();) {
        GameObject* to = it->second;
        std::optional<Vec3> landing = to ? mesh.SamplePosition(to->transform().position(), 2.f) : std::nullopt;
        if (landing && Reachable(starts, *it->first)) {
          starts.push_back(*landing);
          it = stairs.erase(it);
          grew = true;
        } else {
          ++it;
        }
      }
    }
    int papers = 0, exits = 0;
    for (GameObject* t : targets) {
      papers += kinds[t] == "paper";
      exits += kinds[t] == "exit";
      Vec3 p = t->transform().position();
      EXPECT_TRUE(Reachable(starts, *t)) << "the " << kinds[t] << " '" << t->name << "' at (" << p.x << ", " << p.y << ", "
                                         << p.z << ") cannot be reached from the player's start";
    }
    if (name == "Level 1") {
      EXPECT_EQ(papers, 6);  // the picture goal
      EXPECT_GE(exits, 1);
    }
  }
}

}  // namespace
