#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../startup/StartupFixture.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/Stage.h"
#include "screens/LevelsScreen.h"
#include "screens/MainScreen.h"

namespace menus_testing {

// The real start-up on the generated application folder, a null renderer,
// a manual clock, and taps and drags sent through the stage.
class MenusWorld : public startup_testing::StartupWorld {
 protected:
  std::shared_ptr<platform::Stage> stage() const { return game->engine()->stage(); }
  bool settle() {
    return runUntil([&] { return root() && !root()->isTransitionActive(); }, 5);
  }
  // Start-up done and the splash on screen.
  void startToSplash() {
    startGame();
    ASSERT_TRUE(runUntil([&] { return root() && root()->chainState() == "ready"; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(screenId(), "Kestrova");
  }
  void goTo(const std::string& id) {
    root()->gotoScreen(id);
    ASSERT_TRUE(settle());
    ASSERT_EQ(screenId(), id);
  }
  template <typename T>
  std::shared_ptr<T> screen() const {
    return std::dynamic_pointer_cast<T>(root()->activeScreen());
  }

  static platform::Point centreOf(const platform::DisplayObject& object) {
    platform::Rectangle b = object.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void tapAt(platform::Point at) {
    stage()->injectTouch(0, platform::TouchPhase::BEGAN, at.x, at.y);
    frame();
    stage()->injectTouch(0, platform::TouchPhase::ENDED, at.x, at.y);
    frame();
  }
  void tap(const platform::DisplayObject& object) { tapAt(centreOf(object)); }
  // A finger drag in `steps` moves of one frame each, lifted at the end.
  void drag(platform::Point from, float dx, int steps) {
    stage()->injectTouch(0, platform::TouchPhase::BEGAN, from.x, from.y);
    frame();
    for (int i = 1; i <= steps; ++i) {
      stage()->injectTouch(0, platform::TouchPhase::MOVED, from.x + dx * float(i) / float(steps), from.y);
      frame();
    }
    stage()->injectTouch(0, platform::TouchPhase::ENDED, from.x + dx, from.y);
    frame();
  }
};

}  // namespace menus_testing
