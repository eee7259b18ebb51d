#include "platform/runtime/RuntimeSession.h"

#include <SDL.h>

#include <filesystem>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/runtime/Application.h"
#include "platform/runtime/ApplicationFolder.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/Mouse.h"
#include "platform/runtime/OpenURL.h"

namespace platform {

RuntimeSession::RuntimeSession(const LaunchOptions& options) : options_(options) {
#ifdef __GLIBC__
  // Decoded pictures and sounds are megabytes each and short-lived: a fixed threshold keeps them in
  // their own mappings, handed back when freed, rather than letting the allocator keep them for later.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  if (options.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());

  if (options.fullscreen) {
    // The layout is computed once for this size, as on a phone's screen.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
      throw std::runtime_error(std::string("cannot read the desktop's size: ") + SDL_GetError());
    options_.windowWidth = desktop.w;
    options_.windowHeight = desktop.h;
  }
  setApplicationFolder(options.appDir);
  if (!options.dataDir.empty()) {
    setDataFolder(options.dataDir);
    setDocumentsFolder(std::filesystem::path(options.dataDir) / "documents");
  }
  if (options.headless) setOpenURLHandler(loggingOpenURLHandler());
  Application::instance().setStageSize(options_.windowWidth, options_.windowHeight);
}

RuntimeSession::~RuntimeSession() {
  Mouse::reset();
  setOpenURLHandler({});
  SDL_Quit();
}

std::string RuntimeSession::videoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

}  // namespace platform
