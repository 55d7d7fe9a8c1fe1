/*
 * Checks a camera's geometry by comparing its answers with hand-worked numbers and with each
 * other. The fixture puts an unrotated camera into an emptied world with a 1280 by 720 screen, and
 * the tests then move it, turn it or add more cameras. Frustum planes are tried against half-unit
 * boxes, screen points are sent out and back, and the matrices are held against the viewport
 * mapping. The last tests cover the choice and order of cameras and the bounds of a transformed
 * box.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/world.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world is shared by all tests in the process, so it is emptied first; a camera left from
    // another test would upset the main and allCameras checks.
    World::Get().Reset();
    // The 16:9 shape matters: kRightEdge is worked out from it.
    ScreenSize::Set(1280, 720);
    go = GameObject::Create("Eye");
    cam = go->AddComponent<Camera>();
    cam->farClipPlane = 100;
  }
  GameObject* go = nullptr;
  Camera* cam = nullptr;
};

// The second value holds half sizes, so the box reaches 0.5 from c on each axis.
BoundingBox UnitBoxAt(Vec3 c) { return {c, {0.5f, 0.5f, 0.5f}}; }

// The camera at the origin looks along +z; at depth 10 the right edge of the view is at x = 10 tan(30) * 16/9.
struct FrustumCase {
  const char* what;
  Vec3 center;
  bool inside;
};
class FrustumTest : public CameraTest, public ::testing::WithParamInterface<FrustumCase> {};

// 10 * 0.57735 * 16 / 9 is about 10.26.
const float kRightEdge = 10 * std::tan(30 * kDeg2Rad) * 16 / 9.f;

TEST_P(FrustumTest, BoxAgainstThePlanes) {
  FrustumCase c = GetParam();
  EXPECT_EQ(GeometryUtility::TestPlanesAABB(cam->CalculateFrustumPlanes(), UnitBoxAt(c.center)), c.inside) << c.what;
}

// Straight planes are bracketed by 0.01: a box at z = 100.51 starts at 100.01, past the far plane
// at 100, while one at 100.49 starts at 99.99. The right plane leans about 46 degrees, so a box
// reaches about 0.71 along its normal; a centre 0.49 too far right is 0.34 outside the plane and
// still touches, one 1.2 too far is 0.84 outside and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumTest,
    ::testing::Values(FrustumCase{"ahead", {0, 0, 10}, true},
                      FrustumCase{"behind", {0, 0, -10}, false},
                      FrustumCase{"just inside the far plane", {0, 0, 100.49f}, true},
                      FrustumCase{"just beyond the far plane", {0, 0, 100.51f}, false},
                      FrustumCase{"just inside the near plane", {0, 0, 0.3f - 0.49f}, true},
                      FrustumCase{"just before the near plane", {0, 0, 0.3f - 0.51f}, false},
                      // The side plane leans; a box touches it within half its width measured along the normal.
                      FrustumCase{"just inside the right side", {kRightEdge + 0.49f, 0, 10}, true},
                      FrustumCase{"well right", {kRightEdge + 1.2f, 0, 10}, false},
                      FrustumCase{"just inside the top", {0, 10 * 0.57735f + 0.49f, 10}, true},
                      FrustumCase{"above", {0, 10 * 0.57735f + 1.2f, 10}, false}));

TEST_F(CameraTest, FrustumTurnsWithTheCamera) {
  go->transform().SetRotation(Quat::Euler(0, 90, 0));  // now looking along +x
  auto planes = cam->CalculateFrustumPlanes();
  EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, UnitBoxAt({10, 0, 0})));
  EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, UnitBoxAt({0, 0, 10})));
}

TEST_F(CameraTest, ScreenPointsAndRaysAgree) {
  go->transform().SetPosition({1, 2, 3});
  go->transform().SetRotation(Quat::Euler(10, 30, 0));
  // A point straight ahead must land on the middle of the screen, 1280 / 2 by 720 / 2, with its
  // distance along the view, 7, as z.
  Vec3 ahead = go->transform().position() + go->transform().forward() * 7;
  Vec3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 640, 1e-2);
  EXPECT_NEAR(s.y, 360, 1e-2);
  EXPECT_NEAR(s.z, 7, 1e-4);

  for (Vec3 p : {Vec3{2, 3, 9}, Vec3{-1, 0, 12}, Vec3{4, 1, 6}}) {
    Vec3 sp = cam->WorldToScreenPoint(p);
    Vec3 back = cam->ScreenToWorldPoint(sp);
    EXPECT_NEAR(Distance(back, p), 0, 1e-3);
    Ray r = cam->ScreenPointToRay(sp);
    // The ray starts on the near plane and not at the camera, so the direction to p is taken from
    // the ray's own origin; a dot product of 1 means the two unit vectors coincide.
    Vec3 toP = (p - r.origin).Normalized();
    EXPECT_NEAR(Dot(toP, r.direction), 1, 1e-5) << "the ray through a point's screen place passes through it";
    EXPECT_NEAR(cam->WorldToScreenPoint(r.origin).z, cam->nearClipPlane, 1e-4);
  }
}

TEST_F(CameraTest, MatricesMatchTheViewportMapping) {
  go->transform().SetPosition({0, 1, -2});
  go->transform().SetRotation(Quat::Euler(0, 20, 0));
  Mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
  for (Vec3 p : {Vec3{0, 1, 5}, Vec3{2, 2, 8}, Vec3{-1, 0, 3}}) {
    Vec4 clip = vp * Vec4{p.x, p.y, p.z, 1};
    ASSERT_GT(clip.w, 0) << "points ahead are in front in clip space";
    Vec3 v = cam->WorldToViewportPoint(p);
    // Viewport coordinates run from 0 to 1 and clip space from -1 to 1 after the divide by w, so
    // 0.5 maps to 0 and 1 maps to 1.
    EXPECT_NEAR(clip.x / clip.w, v.x * 2 - 1, 1e-4);
    EXPECT_NEAR(clip.y / clip.w, v.y * 2 - 1, 1e-4);
    EXPECT_GT(clip.z / clip.w, -1);
    EXPECT_LT(clip.z / clip.w, 1);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // The fixture's own camera is enabled but carries no tag, so it does not count.
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* a = GameObject::Create("A");
  a->tag = "MainCamera";
  auto* ca = a->AddComponent<Camera>();
  GameObject* b = GameObject::Create("B");
  b->tag = "MainCamera";
  auto* cb = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), ca);
  // Disabling the component and, below, deactivating the whole object must each take a camera out
  // of the choice.
  ca->SetEnabled(false);
  EXPECT_EQ(Camera::main(), cb);
  b->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInDepthOrder) {
  // Creation order is cam, top, back, which differs from the expected order, so an unsorted list
  // would fail.
  GameObject* ui = GameObject::Create("UI");
  auto* top = ui->AddComponent<Camera>();
  top->depth = 5;
  GameObject* sky = GameObject::Create("Sky");
  auto* back = sky->AddComponent<Camera>();
  back->depth = -1;
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], back);
  EXPECT_EQ(all[1], cam);
  EXPECT_EQ(all[2], top);
}

TEST(BoundingBoxTest, TransformedBoxHoldsTheTurnedAndScaledBox) {
  BoundingBox unit{{}, {0.5f, 0.5f, 0.5f}};
  // Scale acts first and makes the x half size 0.5 * 4 = 2; the quarter turn about y then swaps x
  // and z, and the translation moves the centre to (1, 2, 3).
  BoundingBox b = unit.Transformed(Mat4::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {4, 1, 1}));
  EXPECT_NEAR(b.center.x, 1, 1e-5);
  EXPECT_NEAR(b.center.z, 3, 1e-5);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5);
  EXPECT_NEAR(b.extents.z, 2, 1e-5) << "the long side turned from x to z";
}

}  // namespace
