/*
 * Covers the renderer side of drawing: per-renderer material copies, bounds in local and world
 * space, visibility to cameras, and reading and writing materials as scene data. The fixture
 * places one box in front of one camera and gives it a material defined in the library, and the
 * tests change one thing at a time from there. Two further tests exercise materials and textures
 * without a renderer. The world, the log capture and the mesh, material and texture libraries are
 * shared by the process, so tests reset what they rely on and remove the meshes they register.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Log::ClearCapture();
    MaterialLibrary::Clear();
    Material wall;
    wall.name = "Wall";
    wall.color = {0.8f, 0.7f, 0.4f, 1};
    // Keeps the reference that Define returns, so tests can tell by comparing pointers whether a
    // renderer still uses the library's material or a copy.
    shared = MaterialLibrary::Define(wall);
    GameObject* eye = GameObject::Create("Eye");
    cam = eye->AddComponent<Camera>();
    box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 10});
    mr = box->AddComponent<MeshRenderer>();
    mr->mesh = {"Box"};
    // Assigned directly to the shared slot, which makes no copy; the first call of material() does
    // that.
    mr->sharedMaterials = {shared};
  }
  MaterialRef shared;
  Camera* cam = nullptr;
  GameObject* box = nullptr;
  MeshRenderer* mr = nullptr;
};

TEST_F(RendererTest, MaterialCopiesLeaveTheSharedMaterialAlone) {
  GameObject* other = GameObject::Create("Other");
  auto* neighbour = other->AddComponent<MeshRenderer>();
  neighbour->sharedMaterials = {shared};

  MaterialRef own = mr->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  own->color = Color::Red();
  own->SetFloat("_EmissionIntensity", 4);
  own->SetEmission(true);

  EXPECT_EQ(shared->color, (Color{0.8f, 0.7f, 0.4f, 1}));
  EXPECT_FLOAT_EQ(shared->GetFloat("_EmissionIntensity"), 0);
  EXPECT_FALSE(shared->emissionEnabled());
  // The neighbour was given the same reference, so it would show the red and the glow if
  // material() had handed out the original.
  EXPECT_EQ(neighbour->sharedMaterial(), shared);
  EXPECT_EQ(MaterialLibrary::Find("Wall"), shared);
  EXPECT_EQ(mr->material(), own) << "the copy is made once";
  EXPECT_EQ(mr->sharedMaterial(), own) << "after the copy the renderer's slot holds it";
  EXPECT_EQ(own->name, "Wall (Instance)");
}

TEST_F(RendererTest, EverySlotGetsItsOwnCopyAndSetMaterialCopiesAgain) {
  MaterialRef lamp = Material::Create("Lamp");
  // An empty slot in the list has to stay empty and keep its place, or the materials after it
  // would move to other parts of the mesh.
  mr->sharedMaterials = {shared, lamp, nullptr};
  const auto& ms = mr->materials();
  ASSERT_EQ(ms.size(), 3u);
  EXPECT_NE(ms[0], shared);
  EXPECT_NE(ms[1], lamp);
  EXPECT_EQ(ms[2], nullptr);

  // Puts the library's material back in the first slot, where a private copy was. The renderer
  // must forget that it owned a copy there, or the next material() would return the shared one and
  // the change to black would reach every user.
  mr->SetMaterial(shared);
  EXPECT_EQ(mr->sharedMaterial(), shared);
  MaterialRef again = mr->material();
  EXPECT_NE(again, shared);
  again->color = Color::Black();
  EXPECT_NE(shared->color, Color::Black());
}

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
  box->transform().SetLocalScale({2, 1, 1});
  box->transform().SetRotation(Quat::Euler(0, 90, 0));
  // The unit box scaled by (2, 1, 1) has half sizes (1, 0.5, 0.5). A quarter turn about y swaps x
  // and z, which leaves 0.5 in x and 1 in z.
  BoundingBox b = mr->bounds();
  EXPECT_NEAR(b.center.z, 10, 1e-5);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5);
  EXPECT_NEAR(b.extents.z, 1, 1e-5);
  mr->mesh = {"Plane"};
  EXPECT_NEAR(mr->bounds().extents.y, 0, 1e-5);
}

TEST_F(RendererTest, VisibleOnlyToAnEnabledCameraThatDrawsItsLayerAndSeesIt) {
  EXPECT_TRUE(mr->isVisible());
  box->transform().SetPosition({0, 0, -10});
  EXPECT_FALSE(mr->isVisible()) << "behind the camera";
  box->transform().SetPosition({0, 0, 10});
  box->layer = 5;
  // Clears only bit 5, the box's layer, and leaves the other layers drawn.
  cam->cullingMask.value = ~(1u << 5);
  EXPECT_FALSE(mr->isVisible()) << "its layer is masked out";
  cam->cullingMask.value = 0xFFFFFFFFu;
  mr->SetEnabled(false);
  EXPECT_FALSE(mr->isVisible());
  mr->SetEnabled(true);
  cam->SetEnabled(false);
  EXPECT_FALSE(mr->isVisible()) << "no camera draws it";
}

TEST_F(RendererTest, UnknownMeshIsLoggedOnceAndCountsAsAPoint) {
  mr->mesh = {"Chair"};
  // Without known bounds the mesh counts as a point at the box's position, which is in front of
  // the camera and so still visible. Two visibility checks and one bounds query together may log a
  // single warning.
  EXPECT_TRUE(mr->isVisible());
  EXPECT_TRUE(mr->isVisible());
  EXPECT_EQ(mr->bounds().extents, Vec3{});
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  // The renderer has already failed to find this name, and must still pick the mesh up once it is
  // registered, without being assigned again.
  Meshes::Register("Chair", {{0, 0.5f, 0}, {0.3f, 0.5f, 0.3f}});
  EXPECT_NEAR(mr->bounds().extents.y, 0.5f, 1e-6);
  Meshes::ClearRegistered();
}

TEST_F(RendererTest, BoundsFollowTheMeshNameAndTheLibrary) {
  Meshes::Register("Chair", {{0, 0.5f, 0}, {0.3f, 0.5f, 0.3f}});
  mr->mesh = {"Chair"};
  EXPECT_NEAR(mr->localBounds().extents.y, 0.5f, 1e-6);
  mr->mesh = {"Plane"};
  EXPECT_NEAR(mr->localBounds().extents.x, 5.f, 1e-6) << "a new name is looked up again";
  mr->mesh = {"Chair"};
  // The name on the renderer does not change here, so bounds remembered by name alone would be out
  // of date.
  Meshes::Register("Chair", {{0, 1, 0}, {0.3f, 1, 0.3f}});
  EXPECT_NEAR(mr->localBounds().extents.y, 1.f, 1e-6) << "a mesh registered again gives its new bounds";
  Meshes::ClearRegistered();
  // Removal counts as a change of the library too: the old half height of 1 must not linger.
  EXPECT_EQ(mr->localBounds().extents, Vec3{}) << "a mesh no longer registered is a point";
}

TEST_F(RendererTest, SceneDataNamesLibraryMaterialsOrDefinesOneOffs) {
  const FieldInfo* f = TypeOf<MeshRenderer>().FindField("sharedMaterials");
  ASSERT_NE(f, nullptr);
  std::string err;
  // The three forms a slot can take: the name of a library material, a definition written in
  // place, and null for an empty slot.
  Json j = Json::parse(R"(["Wall", {"name": "Glow", "color": [0, 1, 0], "keywords": ["_EMISSION"]}, null])");
  ASSERT_TRUE(f->read(static_cast<Component*>(mr), j, nullptr, err)) << err;
  ASSERT_EQ(mr->sharedMaterials.size(), 3u);
  EXPECT_EQ(mr->sharedMaterials[0], shared);
  EXPECT_TRUE(mr->sharedMaterials[1]->emissionEnabled());
  // A colour of three numbers gets an alpha of 1.
  EXPECT_EQ(mr->sharedMaterials[1]->color, (Color{0, 1, 0, 1}));
  Json back = f->write(static_cast<Component*>(mr), nullptr);
  // A library material is written back as its bare name, so a saved scene keeps following the
  // library; the one-off is written out as an object.
  EXPECT_EQ(back[0], "Wall");
  EXPECT_EQ(back[1]["name"], "Glow");
  EXPECT_TRUE(back[2].is_null());

  // The list is read in full before it is assigned, so one unknown name leaves the three materials
  // from before in their slots.
  EXPECT_FALSE(f->read(static_cast<Component*>(mr), Json::parse(R"(["Marble"])"), nullptr, err));
  EXPECT_NE(err.find("unknown material 'Marble'"), std::string::npos);
  EXPECT_EQ(mr->sharedMaterials.size(), 3u) << "a bad list changes nothing";
}

TEST(MaterialTest, PropertiesKeywordsAndLibraryDefinitions) {
  MaterialLibrary::Clear();
  Material m;
  // "_Color" is not a separate property but sets the material's color member, as the check further
  // down shows.
  m.SetColor("_Color", Color::Red());
  m.SetColor("_Tint", {0, 0, 1, 1});
  m.SetVector("_HueVector", {0.5f, 0.5f, 0.5f, 0});
  m.SetTexture("_MaskTex", Textures::White());
  m.EnableKeyword("BLUR");
  // Enabled twice on purpose: a keyword is stored once, so a single DisableKeyword is enough to
  // turn it off.
  m.EnableKeyword("BLUR");
  EXPECT_EQ(m.color, Color::Red());
  EXPECT_EQ(m.GetColor("_Tint"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(m.GetVector("_HueVector").x, 0.5f);
  EXPECT_EQ(m.GetTexture("_MaskTex").name, "white");
  EXPECT_EQ(m.keywords.size(), 1u);
  m.DisableKeyword("BLUR");
  EXPECT_FALSE(m.IsKeywordEnabled("BLUR"));
  EXPECT_TRUE(m.HasProperty("_Tint"));
  EXPECT_FALSE(m.HasProperty("_Nothing"));

  std::string err;
  // The first entry is good and the second has no name. The whole list must be refused before
  // anything is defined, so "A" may not appear.
  EXPECT_FALSE(MaterialLibrary::LoadDefinitions(Json::parse(R"([{"name": "A"}, {"colour": 1}])"), err));
  EXPECT_EQ(MaterialLibrary::Find("A"), nullptr) << "a bad list defines nothing";
  ASSERT_TRUE(MaterialLibrary::LoadDefinitions(Json::parse(R"([{"name": "A", "shader": "Unlit"}])"), err)) << err;
  EXPECT_EQ(MaterialLibrary::Find("A")->shader, "Unlit");
  EXPECT_NE(MaterialLibrary::Default(), nullptr);
}

TEST(TextureTest, ReadablePixelsAndTheUnreadableKind) {
  Textures::Clear();
  // The built-in white texture is there even after a clear, and coordinates outside it still give
  // white.
  EXPECT_EQ(Textures::Find(Textures::White())->GetPixel(100, -3), Color::White());
  Texture t;
  t.name = "Carpet";
  t.width = 2;
  t.height = 2;
  Textures::Register(t);
  Log::ClearCapture();
  // Reading a texture that is not readable does not fail hard: it returns black and logs the
  // texture's name.
  EXPECT_EQ(Textures::Find("Carpet")->GetPixel(0, 0), Color::Black());
  EXPECT_TRUE(Log::Contains("'Carpet' is not readable"));
  Textures::Find("Carpet")->isReadable = true;
  Textures::Find("Carpet")->pixelSource = [](int x, int y) { return Color{float(x), float(y), 0, 1}; };
  // In a texture 2 wide, x = 5 is clamped to 1 before the pixel source is called, so the source
  // sees (1, 1).
  EXPECT_EQ(Textures::Find("Carpet")->GetPixel(5, 1), (Color{1, 1, 0, 1}));
}

}  // namespace
