/*
 * Opens and closes the SDL window with its GL context, and passes the swap interval, fullscreen
 * state and pointer mode on to SDL. Open sets the attributes, makes the window, then the context,
 * and undoes what it made if a step fails. Sizes and fullscreen are asked of SDL each time, while
 * the swap interval and pointer state are remembered, so that calls made every frame reach SDL
 * only on a change. Close forgets what was remembered, so a new window is told everything again.
 */
#include "engine/window/game_window.h"

#include <epoxy/gl.h>

#include "engine/base/log.h"
#include "engine/window/loaded_libraries.h"

namespace engine {

bool GameWindow::Open(const WindowSettings& s, std::string& error) {
  Close();
  // SDL reads these attributes while it makes the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The world is drawn offscreen with its own depth and the UI needs none: the window keeps colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!window_) {
    error = Format("the window could not be made: {}", SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = Format("this display gives no OpenGL 3.3 core context: {}", SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  KeepLoadedLibraries();  // the driver is loaded now
  // The version comes as major times ten plus minor and needs a current context: 3.2 gives 32,
  // which is refused and printed as 3.2.
  if (epoxy_gl_version() < 33) {
    error = Format("OpenGL 3.3 is needed; the driver offers {}.{}", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    Close();
    return false;
  }
  Log::Message("Window: {} x {}, OpenGL {} ({})", s.width, s.height, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void GameWindow::Close() {
  // The context goes before the window it was made for. Both pointers are then nulled, so a second
  // call deletes nothing.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  vsync_ = relative_ = grab_ = cursorShown_ = -1;
}

Vec2 GameWindow::DrawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Pairs points with pixels: a 1280 x 720 window at double density has a drawable of 2560 x 1440.
// Without a window both sizes are zero.
ScreenMapping GameWindow::Mapping() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {{static_cast<float>(w), static_cast<float>(h)}, DrawableSize()};
}

double GameWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // A negative index means SDL could not tell the display, so the first one is asked; a rate of 0
  // means unspecified.
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

bool GameWindow::SetVSync(int count) {
  if (count == vsync_) return true;
  vsync_ = count;
  if (SDL_GL_SetSwapInterval(count) == 0) return true;
  SDL_GL_SetSwapInterval(count > 0 ? 1 : 0);  // some drivers take only 0 and 1
  return false;
}

void GameWindow::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  // Some window managers put a window that leaves fullscreen in a corner: it goes back where
  // the player had it.
  if (on) SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("Window: fullscreen could not be switched: {}", SDL_GetError());
    return;
  }
  // A window that was opened fullscreen has no remembered place, so its position is left alone.
  if (!on && windowedX_ != kUnknown) SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  Log::Message("Window: {}", on ? "fullscreen" : "windowed");
}

bool GameWindow::fullscreen() const {
  // The desktop flag is made of several bits and shares one with plain fullscreen, so the whole
  // mask is compared.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::ApplyPointer(CursorLockMode lock, bool visible, bool focused) {
  if (!window_) return;
  int relative = lock == CursorLockMode::Locked && focused ? 1 : 0;
  int grab = lock == CursorLockMode::Confined && focused ? 1 : 0;
  // A locked pointer is hidden whatever the game asked. When focus goes, relative drops to 0 and a
  // visible pointer shows again.
  int shown = visible && !relative ? 1 : 0;
  if (relative != relative_) {
    // Stored before SDL answers, so a refused lock is logged once and not every frame.
    relative_ = relative;
    if (SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) != 0 && relative)
      Log::Warning("Window: the pointer could not be locked: {}", SDL_GetError());
  }
  if (grab != grab_) {
    grab_ = grab;
    SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
  }
  if (shown != cursorShown_) {
    cursorShown_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  }
}

}  // namespace engine
