#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessSetup.h"
#include "MenusFixture.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/LeakCheck.h"
#include "screens/GameScreen.h"

namespace menus_testing {

// The real start-up drawn into a hidden offscreen window of one size.
class WindowWorld : public MenusWorld {
 protected:
  // Skips the test where the machine has no offscreen GL renderer.
  void openWindow(const char* title, int width, int height) {
    platform::SdlRenderer::prepareHints();
    try {
      sdl = platform::SdlRenderer::create({.title = title, .width = width, .height = height, .hidden = true});
    } catch (const platform::RenderError& e) {
      GTEST_SKIP() << "no offscreen GL renderer on this machine: " << e.what();
    }
    platform::keepLoadedLibrariesForLeakCheck();
    platform::Renderer::setCurrent(sdl);
    platform::Application::instance().setStageSize(width, height);
    windowWidth = width, windowHeight = height;
  }
  void TearDown() override {
    if (sdl) {
      // Everything drawn with the window goes before it.
      game.reset();
      moravels::headless::resetGameStatics();
      sdl.reset();
    }
    MenusWorld::TearDown();
  }
  // The frame as the window shows it, also written as <name>-<W>x<H>.png into
  // the folder that the environment variable names, when it is set.
  platform::Bitmap frame(const char* folderVariable, const std::string& name) {
    platform::Bitmap bits = sdl->readPixels(*stage(), {0, 0, float(windowWidth), float(windowHeight)});
    if (const char* folder = std::getenv(folderVariable)) {
      std::filesystem::create_directories(folder);
      bits.encodePng(std::string(folder) + "/" + name + "-" + std::to_string(windowWidth) + "x" +
                     std::to_string(windowHeight) + ".png");
    }
    return bits;
  }

  std::shared_ptr<platform::SdlRenderer> sdl;
  int windowWidth = 0, windowHeight = 0;
};

}  // namespace menus_testing
