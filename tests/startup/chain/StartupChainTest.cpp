// The start-up chain, navigation, frame-rate choice, background trips and
// the recovery from a lost GPU context, run on a null renderer and a manual clock.
#include <gtest/gtest.h>

#include "../StartupFixture.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/Stage.h"
#include "screens/PausableScreen.h"

using namespace moravels;
using startup_testing::StartupWorld;

namespace {

// Runs the real start-up on a clock that moves only when a test steps it, so waits of seconds cost
// no real time. Startup adds the common path: start the game, wait until the chain is "ready",
// then wait out the first transition. Tests need that last wait before they navigate, because
// gotoScreen is ignored while a transition runs. They then act on the root, the application or the
// renderer and read the result from the root, the game and the static managers. FakeGameScreen
// takes the place of the game screen and records how it is paused, resumed and disposed.
class FakeGameScreen : public PausableScreen {
 public:
  void pause(bool showScreen) override { pauses.push_back(showScreen); }
  void resume(bool fromBackground) override { resumes.push_back(fromBackground); }
  // Forwards to the base after counting, so the screen is still torn down as a real one would be.
  void dispose() override {
    ++disposals;
    PausableScreen::dispose();
  }
  std::vector<bool> pauses, resumes;
  int disposals = 0;
};

class Startup : public StartupWorld {
 protected:
  // Start-up finished and the first transition done.
  void startToFirstScreen() {
    startGame();
    // The root is fetched anew at every check and tested for null first, since it may not exist
    // yet and a lost context replaces it.
    ASSERT_TRUE(runUntil([&] { return root() && root()->chainState() == "ready"; }));
    ASSERT_TRUE(settle());
  }
  bool settle() {
    return runUntil([&] { return root() && !root()->isTransitionActive(); }, 5);
  }
  // Needs a root, so call it after startToFirstScreen. The factory returns the same instance each
  // time, and the test shares ownership, so the records stay readable after the screen is
  // disposed.
  std::shared_ptr<FakeGameScreen> useFakeGameScreen() {
    auto screen = std::make_shared<FakeGameScreen>();
    root()->addScreen(Moravels::GAME, [screen] { return screen; });
    return screen;
  }
};

TEST_F(Startup, ChainStepsInOrderBehindTheSpinnerThenShowsTheSplash) {
  std::vector<std::string> events;
  std::vector<std::size_t> childrenAt;
  startGame();
  auto& dispatcher = AssetsManager::instance().dispatcher;
  // The listeners go on after startGame and before the first waited frame, early enough to hear
  // all four events. Each captures its name by value, because the loop variable is gone when the
  // event comes.
  for (const char* name : {AssetsManager::WORKING_COMPLETE, AssetsManager::TEXTS_COMPLETE,
                           AssetsManager::INTERFACE_COMPLETE, AssetsManager::SOUNDS_COMPLETE}) {
    dispatcher.addEventListener(name, [&, name](platform::Event&) {
      events.push_back(name);
      childrenAt.push_back(root()->numChildren());
    });
  }
  std::int64_t soundsAt = -1;
  dispatcher.addEventListener(AssetsManager::SOUNDS_COMPLETE, [&](platform::Event&) { soundsAt = clock->now(); });
  ASSERT_TRUE(runUntil([&] { return root()->chainState() == "ready"; }));
  EXPECT_EQ(events,
            (std::vector<std::string>{"working_complete", "texts_complete", "interface_complete", "sounds_complete"}));
  // The spinner stands on the root from "working_complete" until the end of the wait.
  EXPECT_EQ(childrenAt.back(), 1u);
  // The chain holds on for at least 1000 on the clock after the sounds are in. The event list
  // checked above shows that soundsAt was really set and is not still -1.
  EXPECT_GE(clock->now() - soundsAt, 1000);
  EXPECT_TRUE(TextureManager::getTexture("working"));
  EXPECT_TRUE(TextureManager::getAtlas("interfaz"));
  EXPECT_FALSE(MultilangString::getValueFrom("music").empty());
  EXPECT_TRUE(SoundManager::existSound("Button"));
  // Two names may lead to one sound: the same object is expected, not a copy.
  EXPECT_EQ(SoundManager::getSoundByName("climbUnableTolbo"), SoundManager::getSoundByName("actionUnableTolbo"));
  EXPECT_EQ(screenId(), "Kestrova");
  EXPECT_TRUE(root()->theme());

  // "ready" does not promise the entities, so they get a wait of their own.
  ASSERT_TRUE(runUntil([&] { return AssetsManager::instance().entitiesReady; }));
  EXPECT_TRUE(SequenceManager::getAtlas("entities"));

  // The splash leaves 5 s after its transition completed.
  ASSERT_TRUE(settle());
  // 4.9 s and then 5.1 s in all enclose the 5 s limit from both sides.
  runFor(4.9);
  EXPECT_EQ(screenId(), "Kestrova");
  runFor(0.2);
  EXPECT_EQ(screenId(), "Main");
}

TEST_F(Startup, SoundsLoadABoundedBatchAFrameSoTheSpinnerKeepsTurning) {
  startGame();
  ASSERT_TRUE(runUntil([&] { return AssetsManager::instance().soundsLoading() > 0; }));
  auto spinner = root()->getChildAt(0);
  int frames = 0;
  // The cap of 100 frames turns a stuck loader into a failed check instead of an endless loop.
  while (AssetsManager::instance().soundsLoading() > 0 && frames < 100) {
    const int left = AssetsManager::instance().soundsLoading();
    const float before = spinner->rotation;
    frame(), ++frames;
    EXPECT_NE(spinner->rotation, before);
    const int read = left - AssetsManager::instance().soundsLoading();
    // At least one sound a frame guarantees progress: with n left, the loading ends within n
    // frames.
    EXPECT_GE(read, 1);
    EXPECT_LE(read, 16);  // a frame's batch is bounded, the long songs one at a time within its time budget
  }
  EXPECT_EQ(AssetsManager::instance().soundsLoading(), 0);
  EXPECT_GT(frames, 1);
}

TEST_F(Startup, GotoScreenDuringATransitionIsIgnoredAndParamsReachTheScreen) {
  startToFirstScreen();
  root()->gotoScreen("Help", 7);
  // The second request is dropped, not queued: after the transition the screen is still "Help".
  root()->gotoScreen("Config");
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Help");
  auto packs = std::dynamic_pointer_cast<platform::Control>(root()->activeScreen());
  ASSERT_TRUE(packs);
  EXPECT_EQ(std::any_cast<int>(packs->storedValue), 7);
  // An unknown screen id starts no transition at all.
  root()->gotoScreen("Nowhere");
  EXPECT_FALSE(root()->isTransitionActive());
}

TEST_F(Startup, FrameRateIsChosenFromTheAverageAfterEachTransition) {
  startToFirstScreen();
  auto& app = platform::Application::instance();
  struct Case {
    double average;
    int expected;
  };
  // 57.9 and 58.0 sit on either side of the limit, which itself still counts as fast enough for
  // 60.
  for (Case c : {Case{57.9, 30}, Case{58.0, 60}, Case{20, 30}, Case{59.99, 60}}) {
    // Switching between two screens gives every case a transition to a different screen.
    root()->gotoScreen(screenId() == "Help" ? "Config" : "Help");
    ASSERT_TRUE(settle());
    // The rate is back at 60 before the average is reported, even when the case before chose 30,
    // as 57.9 does ahead of 58.0.
    EXPECT_EQ(app.frameRate(), 60) << c.average;
    FPSWatcher::instance().dispatchEventWith(FPSWatcher::AVERAGE_FPS, c.average);
    EXPECT_EQ(Config::FRAME_RATE, c.expected) << c.average;
    EXPECT_EQ(app.frameRate(), c.expected) << c.average;
    // One report per transition: a later one is not heard.
    FPSWatcher::instance().dispatchEventWith(FPSWatcher::AVERAGE_FPS, c.expected == 30 ? 60.0 : 10.0);
    EXPECT_EQ(Config::FRAME_RATE, c.expected) << c.average;
  }
}

TEST_F(Startup, ABackgroundTripStopsTheEngineAndPausesAndResumesTheGame) {
  startToFirstScreen();
  auto fakeGame = useFakeGameScreen();
  root()->gotoScreen("Game");
  ASSERT_TRUE(settle());
  // 30 differs from the 60 used around transitions, so the check after ACTIVATE shows that the
  // configured rate is restored.
  Config::FRAME_RATE = 30;
  auto& app = platform::Application::instance();
  app.dispatchEventWith(platform::Application::DEACTIVATE);
  EXPECT_EQ(app.frameRate(), 0);
  EXPECT_FALSE(fakeGame->stage() == nullptr);
  EXPECT_FALSE(this->game->engine()->isStarted());
  EXPECT_FALSE(Moravels::active);
  EXPECT_EQ(fakeGame->pauses, std::vector<bool>{true});
  app.dispatchEventWith(platform::Application::ACTIVATE);
  EXPECT_EQ(app.frameRate(), 30);
  EXPECT_TRUE(this->game->engine()->isStarted());
  EXPECT_TRUE(Moravels::active);
  EXPECT_EQ(fakeGame->resumes, std::vector<bool>{true});
}

TEST_F(Startup, ALostContextRebuildsAtASafePointAndReturnsToTheScreen) {
  startToFirstScreen();
  root()->gotoScreen("Help");
  ASSERT_TRUE(settle());
  // A weak pointer, because a shared one would keep the old root alive and the expiry check below
  // could not pass.
  std::weak_ptr<MoravelsSingleplayer> oldRoot = root();
  auto buttonSound = SoundManager::getSoundByName("Button");
  renderer->simulateContextLoss();
  // Nothing is torn down inside the root's own handler.
  EXPECT_TRUE(game->restartPending());
  EXPECT_EQ(game->enginesBuilt(), 1);
  EXPECT_FALSE(oldRoot.expired());
  // The rebuild happens in the next frame: a second engine is built and the old root is released.
  frame();
  EXPECT_EQ(game->enginesBuilt(), 2);
  EXPECT_TRUE(oldRoot.expired());
  EXPECT_TRUE(Config::recoveringFromLostContext);
  ASSERT_TRUE(runUntil([&] { return root()->chainState() == "ready"; }));
  EXPECT_FALSE(Config::recoveringFromLostContext);
  EXPECT_EQ(screenId(), "Help");
  // Sounds are kept, not loaded again; textures are.
  EXPECT_EQ(SoundManager::getSoundByName("Button"), buttonSound);
  EXPECT_EQ(AssetsManager::instance().soundsLoading(), 0);
  EXPECT_TRUE(TextureManager::getAtlas("interfaz"));
}

TEST_F(Startup, ALostContextDuringPlayDisposesTheGameAndReturnsToLevels) {
  startToFirstScreen();
  auto fakeGame = useFakeGameScreen();
  root()->gotoScreen("Game");
  ASSERT_TRUE(settle());
  renderer->simulateContextLoss();
  // The game screen is disposed within the loss itself, before any further frame. It may be
  // disposed more than once, hence the lower bound.
  EXPECT_GE(fakeGame->disposals, 1);
  // A second loss before the new chain ends keeps the first choice.
  frame();
  renderer->simulateContextLoss();
  // Both conditions count: a "ready" state with a restart still pending would belong to a root
  // about to be replaced.
  ASSERT_TRUE(runUntil([&] { return root()->chainState() == "ready" && !this->game->restartPending(); }));
  EXPECT_EQ(screenId(), "Levels");
}

TEST_F(Startup, ALostContextBeforeAnyScreenStartsOverAtTheSplash) {
  startGame();
  ASSERT_TRUE(runUntil([&] { return root()->chainState() == "loading"; }));
  renderer->simulateContextLoss();
  // The engine count comes first, so that "ready" is read from the rebuilt root and not from the
  // one that was lost.
  ASSERT_TRUE(runUntil([&] { return game->enginesBuilt() == 2 && root()->chainState() == "ready"; }));
  EXPECT_EQ(screenId(), "Kestrova");
}

TEST_F(Startup, TheRedirectScreenGoesOnAfterASecond) {
  startToFirstScreen();
  // The target is static and has to be set before the redirect screen is opened.
  FooScreenRedirect::redirectTo = "Config";
  root()->gotoScreen("Redirect");
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Redirect");
  runFor(1.1);
  // The redirect starts a transition of its own, which has to end as well.
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Config");
}

}  // namespace
