/*
 * Keeps the quit flag and the link opener for the whole process. Quit only raises the flag, which
 * stays up until ResetQuit, so a loop has to poll it. OpenURL lets a link through to the opener
 * once IsWebLink accepts it, and logs the outcome on each path.
 */
#include "engine/device/application.h"

#include <cctype>

#include "engine/base/log.h"
#include "murk_version.h"

namespace engine {

namespace {
bool quitRequested = false;
// A function-local static is built at first use, so an opener can be set even during static
// initialization.
Application::UrlOpener& Opener() {
  static Application::UrlOpener opener;
  return opener;
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

void Application::Quit() {
  if (!quitRequested) Log::Message("Application: quit");
  quitRequested = true;
}

bool Application::QuitRequested() { return quitRequested; }
void Application::ResetQuit() { quitRequested = false; }

bool Application::IsWebLink(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;
  // Control characters and spaces never belong in a link; they could split a command line.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

bool Application::OpenURL(std::string_view url) {
  std::string link(url);
  if (!IsWebLink(link)) {
    // Cut to 200 characters so that a long refused text does not flood the log.
    Log::Warning("Application: '{}' is not a web link; not opened", link.substr(0, 200));
    return false;
  }
  // Calling an empty std::function would throw.
  if (!Opener()) {
    Log::Message("Application: open link {}", link);
    return false;
  }
  std::string error;
  if (!Opener()(link, error)) {
    Log::Warning("Application: the link {} couldn't be opened: {}", link, error);
    return false;
  }
  Log::Message("Application: opened link {}", link);
  return true;
}

std::string Application::Version() { return MURK_APP_VERSION; }

}  // namespace engine
