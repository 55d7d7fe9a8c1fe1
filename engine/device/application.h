#pragma once
// The application as the platform offers it: quitting, opening an outside link, its version.
// The window host installs the real opener and ends its loop on a quit; a headless run only
// logs both.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // The pacing the window step follows; -1 is the platform default.
  static inline int targetFrameRate = -1;

  // Asks the frame loop to stop after this frame (logged once).
  static void Quit();
  static bool QuitRequested();
  static void ResetQuit();

  // Opens an http or https link with the desktop's opener; any other kind of link is refused
  // and logged, so that scene data can never start a program or open a local file.
  // False when nothing was opened.
  static bool OpenURL(std::string_view url);
  // The window's opener (SDL); without one links are only logged. The opener returns false and
  // sets the reason when it fails.
  using UrlOpener = std::function<bool(const std::string& url, std::string& error)>;
  static void SetUrlOpener(UrlOpener opener);
  static bool IsWebLink(std::string_view url);

  // This build's version, e.g. "0.4.0".
  static std::string Version();
};

}  // namespace engine
