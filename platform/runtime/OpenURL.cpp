/*
 * Passes each request to the installed handler or, when there is none, to the system's opener.
 * Without a handler, a headless run only logs the request and reports success.
 */
#include "platform/runtime/OpenURL.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {
OpenURLHandler& handlerSlot() {
  static OpenURLHandler handler;
  return handler;
}

bool systemOpenURL(const std::string& url) {
  if (runningHeadless()) return loggingOpenURLHandler()(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::warning("cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace

bool runningHeadless() {
  const char* ci = std::getenv("CI");
  // An empty CI counts as unset; any other value counts as set, even "0" or "false".
  if (ci && *ci) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver is null until SDL's video is initialised, which does not count as headless.
  return driver && std::strcmp(driver, "offscreen") == 0;
}

OpenURLHandler loggingOpenURLHandler() {
  return [](const std::string& url) {
    log::info("open url: " + url);
    return true;
  };
}

void setOpenURLHandler(OpenURLHandler handler) { handlerSlot() = std::move(handler); }

bool openURL(const std::string& url) {
  auto& handler = handlerSlot();
  return handler ? handler(url) : systemOpenURL(url);
}

bool openFile(const std::filesystem::path& file) {
  // A file URL has no current folder to start from, so the path is made absolute.
  return openURL("file://" + std::filesystem::absolute(file).lexically_normal().string());
}

}  // namespace platform
