// The UI painted with OpenGL into an offscreen target and read back (needs a display or Mesa's
// offscreen driver; see gl_test_window.h). Pictures are saved for a look: see the log lines.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene_file.h"
#include "engine/ui/draw/gl_ui_painter.h"
#include "engine/ui/draw/ui_drawer.h"
#include "engine/ui/text.h"
#include "engine/window/screenshot.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/engine/window/gl_test_window.h"

namespace engine::test {
namespace {

constexpr int kW = 640, kH = 360;  // a third of the 1920 x 1080 reference

class WindowUIPaint : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    std::string why;
    if (!gl.Open(why)) GTEST_SKIP() << why;
    ASSERT_TRUE(gl.BindTarget(kW, kH));
    drawer = std::make_unique<UIDrawer>();
    ASSERT_TRUE(drawer->Init(why)) << why;
    Canvas::SetScreenSize({kW, kH});
  }
  void TearDown() override { drawer.reset(); }  // while the context is still there

  RgbaImage Paint(const std::string& picture = {}) {
    gl.Clear(0.08f, 0.08f, 0.08f);
    drawer->Draw(kW, kH);
    RgbaImage img = ReadFramebuffer(kW, kH);
    if (!picture.empty()) {
      std::string error, path = TestPicturePath(picture);
      EXPECT_TRUE(SavePng(path, img, error)) << error;
      std::cout << "[ picture  ] " << path << "\n";
    }
    return img;
  }
  // Screen pixels, y up, as the widgets are placed.
  static const uint8_t* Px(const RgbaImage& img, int x, int y) { return img.At(x, img.height - 1 - y); }
  static void ExpectColor(const RgbaImage& img, int x, int y, int r, int g, int b) {
    const uint8_t* p = Px(img, x, y);
    EXPECT_NEAR(p[0], r, 4) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, 4) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, 4) << "at " << x << "," << y;
  }
  // Pixels in the screen rectangle that are not the background.
  static int Ink(const RgbaImage& img, Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        n += Px(img, x, y)[0] > 60 || Px(img, x, y)[1] > 60;
    return n;
  }
  // Canvas units (1920 x 1080) from the lower-left.
  Image* Colored(const char* name, Rect r, Color c) {
    Image* img = WidgetWith<Image>(name, r.x, r.y, r.width, r.height);
    img->color = c;
    return img;
  }
  Text* Label(const char* name, Rect r, const char* text, int size) {
    Text* t = WidgetWith<Text>(name, r.x, r.y, r.width, r.height);
    t->text = text;
    t->fontSize = size;
    t->alignment = Text::Anchor::MiddleCenter;
    return t;
  }

  GLTestWindow gl;
  std::unique_ptr<UIDrawer> drawer;
};

TEST_F(WindowUIPaint, FixtureSceneShowsItsColoursWhereTheWidgetsAre) {
  Colored("red panel", {300, 300, 600, 300}, {1, 0, 0, 1});
  Colored("glass", {600, 300, 300, 300}, {0, 0, 1, 0.5f});
  Image* bar = Colored("battery", {1200, 150, 600, 60}, {0, 1, 0, 1});
  bar->imageType = Image::ImageType::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);
  Colored("heart", {1200, 600, 300, 300}, Color::White())->sprite.name = "heart";
  Label("title", {0, 900, 1920, 180}, "MURKHAVEN", 72)->color = Color::White();
  RgbaImage img = Paint("ui_fixture");
  ExpectColor(img, 150, 150, 255, 0, 0);   // the red panel, at screen (100, 100, 200, 100)
  ExpectColor(img, 250, 150, 128, 0, 128);  // half-clear blue over it
  ExpectColor(img, 50, 50, 20, 20, 20);     // nothing there
  ExpectColor(img, 450, 60, 0, 255, 0);     // the filled half of the bar
  ExpectColor(img, 550, 60, 20, 20, 20);    // its empty half
  const uint8_t* heart = Px(img, 450, 245);
  EXPECT_GT(heart[0], 150);
  EXPECT_LT(heart[1], 80);
  EXPECT_GT(Ink(img, {0, 300, 640, 60}), 200);  // the title's letters
}

TEST_F(WindowUIPaint, DamageScreenFramesTheViewInBloodAndSmearsIt) {
  GameObject* screen = Instantiate(TemplateRef{"templates/damage_screen.json"});
  ASSERT_NE(screen, nullptr);
  Image* blood = screen->transform().Find("BloodFrame")->gameObject()->GetComponent<Image>();
  Image* blur = screen->transform().Find("BlurImage")->gameObject()->GetComponent<Image>();
  blood->color.a = 1;
  blur->color.a = 0.6f;
  blur->SetEnabled(true);
  RgbaImage hurt = Paint("damage_screen");
  blur->SetEnabled(false);
  RgbaImage bloodOnly = Paint("damage_screen_blood");
  const uint8_t* corner = Px(bloodOnly, 4, 4);
  EXPECT_GT(corner[0], 2 * corner[1] + 20);  // dark red in the corner
  ExpectColor(bloodOnly, kW / 2, kH / 2, 20, 20, 20);  // the view itself stays clear
  const uint8_t* hazy = Px(hurt, kW / 2, kH / 2);
  EXPECT_GT(hazy[0], 30);  // the smear pales it (the background is 20)
}

TEST_F(WindowUIPaint, JapaneseAndThaiTextsDrawTheirLetters) {
  Label("japanese", {0, 600, 1920, 300}, "日本語のテキスト", 96);
  Label("thai", {0, 200, 1920, 300}, "สวัสดีครับ", 96);
  RgbaImage img = Paint("ui_languages");
  EXPECT_GT(Ink(img, {0, 200, 640, 100}), 400);
  EXPECT_GT(Ink(img, {0, 66, 640, 100}), 300);
  EXPECT_EQ(Ink(img, {0, 0, 640, 40}), 0);  // nothing spills outside the texts
}

TEST_F(WindowUIPaint, LeavesTheRenderersGlStateAsItFoundIt) {
  Colored("panel", {0, 0, 300, 300}, {1, 1, 1, 1});
  Label("text", {0, 0, 600, 200}, "state", 40);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  glViewport(1, 2, 3, 4);
  Paint();
  GLint viewport[4], src = 0, dst = 0;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_BLEND_SRC_RGB, &src);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(src, GL_ONE);
  EXPECT_EQ(dst, GL_ZERO);
  EXPECT_EQ(viewport[0], 1);
  EXPECT_EQ(viewport[3], 4);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowUIPaint, TextImagesAreKeptWhileShownAndDroppedAfter) {
  Text* t = Label("score", {0, 0, 600, 200}, "Gold 10", 40);
  Paint();
  Paint();
  EXPECT_EQ(drawer->painter().cachedTexts(), 1u);
  t->text = "Gold 11";
  Paint();
  EXPECT_EQ(drawer->painter().cachedTexts(), 2u);
  t->gameObject()->SetActive(false);
  for (int i = 0; i < 250; ++i) drawer->Draw(kW, kH);
  EXPECT_EQ(drawer->painter().cachedTexts(), 0u);
}

}  // namespace
}  // namespace engine::test
