#pragma once
// A hidden window with an OpenGL 3.3 context for the drawing tests, and an offscreen target of a
// chosen size to draw into and read back. It uses the X display when DISPLAY is set (CI runs these
// tests under xvfb-run) and otherwise SDL's offscreen driver, which Mesa can serve without any
// display; when neither gives a context the test is skipped with the reason.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/window/game_window.h"

namespace engine::test {

// Asked for by name, so the game's host accepts it too (it refuses it when it only falls back to it).
inline void UseOffscreenWithoutDisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

class GLTestWindow {
 public:
  // False, with the reason, when no context can be had here.
  bool Open(std::string& why) {
    UseOffscreenWithoutDisplay();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      why = std::string("no display for a GL context: ") + SDL_GetError();
      return false;
    }
    started_ = true;
    WindowSettings s;
    s.width = 320;
    s.height = 240;
    s.hidden = true;
    return window.Open(s, why);
  }
  ~GLTestWindow() {
    ReleaseTarget();
    window.Close();
    if (started_) SDL_Quit();
  }
  // Binds a width x height RGBA8 target as the draw and read framebuffer.
  bool BindTarget(int w, int h) {
    ReleaseTarget();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glViewport(0, 0, w, h);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  void Clear(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  GameWindow window;

 private:
  void ReleaseTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    fbo_ = color_ = 0;
  }
  GLuint fbo_ = 0, color_ = 0;
  bool started_ = false;
};

// Where a test's pictures go, to be looked at after the run.
inline std::string TestPicturePath(const std::string& name) { return ::testing::TempDir() + "murkhaven_" + name + ".png"; }

}  // namespace engine::test
