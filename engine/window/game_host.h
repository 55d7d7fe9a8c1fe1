#pragma once
// The desktop program around the World: SDL, the window and its GL context, the world's
// renderer (installed as the RenderSystem's backend), the devices, the touch controls and the UI
// drawing. One frame is PumpEvents, DrawFrame, Present; RunGame
// (run_game.h) adds the scene, pacing and screenshots.
#include <memory>
#include <string>

#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/draw/ui_drawer.h"
#include "engine/window/device_router.h"
#include "engine/window/game_window.h"
#include "engine/window/touch_rig.h"

namespace engine {

class GameHost {
 public:
  GameHost();
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // False, with a message for the player, when there is no display or no usable OpenGL.
  bool Open(const WindowSettings& settings, std::string& error);
  // Handles the waiting events; false once the player closed the window.
  bool PumpEvents();
  // One frame of dt real seconds, left in the back buffer: screen sizes, pointer, devices, the
  // World's frame (which draws the world), the canvases and the touch controls.
  void DrawFrame(float dt);
  void Present() { window_.Swap(); }
  // The frame DrawFrame left, as a PNG file.
  bool SaveScreenshot(const std::string& path, std::string& error);

  bool minimised() const { return minimised_; }
  // Screenshot runs draw the scene as it is: another window taking the focus must not pause it.
  void IgnoreFocus() { ignoreFocus_ = true; }
  GameWindow& window() { return window_; }
  DeviceRouter& devices() { return devices_; }
  TouchRig& touchRig() { return *rig_; }
  UIDrawer& ui() { return *ui_; }
  GLRenderer& renderer() { return *renderer_; }

 private:
  void OnWindowEvent(const SDL_WindowEvent& w);
  void SetFocus(bool focused);
  void ApplyScreenSize();

  GameWindow window_;
  DeviceRouter devices_;
  std::unique_ptr<TouchRig> rig_;
  std::unique_ptr<GLRenderer> renderer_;
  std::unique_ptr<UIDrawer> ui_;
  bool sdlStarted_ = false, minimised_ = false, ignoreFocus_ = false;
};

// The message when SDL finds no display: plain, and it names the way out.
std::string NoDisplayMessage(const std::string& sdlError);

}  // namespace engine
