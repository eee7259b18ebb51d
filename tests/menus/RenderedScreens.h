#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "WindowWorld.h"
#include "platform/ui/Button.h"
#include "tests/support/DrawnRegions.h"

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
  // Distinct colours in a coarse sample of the frame, which is kept as `shot` for the region checks.
  std::size_t shoot(const std::string& name) {
    shot = frame("MORAVELS_MENUS_SCREENSHOTS", name);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < windowHeight; y += 16)
      for (int x = 0; x < windowWidth; x += 16) colours.insert(shot.getPixel(x, y));
    return colours.size();
  }
  testing_support::Drawn drawn(platform::DisplayObject& object) {
    return testing_support::lookAt(*sdl, *stage(), shot, object);
  }
  // In the last shot, the object's art fills its box (less the few percent of margin the art keeps) inside
  // the window, and a button's text lies inside the button.
  void expectFillsItsBox(platform::DisplayObject& object, const std::string& what) {
    const platform::Rectangle box = object.getBounds(nullptr);
    EXPECT_TRUE(testing_support::fills(drawn(object), box, 1 + 0.06f * std::min(box.width, box.height))) << what;
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= float(windowWidth) && box.bottom() <= float(windowHeight))
        << what << " at " << testing_support::describe(box) << " leaves the window";
    if (auto* button = dynamic_cast<platform::Button*>(&object); button && button->labelControl()) {
      EXPECT_TRUE(testing_support::inside(drawn(*button->labelControl()), box)) << what << "'s text";
    }
  }
  // In the last shot, text (or a picture smaller than its box) drawn within its box and not far outside.
  void expectInsideItsBox(platform::DisplayObject& object, const std::string& what) {
    EXPECT_TRUE(testing_support::inside(drawn(object), object.getBounds(nullptr))) << what;
  }

  platform::Bitmap shot;
};

// The two windows every render suite is drawn in, and their test names.
inline auto windowSizes() { return ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 480}); }
inline std::string sizeName(const ::testing::TestParamInfo<WindowSize>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

}  // namespace menus_testing
