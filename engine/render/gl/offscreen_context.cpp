/*
 * Brings up SDL video, a hidden window and a core context in that order, each resting on the one
 * before, and tears them down in reverse. Create returns at once when a context exists, and
 * MakeCurrent gives false until one does.
 */
#include "engine/render/gl/offscreen_context.h"

#include <SDL2/SDL.h>

namespace engine {

OffscreenGlContext::~OffscreenGlContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL counts subsystem starts, so this undoes only the one made in Create and leaves other users
  // of video running.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenGlContext::MakeCurrent() { return context_ && SDL_GL_MakeCurrent(window_, context_) == 0; }

bool OffscreenGlContext::Create(std::string& error) {
  if (valid()) return true;
  if (!videoStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      // A display that is set but unreachable: draw without one.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video driver: ") + SDL_GetError();
        return false;
      }
    }
    videoStarted_ = true;
  }
  // SDL reads these attributes while making the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  window_ = SDL_CreateWindow("Murkhaven offscreen", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error = std::string("no GL window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
