// The game's window host with a real SDL window (on the X display, or SDL's offscreen driver when
// there is none; see gl_test_window.h), and the murkhaven program itself run as a child process.
#include "engine/window/game_host.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/window/debug_view.h"
#include "engine/window/screenshot.h"
#include "tests/engine/window/gl_test_window.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Opens a hidden window for each test and feeds it through SDL's own event queue, so input takes
// the same path as in play. A machine that cannot give a window skips the test instead of failing
// it.
class WindowHost : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    // SDL picks its video driver from the environment when video starts, so this must run before
    // the host opens.
    UseOffscreenWithoutDisplay();
    WindowSettings s;
    s.width = 640;
    s.height = 360;
    s.hidden = true;
    std::string why;
    if (!host.Open(s, why)) GTEST_SKIP() << why;
  }
  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
  // value on error, so anything but 1 would leave the test waiting for input that never comes.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(host.window().sdl());
    e.key.keysym.scancode = code;
    Push(e);
  }
  // Events are pumped before the frame is drawn, so what a test has just pushed is seen by this
  // very frame. A failed assertion here leaves only Step, not the test that called it.
  void Step() {
    ASSERT_TRUE(host.PumpEvents());
    host.DrawFrame(1 / 60.f);
  }
  // An image at (x, y, w, h) in canvas units on a 1920 x 1080 canvas that follows the width.
  UIRect* Panel(float x, float y, float w, float h, Color color) {
    // The first panel makes the canvas and later ones share it.
    if (!canvas) {
      canvas = GameObject::Create("Canvas");
      canvas->AddComponent<UIRect>();
      canvas->AddComponent<Canvas>();
    }
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform(), false);
    UIRect* r = panel->AddComponent<UIRect>();
    // With anchors and pivot all at the lower left corner, the anchored position is that corner
    // itself and the size delta is the full size.
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {w, h};
    panel->AddComponent<Image>()->color = color;
    return r;
  }
  GameHost host;
  GameObject* canvas = nullptr;
};

TEST_F(WindowHost, ResizingRescalesTheCanvasAndTheCamera) {
  UIRect* r = Panel(300, 300, 600, 300, Color::White());
  Step();
  Vec2 size = host.window().DrawableSize();
  // The scale comes from the real drawable width, which need not equal the size asked for. At 640
  // pixels it is 1/3, so the 600 unit panel is 200 pixels wide; at 1280 it becomes 400.
  float s = size.x / 1920;
  EXPECT_NEAR(r->ScreenRect().width, 600 * s, 0.01f);
  host.window().SetSize(1280, 720);
  Step();
  Vec2 bigger = host.window().DrawableSize();
  // Stops here if the resize had no effect, since the checks below would then prove nothing.
  ASSERT_GT(bigger.x, size.x);
  EXPECT_EQ(Canvas::ScreenSize(), bigger);
  EXPECT_EQ(ScreenSize::width(), static_cast<int>(bigger.x));
  EXPECT_EQ(ScreenSize::height(), static_cast<int>(bigger.y));
  EXPECT_NEAR(r->ScreenRect().x, 300 * bigger.x / 1920, 0.01f);
  EXPECT_NEAR(r->ScreenRect().width, 600 * bigger.x / 1920, 0.01f);
}

TEST_F(WindowHost, EscapeFromTheEventQueueIsPauseForOneFrame) {
  Key(SDL_SCANCODE_ESCAPE, true);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Pause"));
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  // No new event is pushed for this frame: the key stays held, but its press is no longer fresh.
  Step();
  EXPECT_TRUE(Input::GetButton("Pause"));
  EXPECT_FALSE(Input::GetButtonDown("Pause"));
  Key(SDL_SCANCODE_ESCAPE, false);
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Pause"));
}

TEST_F(WindowHost, LosingFocusTellsTheWorldAndReleasesKeys) {
  Key(SDL_SCANCODE_W, true);
  Step();
  ASSERT_EQ(Input::GetAxis("Vertical"), 1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(host.window().sdl());
  // No key-up is pushed for W, so the axis can return to 0 only through the loss of focus.
  Push(e);
  Step();
  EXPECT_FALSE(World::Get().HasFocus());
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  Step();
  EXPECT_TRUE(World::Get().HasFocus());
}

TEST_F(WindowHost, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(host.PumpEvents());
}

// The frame as the window holds it before the swap, saved for a look.
RgbaImage Frame(GameHost& host, const std::string& picture) {
  Vec2 size = host.window().DrawableSize();
  // The window's own framebuffer is 0; binding it makes the read independent of whichever target
  // was bound last. Call this after Step, or there is no new frame to read.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  RgbaImage img = ReadFramebuffer(static_cast<int>(size.x), static_cast<int>(size.y));
  std::string error, path = TestPicturePath(picture);
  EXPECT_TRUE(SavePng(path, img, error)) << error;
  std::cout << "[ picture  ] " << path << "\n";
  return img;
}

// Takes a point measured from the bottom left, as the UI does, while image rows count from the
// top. In a 360 pixel high image, y = 90 is row 269. The point must lie inside the image, so y may
// not reach the height.
const uint8_t* Px(const RgbaImage& img, Vec2 p) {
  return img.At(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
}

TEST_F(WindowHost, UIIsDrawnOverTheWorld) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  Camera* camera = eye->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0.1f, 0.6f, 0.2f, 1};
  // On the 1920 unit wide canvas this covers the left half: 320 of 640 pixels. The samples at a
  // quarter and three quarters of the width then fall well inside the panel and well outside it.
  Panel(0, 0, 960, 1080, {1, 0, 0, 1});
  Step();
  EXPECT_EQ(host.renderer().stats().frames, 1);
  RgbaImage img = Frame(host, "host_world_and_ui");
  Vec2 size = host.window().DrawableSize();
  const uint8_t* ui = Px(img, {size.x * 0.25f, size.y * 0.5f});
  const uint8_t* world = Px(img, {size.x * 0.75f, size.y * 0.5f});
  EXPECT_EQ(ui[0], 255);
  EXPECT_EQ(ui[1], 0);
  EXPECT_GT(world[1], world[0] + 40);  // the camera's green, through the renderer's own colour work
  EXPECT_GT(world[1], world[2]);
}

TEST_F(WindowHost, TouchControlsAppearOverTheGameAfterATouch) {
  Step();
  Vec2 size = host.window().DrawableSize();
  TouchRig::Layout layout = TouchRig::LayoutFor(size);
  // A point just inside the rim, at 97% of the radius, and to the right of where the finger will
  // land.
  Vec2 ring = layout.stickCentre + Vec2{layout.stickRadius * 0.97f, 0};
  EXPECT_EQ(Px(Frame(host, "host_before_touch"), ring)[0], 0);
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 42;
  // SDL gives finger positions as fractions of the window with y growing downwards, hence the
  // division by the size and the flip. Half a radius to the right should read as about 0.5 on the
  // axis, above the 0.4 checked below.
  e.tfinger.x = (layout.stickCentre.x + layout.stickRadius * 0.5f) / size.x;
  e.tfinger.y = 1 - layout.stickCentre.y / size.y;
  Push(e);
  Step();
  EXPECT_TRUE(host.touchRig().shown());
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.4f);
  EXPECT_GT(Px(Frame(host, "host_touch_controls"), ring)[0], 60);  // the joystick's rim
}

// ---- the program ---------------------------------------------------------------------------------

// The murkhaven program built beside this test program, or empty.
fs::path ProgramPath() {
  // The error code form does not throw: if the link cannot be read, ec is set and the result is
  // the empty path, which makes the fixture skip.
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec).parent_path() / "murkhaven";
  return !ec && fs::exists(p) ? p : fs::path();
}

// A status of -1 means the command could not be started or did not exit normally, so it matches no
// exit code the tests expect.
struct Outcome {
  int status = -1;
  std::string output;
};

Outcome RunShell(const std::string& command) {
  Outcome o;
  // Standard error is merged into the pipe, so messages are found whichever stream they use. The
  // pipe is read to its end before pclose collects the status; waiting first could block on a
  // child with a full pipe.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return o;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.output.append(buf.data(), n);
  int status = pclose(pipe);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// Keeps the shell from splitting a path at spaces; the path itself must hold no single quote.
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class WindowProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    program = ProgramPath();
    if (program.empty()) GTEST_SKIP() << "the murkhaven program is not built beside the tests";
    // The process id keeps test programs running at the same time out of each other's data.
    dir = fs::path(::testing::TempDir()) / ("murkhaven_program_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // This runs after a skipped SetUp too, when dir is still empty; the error code form keeps a
    // failed removal from throwing.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path program, dir;
};

TEST_F(WindowProgram, WithoutADisplayItSaysSoAndNamesHeadless) {
  // Unsetting all three variables leaves SDL no display and no driver asked for by name, even when
  // the tests themselves run with one.
  Outcome o = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quoted(program) + " --data " + Quoted(dir));
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find("no display"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("--headless"), std::string::npos) << o.output;
}

TEST_F(WindowProgram, ScreenshotIsAPngOfTheWindowSize) {
  bool display = std::getenv("DISPLAY") != nullptr;
  fs::path shot = dir / "shot.png";
  std::string env = display ? "" : "env SDL_VIDEODRIVER=offscreen ";
  Outcome o = RunShell(env + Quoted(program) + " --data " + Quoted(dir) + " --window 320x200 --frames 3 --screenshot " + Quoted(shot));
  if (o.status == 1 && o.output.find("no display") != std::string::npos) GTEST_SKIP() << o.output;
  ASSERT_EQ(o.status, 0) << o.output;
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels whatever the file holds, so the pixel stride below is
  // 4.
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(px, nullptr) << "no PNG at " << shot;
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  // Whatever the first scene shows, a drawn frame is not one flat colour.
  std::set<uint32_t> colours;
  // Packs red, green and blue into one number so the set counts distinct colours; alpha is left
  // out. For example (1, 2, 3) becomes 1 + 512 + 196608 = 197121.
  for (int i = 0; i < w * h; ++i) colours.insert(px[i * 4] | px[i * 4 + 1] << 8 | px[i * 4 + 2] << 16);
  EXPECT_GT(colours.size(), 16u);
  stbi_image_free(px);
}

// Pixels of a screenshot within a little of a colour.
int CountNear(const unsigned char* px, int pixels, Color c) {
  // All three channels must lie within 24 of the wanted value, which leaves room for blending and
  // shading. A channel of 0.5 becomes 127 and accepts 103 to 151.
  int n = 0;
  int want[3] = {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)};
  for (int i = 0; i < pixels; ++i) {
    bool near = true;
    for (int k = 0; k < 3; ++k) near = near && std::abs(px[i * 4 + k] - want[k]) <= 24;
    n += near;
  }
  return n;
}

TEST_F(WindowProgram, DebugViewDrawsCollidersTriggersAndTheWalkableMeshInTheirColours) {
  bool display = std::getenv("DISPLAY") != nullptr;
  // This run is about colours. Under the sanitizers, LeakSanitizer's thread tracer has crashed at
  // the exit of these long software-GL runs when the machine was busy (signal 11 in the tracer, not
  // a leak); the short screenshot test above keeps checking the window host for leaks.
  std::string env = std::string("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ") +
                    (display ? "" : "SDL_VIDEODRIVER=offscreen ");
  struct Counts {
    int solid = 0, trigger = 0, walkable = 0;
  };
  // Results go out through a reference because the fatal assertions and the skip need a function
  // that returns void. They leave only this lambda, so the test checks for both after each call.
  auto shoot = [&](bool debug, Counts& counts) {
    fs::path shot = dir / (debug ? "debug.png" : "plain.png");
    Outcome o = RunShell(env + Quoted(program) + " --data " + Quoted(dir) + " --scene 'Level 1' --window 640x360 --frames 120" +
                         (debug ? " --debug-view" : "") + " --screenshot " + Quoted(shot));
    if (o.status == 1 && o.output.find("no display") != std::string::npos) GTEST_SKIP() << o.output;
    ASSERT_EQ(o.status, 0) << o.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(px, nullptr) << "no PNG at " << shot;
    counts = {CountNear(px, w * h, kDebugSolidColor), CountNear(px, w * h, kDebugTriggerColor),
              CountNear(px, w * h, kDebugWalkableColor)};
    stbi_image_free(px);
  };
  Counts plain, debug;
  shoot(false, plain);
  if (HasFatalFailure() || IsSkipped()) return;
  shoot(true, debug);
  if (HasFatalFailure() || IsSkipped()) return;
  // Level 1 starts facing down the corridor (once its caption has faded): walls, crates and a trigger
  // volume ahead, the walkable floor below.
  // Without the view only the HUD's green stamina bar comes near the solid colliders' green.
  EXPECT_LT(plain.trigger, 20);
  EXPECT_LT(plain.walkable, 20);
  // The plain run's count is taken off so that green already on screen does not pass for collider
  // lines.
  EXPECT_GT(debug.solid - plain.solid, 800);
  EXPECT_GT(debug.trigger, 100);
  EXPECT_GT(debug.walkable, 300);
}

TEST_F(WindowProgram, BadWindowOptionsAreRefused) {
  for (const char* args : {"--window 0x10", "--window big", "--headless --window 640x480", "--script x.txt",
                           "--headless --debug-view",
                           "--screenshot a.png --frames 0"}) {
    // Exit code 2 marks refused options, apart from the 1 given when there is no display.
    Outcome o = RunShell(Quoted(program) + " --data " + Quoted(dir) + " " + args);
    EXPECT_EQ(o.status, 2) << args << "\n" << o.output;
  }
}

}  // namespace
}  // namespace engine::test
