#pragma once
// The game's window and its OpenGL 3.3 core context. SDL's video must be started first.
#include <SDL.h>

#include <string>

#include "engine/input/input_state.h"
#include "engine/window/screen_mapping.h"

namespace engine {

struct WindowSettings {
  int width = 1280, height = 720;  // points; the drawable may have more pixels
  bool fullscreen = false;         // the desktop's own mode, no mode switch
  bool hidden = false;             // tests draw offscreen
  std::string title = "Murkhaven";
};

class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow() { Close(); }
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False with the reason; nothing is left open then.
  bool Open(const WindowSettings& settings, std::string& error);
  void Close();
  bool open() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }

  Vec2 DrawableSize() const;
  ScreenMapping Mapping() const;
  double RefreshRate() const;  // 60 when the display does not say

  // 0 off, n waits n refreshes a frame; false when the driver refuses (the window is then unsynced).
  bool SetVSync(int count);
  int vsync() const { return vsync_; }
  void Swap() { SDL_GL_SwapWindow(window_); }
  void SetFullscreen(bool on);
  bool fullscreen() const;
  void SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }
  // The system pointer as the game wants it: locked turns on relative motion (mouse look),
  // confined keeps it in the window; only while the window has focus.
  void ApplyPointer(CursorLockMode lock, bool visible, bool focused);

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int vsync_ = -1;
  int relative_ = -1, grab_ = -1, cursorShown_ = -1;  // what SDL was last told; -1 not yet
  static constexpr int kUnknown = -100000;
  int windowedX_ = kUnknown, windowedY_ = kUnknown;  // where the window was before fullscreen
};

}  // namespace engine
