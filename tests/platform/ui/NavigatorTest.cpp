/*
 * Takes a ScreenNavigator through screen changes on the fixture's clock. showScreen() makes and
 * initialises the new screen at once; the transition then runs as advance() moves the time, and at
 * its end the old screen is disposed and TRANSITION_COMPLETE is sent. Until then another
 * showScreen() is refused, so tests advance past one change before they start the next.
 */
#include "UiFixture.h"
#include "platform/runtime/Application.h"
#include "platform/ui/ScreenNavigator.h"

using namespace platform;

namespace {
struct TestScreen : Screen {
  int initialized = 0;
  void initialize() override { ++initialized; }
};

class NavigatorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    nav = std::make_shared<ScreenNavigator>();
    nav->setAnimationClock(clock);
    stage->addChild(nav);
    nav->addEventListener(ScreenNavigator::TRANSITION_COMPLETE, [this](Event&) { ++completes; });
    for (std::string id : {"A", "B", "C"})
      nav->addScreen(id, [this, id] {
        auto s = std::make_shared<TestScreen>();
        made.push_back(s);
        return s;
      });
  }
  void TearDown() override {
    nav.reset();
    UiTest::TearDown();
    Application::resetInstance();
  }
  std::shared_ptr<ScreenNavigator> nav;
  // Screens in the order they were made. These references keep a screen readable after the
  // navigator has disposed it, which the checks on made[0] rely on.
  std::vector<std::shared_ptr<TestScreen>> made;
  int completes = 0;
};
}  // namespace

TEST_F(NavigatorTest, ShowsAScreenAndCompletesOnTheNextFrameWithoutATransition) {
  auto shown = nav->showScreen("A");
  ASSERT_TRUE(shown);
  EXPECT_EQ(made.at(0), shown);
  EXPECT_EQ(1, made[0]->initialized);  // initialised as the change starts
  EXPECT_EQ("A", nav->activeScreenID());
  EXPECT_EQ("A", made[0]->screenID());
  EXPECT_TRUE(nav->isTransitionActive());
  EXPECT_EQ(0, completes);  // a caller can attach data first
  advance(1.0 / 60);
  EXPECT_EQ(1, completes);
  EXPECT_FALSE(nav->isTransitionActive());
  EXPECT_FLOAT_EQ(800, made[0]->actualWidth());  // sized to the stage
}

TEST_F(NavigatorTest, FadeCrossesOverTheDurationAndDisposesTheOldScreen) {
  nav->showScreen("A");
  // Finishes the first change, which counts as one completion. Without it showScreen("B") would be
  // refused, as a transition would still be active.
  advance(0.1);
  nav->setTransition(std::make_shared<FadeTransition>(0.25, "linear"));
  auto b = nav->showScreen("B");
  ASSERT_TRUE(b);
  // Half of 0.25 s, so with linear easing both screens stand at 0.5. The next step brings the time
  // to 0.275 s, past the end.
  advance(0.125);
  EXPECT_NEAR(0.5, b->alpha, 0.05);
  EXPECT_NEAR(0.5, made[0]->alpha, 0.05);
  EXPECT_FALSE(made[0]->isDisposed());
  EXPECT_EQ(1, completes);
  advance(0.15);
  EXPECT_EQ(2, completes);
  EXPECT_TRUE(made[0]->isDisposed());
  EXPECT_FALSE(made[0]->parent());
  EXPECT_FLOAT_EQ(1, b->alpha);
  EXPECT_EQ(1, nav->numChildren());
}

TEST_F(NavigatorTest, FadeThroughHidesTheNewScreenUntilTheOldIsGone) {
  nav->showScreen("A");
  advance(0.1);
  nav->setTransition(std::make_shared<FadeTransition>(0.5, "linear", FadeTransition::Mode::FadeThrough));
  auto b = nav->showScreen("B");
  advance(0.2);
  EXPECT_FLOAT_EQ(0, b->alpha);
  // The old screen fades out in the first half, 0.25 s of the 0.5: after 0.2 s it is at 1 - 0.2 /
  // 0.25 = 0.2, and the new one hasn't begun to show.
  EXPECT_NEAR(0.2, made[0]->alpha, 0.05);
  advance(0.4);
  EXPECT_EQ(2, completes);
  EXPECT_FLOAT_EQ(1, b->alpha);
}

TEST_F(NavigatorTest, AShowDuringATransitionIsRefused) {
  nav->setTransition(std::make_shared<FadeTransition>(0.25));
  ASSERT_TRUE(nav->showScreen("A"));
  EXPECT_FALSE(nav->showScreen("B"));
  EXPECT_EQ(1u, made.size());  // the refused screen is never made
  advance(0.3);
  EXPECT_EQ(1, completes);
  EXPECT_EQ("A", nav->activeScreenID());
  // Accepted now, since 0.3 s has passed the fade's 0.25 s.
  EXPECT_TRUE(nav->showScreen("B"));
}

TEST_F(NavigatorTest, ShowingTheSameIdMakesANewScreen) {
  nav->showScreen("A");
  advance(0.05);
  nav->showScreen("A");
  advance(0.05);
  ASSERT_EQ(2u, made.size());
  EXPECT_NE(made[0], made[1]);
  EXPECT_TRUE(made[0]->isDisposed());
  EXPECT_EQ(made[1], nav->activeScreen());
}

TEST_F(NavigatorTest, UnknownIdIsRefusedAndReported) {
  std::vector<std::string> warnings;
  log::setSink([&](log::Level, const std::string& m) { warnings.push_back(m); });
  EXPECT_FALSE(nav->showScreen("Nope"));
  ASSERT_EQ(1u, warnings.size());
  EXPECT_NE(std::string::npos, warnings[0].find("Nope"));
  EXPECT_FALSE(nav->isTransitionActive());
}

TEST_F(NavigatorTest, ACompletionListenerMayShowTheNextScreen) {
  bool chained = false;
  nav->addEventListener(ScreenNavigator::TRANSITION_COMPLETE, [&](Event&) {
    // The flag stops the chain, as the completion of B calls this listener too. For the call to be
    // accepted, the navigator must have ended its transition before it sends the event.
    if (!chained) chained = nav->showScreen("B") != nullptr;
  });
  nav->showScreen("A");
  advance(0.05);
  EXPECT_TRUE(chained);
  advance(0.05);
  EXPECT_EQ("B", nav->activeScreenID());
  EXPECT_TRUE(made[0]->isDisposed());
}

TEST_F(NavigatorTest, BackButtonReachesTheScreenOnStageOnly) {
  nav->showScreen("A");
  advance(0.05);
  int backs = 0;
  made[0]->backButtonHandler = [&] { ++backs; };
  Application::instance().dispatchEventWith(Application::BACK_BUTTON);
  EXPECT_EQ(1, backs);
  nav->showScreen("B");
  advance(0.05);
  // The handler on the first screen is still set, but that screen has left the stage, so the count
  // must stay at 1.
  Application::instance().dispatchEventWith(Application::BACK_BUTTON);
  EXPECT_EQ(1, backs);
}

TEST_F(NavigatorTest, DisposingMidTransitionLeavesNothingOnTheClock) {
  nav->setTransition(std::make_shared<FadeTransition>(0.25));
  nav->showScreen("A");
  nav->dispose();
  // The fade was still running, so dispose() has to take it off the clock; an entry left there
  // would go on animating a disposed screen.
  EXPECT_EQ(0u, clock->size());
  EXPECT_TRUE(made[0]->isDisposed());
}
