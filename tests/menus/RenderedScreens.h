#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "WindowWorld.h"

namespace menus_testing {

struct WindowSize {
  int w, h;
};

// The real game in an offscreen window of the parameter's size; frames are
// written as PNGs into the folder MORAVELS_MENUS_SCREENSHOTS names, when set.
class RenderedScreens : public WindowWorld, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    openWindow("menus", GetParam().w, GetParam().h);
  }
  void startOnScreen() {
    game = std::make_unique<moravels::MoravelsMain>(sdl, platform::Application::instance());
    game->onAdded();
    ASSERT_TRUE(runUntil([&] { return root() && root()->chainState() == "ready"; }));
    ASSERT_TRUE(settle());
  }
  // Distinct colours in a coarse sample of the frame.
  std::size_t shoot(const std::string& name) {
    platform::Bitmap bits = frame("MORAVELS_MENUS_SCREENSHOTS", name);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < windowHeight; y += 16)
      for (int x = 0; x < windowWidth; x += 16) colours.insert(bits.getPixel(x, y));
    return colours.size();
  }
};

// The two windows every render suite is drawn in, and their test names.
inline auto windowSizes() { return ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 480}); }
inline std::string sizeName(const ::testing::TestParamInfo<WindowSize>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

}  // namespace menus_testing
