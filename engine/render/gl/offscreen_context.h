#pragma once
// A hidden window with an OpenGL 3.3 core context, for drawing without showing anything: tests,
// benchmarks and tools that only want pixels. Without an X display SDL falls back to its offscreen
// (EGL) driver. The context is current on the creating thread while the object lives.
#include <string>

struct SDL_Window;

namespace engine {

class OffscreenGlContext {
 public:
  OffscreenGlContext() = default;
  ~OffscreenGlContext();
  OffscreenGlContext(const OffscreenGlContext&) = delete;
  OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

  // False with the reason when no video driver, window or 3.3 core context can be had.
  bool Create(std::string& error);
  bool valid() const { return context_ != nullptr; }
  // Makes this context current again, after other code made or dropped its own.
  bool MakeCurrent();

 private:
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
