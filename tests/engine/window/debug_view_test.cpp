/*
 * Checks the lines drawn for colliders by their colour and extent. A test places colliders, runs a
 * frame so that physics takes their shapes, fills a DebugLines and measures the box around the
 * lines of one colour. How a round outline is divided into lines is therefore left open; for a
 * box, its 12 edges are counted.
 */
#include "engine/window/debug_view.h"

#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace engine::test {
namespace {

class DebugViewTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  template <typename T>
  T* Add(const char* name, Vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go->AddComponent<T>();
  }
  // Lines of one colour, and the box around their ends.
  struct Drawn {
    size_t lines = 0;
    // Reversed limits, so the first point sets both. With no line of the colour they stay
    // reversed, so check the count before the box.
    Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  };
  Drawn Of(const DebugLines& lines, Color color) const {
    Drawn d;
    const auto& v = lines.vertices();
    // Vertices come in pairs, one line each; the i + 1 test keeps the second read inside the list.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      if (!(v[i].color == color)) continue;
      ++d.lines;
      for (const DebugVertex* p : {&v[i], &v[i + 1]}) {
        d.min = {std::min(d.min.x, p->position.x), std::min(d.min.y, p->position.y), std::min(d.min.z, p->position.z)};
        d.max = {std::max(d.max.x, p->position.x), std::max(d.max.y, p->position.y), std::max(d.max.z, p->position.z)};
      }
    }
    return d;
  }
  static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }
};

TEST_F(DebugViewTest, SolidsGreenTriggersMagentaDisabledAndThePlayerLeftOut) {
  auto* box = Add<BoxCollider>("Crate", {10, 1, 0});
  box->size = {2, 2, 4};
  box->center = {0, 0.5f, 0};
  box->transform().SetLocalScale({1, 2, 1});  // the outline follows the scaled shape
  auto* zone = Add<SphereCollider>("Zone", {0, 0, -20});
  zone->isTrigger = true;
  zone->radius = 3;
  // A disabled component and an inactive object are two ways of being off. Both boxes stand over
  // or under the origin, where the loop at the end looks.
  Add<BoxCollider>("Off", {0, 50, 0})->SetEnabled(false);
  Add<BoxCollider>("Hidden", {0, -50, 0})->gameObject()->SetActive(false);
  auto* player = Add<CharacterController>("Player", {0, 0, 0});
  // The walker below has the same component without this tag, and is drawn.
  player->gameObject()->tag = "Player";
  auto* walker = Add<CharacterController>("Walker", {-30, 1, 0});
  walker->radius = 0.5f;
  walker->height = 2;

  World::Get().Frame(0.05f);  // a physics step takes the changed shapes
  DebugLines lines;
  lines.AddLine({}, {1, 1, 1}, Color::White());  // last frame's lines go
  FillDebugView(lines);

  Drawn green = Of(lines, kDebugSolidColor), magenta = Of(lines, kDebugTriggerColor);
  EXPECT_EQ(Of(lines, Color::White()).lines, 0u);
  ASSERT_GT(magenta.lines, 0u);
  // The centre less and plus the radius: z from -20 - 3 to -20 + 3.
  ExpectNear(magenta.min, {-3, -3, -23});
  ExpectNear(magenta.max, {3, 3, -17});
  // The crate (12 edges) and the walker's capsule; nothing near the player, the disabled or the inactive box.
  ASSERT_GT(green.lines, 12u);
  // The crate's y scale of 2 doubles its centre offset and its height: the middle is 1 + 0.5 x 2 =
  // 2 and half the height is 2, so y runs from 0 to 4. The lowest x is the walker's, -30 - 0.5.
  ExpectNear(green.min, {-30.5f, 0, -2});
  ExpectNear(green.max, {11, 4, 2});
  // Searches the whole column around the origin, whatever the height. The crate starts at x = 9
  // and the zone ends at z = -17, well outside it.
  for (size_t i = 0; i < lines.vertices().size(); ++i) {
    Vec3 p = lines.vertices()[i].position;
    EXPECT_FALSE(std::abs(p.x) < 2 && std::abs(p.z) < 2) << "a line at the player's capsule or the switched-off boxes";
    // One failure is enough; the rest of the outline would repeat it.
    if (std::abs(p.x) < 2 && std::abs(p.z) < 2) break;
  }
}

TEST_F(DebugViewTest, BoxOutlinesTurnWithTheirObject) {
  auto* box = Add<BoxCollider>("Turned", {0, 0, 0});
  box->size = {4, 1, 1};
  box->transform().SetRotation(Quat::Euler(0, 90, 0));
  World::Get().Frame(0.05f);
  DebugLines lines;
  FillDebugView(lines);
  Drawn d = Of(lines, kDebugSolidColor);
  EXPECT_EQ(d.lines, 12u);
  // A quarter turn about y lays the 4 unit side along z, so the limits are 0.5 in x and 2 in z.
  ExpectNear(d.min, {-0.5f, -0.5f, -2});
  ExpectNear(d.max, {0.5f, 0.5f, 2});
}

}  // namespace
}  // namespace engine::test
