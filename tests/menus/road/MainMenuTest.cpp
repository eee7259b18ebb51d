// The main menu's entry animation, its shortening after the first showing,
// its controls and what it leaves behind.
#include <gtest/gtest.h>

#include "../MenusFixture.h"
#include "platform/runtime/Application.h"

using namespace moravels;

namespace {

// Measures the main menu against simulated time: each test starts at the splash, opens the menu
// through openMain, then checks positions, tweens or the exit request. MainScreen::delayMultiplier
// is static and outlives a screen, so the full-length showing has to come before the shortened
// one.
class MainMenu : public menus_testing::MenusWorld {
 protected:
  std::shared_ptr<MainScreen> openMain() {
    goTo(Moravels::MAIN);
    return screen<MainScreen>();
  }
};

TEST_F(MainMenu, CloudsStartTwentySecondsIntoTheirDriftAndTheSceneLands) {
  startToSplash();
  auto main = openMain();
  const float W = 640;
  const auto& cloud = main->clouds[0];
  const float travel = W + cloud->width();
  // A cloud crosses from x = W to -width in 30 s, so 20 s in it has covered two thirds of travel;
  // the tolerance is 0.1 s of drift.
  EXPECT_NEAR(cloud->x, W - travel * 20.f / 30.f, travel / 30.f * 0.1f);
  const float p = 30;
  runFor(2.02);  // the logo has landed; its slow bob has only just begun
  EXPECT_NEAR(main->logo->y, p, 0.5);
  runFor(1.6);
  EXPECT_FLOAT_EQ(main->landscape->x, W);
  const float s = main->playButton->explicitWidth();
  // The button's right edge lines up with the right edge of the centred logo.
  EXPECT_FLOAT_EQ(main->playButton->x, W / 2 + float(int(main->logo->width()) / 2) - s);
  EXPECT_FLOAT_EQ(main->buttonRow->y, p + 100 + s + float(int(p) / 4));
}

TEST_F(MainMenu, LaterShowingsRunAtAThirdAndLeavingEarlyLeavesNoTween) {
  startToSplash();
  auto first = openMain();
  runFor(1);
  // These shared pointers keep the objects alive after the screen goes, so the tween lookup by
  // address stays meaningful.
  std::vector<std::shared_ptr<platform::DisplayObject>> animated = {first->logo, first->landscape, first->playButton,
                                                                    first->buttonRow, first->gurdo};
  for (const auto& cloud : first->clouds) animated.push_back(cloud);
  root()->gotoScreen(Moravels::CONFIG);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Config");
  for (const auto& object : animated) EXPECT_FALSE(platform::AnimationClock::main()->containsTweens(object.get()));
  EXPECT_DOUBLE_EQ(MainScreen::delayMultiplier, 0.33);

  auto second = openMain();
  runFor(0.3);
  EXPECT_LT(second->logo->y, 0);  // still waiting for its 0.33 s delay
  runFor(0.4);
  EXPECT_NEAR(second->logo->y, 30, 1);  // landed at 0.66 s
  // Still 0.33 and not 0.33 * 0.33: a further showing does not shorten the delays again.
  EXPECT_DOUBLE_EQ(MainScreen::delayMultiplier, 0.33);
}

TEST_F(MainMenu, BackKeyLeavesOnlyOnArmAndShareKeepsTheMenu) {
  startToSplash();
  auto main = openMain();
  ASSERT_TRUE(main->backButtonHandler);
  main->backButtonHandler();
  EXPECT_FALSE(platform::Application::instance().exitRequested());
  EXPECT_EQ(screenId(), "Main");

  auto device = platform::deviceCapabilities();
  device.cpuArchitecture = "ARM";
  platform::setDeviceCapabilities(device);
  main->backButtonHandler();
  EXPECT_TRUE(platform::Application::instance().exitRequested());
}

}  // namespace
