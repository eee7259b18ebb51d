/*
 * Checks the pop-ups that interrupt or end a game: what the result pop-up plays and shows, where
 * its Continue leads, and what the pause pop-up's replay and exit do to the loss count. The first
 * test makes result pop-ups with no game behind them. The others enter a level, bring up the
 * pop-up, call its handler directly and read the recorded screens, the statics and the saved
 * progress.
 */
#include "GameScreenFixture.h"

#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"
#include "popup/PausePopUp.h"
#include "popup/WinPopUp.h"
#include "screens/FooScreenRedirect.h"

using namespace gamescreen_testing;
using moravels::WinPopUp;

struct Result {
  bool winner, completed, key, onTime;
  // Sound names with their start times. The three marks keep their rhythm whatever the outcome:
  // the second comes 463 after the first and the third 330 later, so 2500, 2963, 3293 after a loss
  // and 1843, 2306, 2636 after a win.
  std::vector<std::pair<std::string, int>> sounds;
  std::vector<std::string> marks;
};

TEST(ResultPopUp, SoundsAndMarks) {
  platform::Renderer::setCurrent(platform::NullRenderer::create(1280, 720));
  moravels::Moravels::VIEWPORT = {0, 0, 1280, 720};
  const Result cases[] = {
      {false,
       false,
       false,
       false,
       {{"perder_comprimido", 0}, {"Bad", 2500}, {"Bad2", 2963}, {"Bad3", 3293}},
       {"tache", "tache", "tache"}},
      {true,
       true,
       false,
       false,
       {{"ganar_inicio_comprimido", 0}, {"ganar_completo_comprimido", 1843}, {"Bad2", 2306}, {"Bad3", 2636}},
       {"completedYes", "tache", "tache"}},
      {true,
       true,
       true,
       true,
       {{"ganar_inicio_comprimido", 0},
        {"ganar_completo_comprimido", 1843},
        {"ganar_llave_comprimido", 2306},
        {"ganar_tiempo_comprimido", 2636}},
       {"completedYes", "keyYes", "timeYes"}},
  };
  for (const Result& c : cases) {
    auto popUp = moravels::PopUpBase::make<WinPopUp>(c.winner, c.completed, c.key, c.onTime);
    EXPECT_EQ(popUp->soundSchedule(), c.sounds);
    EXPECT_EQ(popUp->markNames(), c.marks);
    // Winning alone decides the controls: a loser cannot continue and has no share button, and
    // looser exists just for a loss.
    EXPECT_EQ(popUp->btnNext->isEnabled(), c.winner);
    EXPECT_EQ(popUp->btnShare != nullptr, c.winner);
    EXPECT_EQ(popUp->looser != nullptr, !c.winner);
    popUp->dispose();
  }
  platform::AnimationClock::main()->purge();
}

// Continue after a win: the next level through "Redirect", a cutscene, or back to the packs.
struct Route {
  // Position in the first pack's levelsInfo of the level taken as just won.
  std::size_t index;
  const char* screen;
  bool levelChanges;
};
class ContinueTest : public GameScreenWorld, public ::testing::WithParamInterface<Route> {};

TEST_P(ContinueTest, Routes) {
  const Route& r = GetParam();
  enter(prizeLevel(true));
  ASSERT_TRUE(runUntil([&] { return screen->winPopup != nullptr; }, 10));
  const auto& pack = moravels::PacksInfo::pack0();
  // The game was played on the fixture's level. Pack and level are swapped only once the pop-up is
  // up, so any entry can be tested without playing it.
  moravels::Moravels::currentPackInfo = pack;
  moravels::Moravels::currentLevelInfo = pack->levelsInfo[r.index];
  // A reference of the test's own, because onNext() destroys the screen and the pop-up is
  // inspected afterwards.
  auto popUp = screen->winPopup;
  popUp->onNext();
  EXPECT_EQ(screensShown, std::vector<std::string>{r.screen});
  // Compares the pointers: a route that moves on must leave another level as the current one, the
  // cutscene included.
  EXPECT_EQ(moravels::Moravels::currentLevelInfo == pack->levelsInfo[r.index], !r.levelChanges);
  if (std::string(r.screen) == "Redirect") {
    EXPECT_EQ(moravels::FooScreenRedirect::redirectTo, "Game");
  }
  EXPECT_TRUE(screen->destroyed);
  // The pop-up is freed once its button's handler has returned; the strip it showed is not its own.
  EXPECT_FALSE(popUp->isDisposed());
  step(1);
  EXPECT_TRUE(popUp->isDisposed());
}

// The last two rows count back from the pack's end, so they hold when levels are added before
// them: the entry before the last leads to the cutscene, the last one back to the packs.
INSTANTIATE_TEST_SUITE_P(Entries, ContinueTest,
                         ::testing::Values(Route{1, "Redirect", true},
                                           Route{moravels::PacksInfo::pack0()->levelsInfo.size() - 2, "Cinematic",
                                                 true},
                                           Route{moravels::PacksInfo::pack0()->levelsInfo.size() - 1, "Packs", false}));

TEST_F(GameScreenWorld, ReplayOnThePausePopUpCountsALoss) {
  TestLevel level = prizeLevel(false);
  level.entities.pop_back();
  enter(level);
  screen->pause();
  ASSERT_NE(screen->pausePopup, nullptr);
  screen->pausePopup->onRestart();
  // Replaying gives up the attempt, which is a loss. Leaving through onLevels() later adds neither
  // a loss nor an event, so both counts stay at one.
  EXPECT_EQ(moravels::MoravelsData::instance().LvlLostCount(LEVEL), 1);
  ASSERT_TRUE(runUntil([&] { return screen->gameStarted; }, 10));
  screen->pause();
  screen->pausePopup->onLevels();
  EXPECT_EQ(moravels::MoravelsData::instance().LvlLostCount(LEVEL), 1);
  EXPECT_EQ(screensShown, std::vector<std::string>{"Levels"});
  EXPECT_EQ(events.size(), 1u);
}
