#include "engine/window/game_host.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/render/display_settings.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw/dropdown_list.h"
#include "engine/ui/draw/ui_sprites.h"
#include "engine/window/debug_view.h"
#include "engine/window/screenshot.h"
#include "engine/window/world_text.h"

namespace engine {

std::string NoDisplayMessage(const std::string& sdlError) {
  return "murkhaven: there is no display to open the game window on (" + sdlError +
         ").\nRun it from a desktop session, or use --headless to run without a window.\n";
}

GameHost::GameHost() : rig_(std::make_unique<TouchRig>(devices_.feed())) {}

GameHost::~GameHost() {
  World::Get().RemoveSystem(rig_.get());
  rig_.reset();
  if (renderer_) RenderSystem::Get().SetBackend(nullptr);
  renderer_.reset();  // GL objects go while the context is still there
  ui_.reset();
  window_.Close();
  Application::SetUrlOpener(nullptr);
  if (sdlStarted_) SDL_Quit();
}

bool GameHost::Open(const WindowSettings& settings, std::string& error) {
  // Fingers arrive as touches; SDL must not copy them into mouse events, nor the mouse into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Murkhaven");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // With no desktop session only a bare console screen is worth trying (not Wayland, which
  // would only complain).
  if (!asked && !desktop) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = NoDisplayMessage(desktop || asked ? SDL_GetError() : "neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
  sdlStarted_ = true;
  // With no display SDL settles for a driver that shows nothing; a player would get an invisible
  // game. Only someone who asks for it by SDL_VIDEODRIVER gets that.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = NoDisplayMessage("SDL found only its '" + driver + "' video driver, which shows nothing");
    return false;
  }
  // The device facts the settings read: the first-start quality and the phone or desktop layout.
  SystemInfo::systemMemorySize = SDL_GetSystemRAM();
  SystemInfo::touchScreen = SDL_GetNumTouchDevices() > 0;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning("Controllers are not available: {}", SDL_GetError());
  std::string why;
  if (!window_.Open(settings, why)) {
    error = "murkhaven: " + why + "\nUse --headless to run without a window.\n";
    return false;
  }
  renderer_ = std::make_unique<GLRenderer>();
  if (!renderer_->Init(why)) {
    error = "murkhaven: the world can't be drawn here: " + why + "\n";
    renderer_.reset();
    return false;
  }
  RenderSystem::Get().SetBackend(renderer_.get());  // the world draws into the window from now on
  ui_ = std::make_unique<UIDrawer>();
  if (!ui_->Init(why)) {
    error = "murkhaven: the user interface can't be drawn: " + why + "\n";
    return false;
  }
  renderer_->SetTextRasterizer(WorldTextRasterizer(ui_->fonts()));
  renderer_->SetSpriteSource([](const std::string& name) {
    const RgbaImage* img = UISprites::Get(name);
    return img && !img->empty() ? SpritePixels{img->width, img->height, img->pixels.data()} : SpritePixels{};
  });
  devices_.SetPressFilter([](Vec2 p) { return PressOpenDropdownList(p); });
  DeviceRouter::DeclareButtons();
  Application::SetUrlOpener([](const std::string& url, std::string& failure) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    failure = SDL_GetError();
    return false;
  });
  SDL_StopTextInput();  // no text fields: keys are keys, and no input-method window pops up
  // After the input system, so the controls see this frame's fingers.
  World::Get().AddSystem(rig_.get());
  ApplyScreenSize();
  return true;
}

void GameHost::ApplyScreenSize() {
  Vec2 size = window_.DrawableSize();
  if (size.x <= 0 || size.y <= 0) return;  // minimised: keep the last layout
  int pw = 0, ph = 0;
  SDL_GetWindowSize(window_.sdl(), &pw, &ph);
  DisplaySettings::SetCurrent({pw, ph, window_.fullscreen()});
  Canvas::SetScreenSize(size);
  ScreenSize::Set(static_cast<int>(size.x), static_cast<int>(size.y));
}

void GameHost::SetFocus(bool focused) {
  if (ignoreFocus_ || focused == World::Get().HasFocus()) return;
  if (!focused) devices_.FocusLost();
  World::Get().SetFocus(focused);
}

void GameHost::OnWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: ApplyScreenSize(); break;
    default: break;
  }
}

bool GameHost::PumpEvents() {
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: quit = true; break;
      case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
      case SDL_APP_WILLENTERBACKGROUND: SetFocus(false); break;
      case SDL_APP_DIDENTERFOREGROUND: SetFocus(true); break;
      default: {
        bool toggle = e.type == SDL_KEYDOWN && !e.key.repeat &&
                      (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                       (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)));
        if (toggle) window_.SetFullscreen(!window_.fullscreen());
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3 && renderer_)
          renderer_->SetDebugView(!renderer_->debugView());
        devices_.Handle(e, window_.Mapping());
      }
    }
  }
  if (devices_.TakeOtherPress()) rig_->Hide();
  return !quit;
}

void GameHost::DrawFrame(float dt) {
  if (auto mode = DisplaySettings::TakeRequest()) {
    window_.SetFullscreen(mode->fullscreen);
    if (!mode->fullscreen) window_.SetSize(mode->width, mode->height);
  }
  ApplyScreenSize();
  Vec2 size = Canvas::ScreenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  window_.ApplyPointer(Input::cursorLockState(), Input::cursorVisible(), World::Get().HasFocus());
  devices_.Update(dt);
  if (renderer_ && renderer_->debugView()) FillDebugView(renderer_->debugLines());
  int64_t presented = renderer_ ? renderer_->stats().presented : 0;
  World::Get().Frame(dt);  // the renderer draws the world and copies it over the whole window
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  // Only a frame the world did not cover is cleared: on a software rasteriser a clear is a pass of its own.
  if (!renderer_ || renderer_->stats().presented == presented) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  ui_->Draw(w, h, rig_->DrawItems());
}

bool GameHost::SaveScreenshot(const std::string& path, std::string& error) {
  Vec2 size = window_.DrawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return SavePng(path, ReadFramebuffer(static_cast<int>(size.x), static_cast<int>(size.y)), error);
}

}  // namespace engine
