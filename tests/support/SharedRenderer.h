#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/display/SdlRenderer.h"

namespace testing_support {

// One SDL renderer for the whole test run, never destroyed: SDL unloads Mesa's
// GL drivers with the last GL window, after which what they keep could not be
// told apart from our own leaks. The first call sets the window size. Returns
// none, with the reason in `why`, where the machine has no GPU path.
inline std::shared_ptr<platform::SdlRenderer> sharedRenderer(std::string& why, int width, int height) {
  static auto* kept = new std::shared_ptr<platform::SdlRenderer>();
  static std::string failure;
  if (!*kept && failure.empty()) {
    platform::SdlRenderer::prepareHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      failure = std::string("no SDL video: ") + SDL_GetError();
    } else {
      try {
        *kept = platform::SdlRenderer::create({.title = "test", .width = width, .height = height, .hidden = true});
      } catch (const platform::RenderError& e) {
        failure = std::string("no GPU renderer on this machine: ") + e.what();
      }
    }
  }
  why = failure;
  return *kept;
}

}  // namespace testing_support
