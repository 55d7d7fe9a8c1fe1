// World texts (TextMesh) in the renderer's pictures: glyphs on a quad in the object's plane,
// a texture made once per text and again only when the text changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/text_mesh.h"
#include "engine/ui/draw/font_set.h"
#include "engine/window/world_text.h"
#include "tests/engine/render/gl/gl_scene_fixture.h"

using namespace engine;
using engine::testing_gl::GlSceneTest;
using engine::testing_gl::Rgb;

namespace {

class WorldTextTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped()) return;
    if (!fonts.ok()) GTEST_SKIP() << fonts.problem();
    renderer.SetTextRasterizer(WorldTextRasterizer(fonts));
    // Lit only by itself: the text is unlit and there is nothing else.
    sign = GameObject::Create("Sign");
    sign->transform().SetPosition({0, 0, 3});
    text = sign->AddComponent<TextMesh>();
    text->text = "EXIT";
    text->color = {1, 0.2f, 0.1f, 1};
    text->anchor = TextMeshAnchor::MiddleCenter;
    text->characterSize = 0.1f;
    text->fontSize = 40;
  }
  int Lit(int x0, int x1) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).r > 60;
    return n;
  }
  // Leftmost and rightmost lit columns, top and bottom lit rows.
  struct Extent {
    int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
  };
  Extent LitExtent() const {
    Extent e;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y).r > 60) e = {std::min(e.x0, x), std::max(e.x1, x), std::min(e.y0, y), std::max(e.y1, y)};
    return e;
  }
  FontSet fonts;
  GameObject* sign = nullptr;
  TextMesh* text = nullptr;
};

TEST_F(WorldTextTest, GlyphsDrawInTheTextsColourAroundItsAnchor) {
  Draw();
  int all = Lit(0, width);
  EXPECT_GT(all, 40) << "the glyphs show";
  EXPECT_LT(all, width * height / 2) << "glyphs, not a filled quad";
  Rgb brightest;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (At(x, y).r > brightest.r) brightest = At(x, y);
  EXPECT_GT(brightest.r, 2 * brightest.g) << "drawn in the text's own colour";
  EXPECT_GT(Lit(width / 4, width / 2), 0);
  EXPECT_GT(Lit(width / 2, width * 3 / 4), 0) << "centred on the object";

  text->anchor = TextMeshAnchor::MiddleLeft;  // the text now starts at the object and runs right
  Draw();
  EXPECT_LT(Lit(0, width / 2 - 2), all / 20);
  EXPECT_GT(Lit(width / 2, width), all / 2);
}

TEST_F(WorldTextTest, TextureIsRemadeOnlyWhenTheTextChanges) {
  Draw();
  int made = renderer.stats().textUploads;
  EXPECT_EQ(made, 1);
  Draw();
  sign->transform().SetPosition({0.5f, 0, 3});  // moving it needs no new glyphs
  Draw();
  EXPECT_EQ(renderer.stats().textUploads, made);
  int before = Lit(0, width);
  text->text = "EXIT EXIT";
  Draw();
  EXPECT_EQ(renderer.stats().textUploads, made + 1);
  EXPECT_GT(Lit(0, width), before) << "the longer text covers more";
}

TEST_F(WorldTextTest, AWrapWidthBreaksALongLineAtItsSpaces) {
  text->text = "FIND ALL OF THEM";
  text->characterSize = 0.05f;
  Draw();
  Extent one = LitExtent();
  int uploads = renderer.stats().textUploads;
  text->wrapWidth = 1.2f;  // about a word's width at this size
  Draw();
  Extent wrapped = LitExtent();
  EXPECT_EQ(renderer.stats().textUploads, uploads + 1) << "a new wrap width makes new glyphs";
  ASSERT_GE(one.x1, 0);
  ASSERT_GE(wrapped.x1, 0);
  EXPECT_LT(wrapped.x1 - wrapped.x0, (one.x1 - one.x0) * 2 / 3) << "narrower than the one long line";
  EXPECT_GT(wrapped.y1 - wrapped.y0, (one.y1 - one.y0) * 2) << "and taller: it runs on several lines";
}

TEST_F(WorldTextTest, HiddenBehindAWallAndGoneWhenSwitchedOff) {
  AddBox({0, 0, 2}, {10, 10, 0.1f}, Plain(Color::Black()));
  Draw();
  EXPECT_EQ(Lit(0, width), 0) << "the wall is nearer than the sign";
  GameObject::Find("Box")->SetActive(false);
  text->SetEnabled(false);
  Draw();
  EXPECT_EQ(Lit(0, width), 0);
  text->SetEnabled(true);
  Draw();
  EXPECT_GT(Lit(0, width), 40);
}

}  // namespace
