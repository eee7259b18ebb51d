/*
 * Plays small levels on a game screen and checks what comes out: focus, buttons, saved results,
 * reported events, layout and the end of play. Most tests describe a level, call enter() to load
 * it until play starts, then move the two clocks with step(), runFor() or runUntil() and read the
 * screen's state. Two parameterized suites run one body over a table, one for the endings and one
 * for viewport sizes. The Gallo and picture tests need no screen and call their subjects directly.
 */
#include "GameScreenFixture.h"

#include "entities/map_objects/Goal.h"
#include "popup/PausePopUp.h"
#include "popup/WinPopUp.h"
#include "screens/components/KeyIndicator.h"
#include "screens/components/PushableIndicator.h"
#include "screens/components/TimeIndicator.h"

using namespace gamescreen_testing;
using moravels::Moravel;
using moravels::MoravelsData;

class GameScreenTest : public GameScreenWorld {};

TEST_F(GameScreenTest, LoadsTheLevelAndStartsPlay) {
  enter(prizeLevel(true));
  ASSERT_TRUE(screen->gameStarted);
  // The scale is the viewport's height over 420, about 1.714; the 1280 pixels of width divided by
  // it give the 746.67 of the next check.
  EXPECT_NEAR(moravels::GameInterface::gameScale, 720.0 / 420, 1e-9);
  EXPECT_NEAR(screen->gameViewPort.width, 746.67, 0.01);
  ASSERT_NE(screen->focusedMoravel(), nullptr);
  EXPECT_EQ(screen->focusedMoravel()->entityId, "Gurdok");
  // A creature's button is enabled only if the creature is on the level, and this one holds just
  // Gurdok.
  EXPECT_TRUE(screen->btnGurdok->isEnabled());
  EXPECT_FALSE(screen->btnYelba->isEnabled());
  EXPECT_EQ(screen->pushablesIndicator.size(), 1u);
  EXPECT_EQ(screen->progressBar->parent(), nullptr);
}

// Every ending, its saved results and its analytics summary.
struct Ending {
  // Becomes the test's name through the generator below, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  bool withKey;
  // Copied to the level's time, in seconds.
  unsigned limit;
  const char* how;  // "win", "die", "float", "restart"
  const char* event;
  // What the save must hold afterwards; the same flags are expected in the event, where best shows
  // as bestTimeOnAttempt.
  bool complete, key, onTime, best;
  int wins, losses;
};

class EndingTest : public GameScreenWorld, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, SavesAndReports) {
  const Ending& e = GetParam();
  moravels::Moravels::currentLevelInfo->time = e.limit;
  TestLevel level = prizeLevel(e.withKey);
  const std::string how = e.how;
  // Row 5, column 1 is the floor cell right under Gurdok, so the creature meets the killer without
  // being moved.
  if (how == "die") level.map[5][1] = '^';
  // The whole floor turns to air, so nothing on the level has anything to stand on.
  if (how == "float") level.map[5] = "..........";
  if (how != "win") level.entities.pop_back();  // no portal: the prize stays
  enter(level);
  ASSERT_TRUE(screen->gameStarted);
  // Level time runs on while the prize's vanish waits for display frames: the win comes late.
  if (e.limit == 1) clock->advance(2000);
  // A restart ends the attempt at once and shows no result pop-up, so this branch has nothing to
  // wait for. The other endings first finish and bring the pop-up later.
  if (how == "restart") {
    runFor(0.5);
    screen->restart();
  } else {
    ASSERT_TRUE(runUntil([&] { return screen->finished; }, 10));
    ASSERT_TRUE(runUntil([&] { return screen->winPopup != nullptr; }, 10)) << "the result pop-up never came";
  }
  const std::string id = LEVEL;
  auto& saved = MoravelsData::instance();
  EXPECT_EQ(saved.isLvlComplete(id), e.complete);
  EXPECT_EQ(saved.isLvlKeyTaken(id), e.key);
  EXPECT_EQ(saved.isLvlCompleteOnTime(id), e.onTime);
  EXPECT_EQ(saved.LvlBestTime(id) > 0, e.best);
  EXPECT_EQ(saved.LvlWinCount(id), e.wins);
  EXPECT_EQ(saved.LvlLostCount(id), e.losses);
  // One attempt reports once, whichever way it ended; a second event would mean that an ending was
  // counted twice.
  ASSERT_EQ(events.size(), 1u);
  const auto summary = lastEvent(e.event);
  ASSERT_FALSE(summary.is_null()) << events[0];
  EXPECT_EQ(summary["lvlid"], id);
  EXPECT_EQ(summary["isComplete"], e.complete);
  EXPECT_EQ(summary["keyTaken"], e.key);
  EXPECT_EQ(summary["isCompleteOnTime"], e.onTime);
  EXPECT_EQ(summary["winCount"], e.wins);
  EXPECT_EQ(summary["lostCount"], e.losses);
  // Each row plays a single attempt, so this is 1. A goal that was not reached reports -1 instead:
  // the late win with the key gives completeOnAttempt 1 but completeOnTimeOnAttempt -1.
  const int attempt = e.wins + e.losses;
  EXPECT_EQ(summary["completeOnAttempt"], e.complete ? attempt : -1);
  EXPECT_EQ(summary["keyTakenOnAttempt"], e.key ? attempt : -1);
  EXPECT_EQ(summary["completeOnTimeOnAttempt"], e.onTime ? attempt : -1);
  EXPECT_EQ(summary["bestTimeOnAttempt"], e.best ? attempt : -1);
}

// The wins show how the results depend on each other. A late win with the key still stores a best
// time, while a win without the key stores none and does not count as on time, though it came well
// within 60 seconds.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(Ending{"WinWithKeyOnTime", true, 60, "win", "Win", true, true, true, true, 1, 0},
                      Ending{"WinWithKeyLate", true, 1, "win", "Win", true, true, false, true, 1, 0},
                      Ending{"WinWithoutKey", false, 60, "win", "Win", true, false, false, false, 1, 0},
                      Ending{"LossByDeath", false, 60, "die", "Lose", false, false, false, false, 0, 1},
                      Ending{"LossByFloating", false, 60, "float", "Lose", false, false, false, false, 0, 1},
                      Ending{"Restart", false, 60, "restart", "Restart", false, false, false, false, 0, 1}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(GameScreenTest, RestartBuildsTheLevelAgainAndButtonsFireOnce) {
  enter(prizeLevel(false));
  screen->restart();
  // If restart() left gameStarted true, this wait would end at once and the checks below would
  // look at the old level.
  ASSERT_TRUE(runUntil([&] { return screen->gameStarted; }, 10));
  EXPECT_FALSE(screen->restarting);
  EXPECT_TRUE(screen->interfaceContainer->visible);
  int pauses = 0;
  // This listener only counts dispatches; whether the screen's own handler is still attached after
  // the restart shows in paused and pausePopup.
  screen->btnPause->addEventListener(platform::ControlEvent::TRIGGERED, [&](platform::Event&) { ++pauses; });
  screen->btnPause->dispatchEventWith(platform::ControlEvent::TRIGGERED);
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(screen->paused);
  EXPECT_NE(screen->pausePopup, nullptr);
}

TEST_F(GameScreenTest, PauseHoldsTheLevelTimeAndTheDayFade) {
  // With a limit of 16 seconds the fade to day has begun after the two seconds played below.
  moravels::Moravels::currentLevelInfo->time = 16;
  TestLevel level = prizeLevel(false);
  // Without the portal the level cannot be won while the test lets time run.
  level.entities.pop_back();
  enter(level);
  runFor(2);
  ASSERT_TRUE(screen->fadeToDayStarted);
  const double before = screen->elapsedSeconds();
  const float sky = screen->imgBg->alpha;
  screen->pause();
  // Longer than the whole limit of 16 seconds, so time leaking through the pause would end the
  // level or change the sky.
  runFor(30);
  EXPECT_FLOAT_EQ(screen->imgBg->alpha, sky);
  screen->resume();
  EXPECT_NEAR(screen->elapsedSeconds(), before, 0.05);
  runFor(1);
  // runFor(1) takes 32 steps, 1.024 seconds, so the tolerance has to be wider than the 0.024 left
  // over.
  EXPECT_NEAR(screen->elapsedSeconds(), before + 1, 0.05);
  EXPECT_LT(screen->imgBg->alpha, sky);
  screen->resume();  // not paused: nothing
  EXPECT_FALSE(screen->paused);
}

TEST_F(GameScreenTest, BackgroundTripDuringTheWinAnimationStillEndsInTheResult) {
  enter(prizeLevel(true));
  ASSERT_TRUE(runUntil([&] { return screen->gameWon; }, 10));
  // The active flag is cleared before pause() and set before resume(true), as on a trip to the
  // background.
  moravels::Moravels::active = false;
  screen->pause();
  // Five seconds pass without a result: the win animation is held, not just hidden.
  runFor(5);
  EXPECT_EQ(screen->winPopup, nullptr);
  moravels::Moravels::active = true;
  screen->resume(true);
  EXPECT_TRUE(runUntil([&] { return screen->winPopup != nullptr; }, 10));
}

TEST_F(GameScreenTest, BackgroundTripDuringPlayWaitsBehindThePausePopUp) {
  enter(prizeLevel(false));
  moravels::Moravels::active = false;
  screen->pause();
  moravels::Moravels::active = true;
  screen->resume(true);
  // Coming back does not resume play by itself; the player finds the pause pop-up, and closing it
  // is what lifts the pause.
  EXPECT_TRUE(screen->paused);
  ASSERT_NE(screen->pausePopup, nullptr);
  screen->pausePopup->onClose();
  EXPECT_FALSE(screen->paused);
}

TEST_F(GameScreenTest, SelectionByKeyOnlyForCreaturesOnTheLevel) {
  TestLevel level = prizeLevel(false);
  level.entities.push_back({"Tolbo", 3, 4});
  enter(level);
  // The name is matched without regard to case, since "tolbo" finds the creature whose id is
  // "Tolbo".
  screen->onMoravelSelectedByName("tolbo");
  ASSERT_NE(screen->focusedMoravel(), nullptr);
  EXPECT_EQ(screen->focusedMoravel()->entityId, "Tolbo");
  // The selector is shifted by half its width in whole pixels: a width of 45 would give 22.
  EXPECT_EQ(screen->selector->x, screen->btnTolbo->x + float(int(screen->selector->width()) / 2));
  // Yelba is not on this level, so the request changes nothing and the focus stays on Tolbo.
  screen->onMoravelSelectedByName("YELBA");
  EXPECT_EQ(screen->focusedMoravel()->entityId, "Tolbo");
  screen->btnGurdok->dispatchEventWith(platform::ControlEvent::TRIGGERED);
  EXPECT_EQ(screen->focusedMoravel()->entityId, "Gurdok");
}

TEST_F(GameScreenTest, TeardownDuringLoadingFreesWhatWasBuilt) {
  // The steps of enter() are repeated by hand because enter() would run on until play starts.
  files[std::string("levels/") + LEVEL + "_info.xml"] = levelXml(prizeLevel(false));
  screen = std::make_shared<GameScreen>();
  stage->addChild(screen);
  screen->onScreenTransitionComplete();
  // Two short steps start the loading but do not finish it, so dispose() falls in the middle.
  step(0);
  step(50);
  screen->dispose();
  // Gives any loading step still waiting on a clock the time to run against the disposed screen.
  // None may start play, leave an entity behind or navigate.
  runFor(3);
  EXPECT_TRUE(screen->destroyed);
  EXPECT_FALSE(screen->gameStarted);
  EXPECT_TRUE(moravels::Entity::list().empty());
  EXPECT_TRUE(screensShown.empty());
}

TEST_F(GameScreenTest, MissingLevelFileReturnsToTheLevelMap) {
  // Nothing was put in files, so the reader throws for this level and the screen has to leave by
  // itself.
  screen = std::make_shared<GameScreen>();
  stage->addChild(screen);
  screen->onScreenTransitionComplete();
  runFor(1);
  EXPECT_EQ(screensShown, std::vector<std::string>{"Levels"});
  ASSERT_FALSE(data.errors.empty());
  // The last error logged must name the level, so that the broken file can be found.
  EXPECT_NE(data.errors.back().find(LEVEL), std::string::npos) << data.errors.back();
}

// The heads-up layout follows the viewport.
struct Layout {
  float W, H;
  // Expected sizes, compared in this order with interfacePadding, buttonSpacing,
  // interfaceButtonSize, wideInterfaceButtonSize and smallInterfaceButtonSize.
  int p, s, B, Bw, Bs;
};
class LayoutTest : public GameScreenWorld, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTest, PlacesTheDisplay) {
  const Layout& l = GetParam();
  // Only the viewport changes. The stage keeps its 1280 x 720, so the 800 x 480 row passes only if
  // the layout follows the viewport.
  moravels::Moravels::VIEWPORT = {0, 0, l.W, l.H};
  TestLevel level = prizeLevel(false);
  // A second apple gives a second indicator, which shows the distance between neighbours.
  level.entities.push_back({"Apple", 7, 4});
  enter(level);
  ASSERT_TRUE(screen->gameStarted);
  EXPECT_EQ(screen->interfacePadding, l.p);
  EXPECT_EQ(screen->buttonSpacing, l.s);
  EXPECT_EQ(screen->interfaceButtonSize, l.B);
  EXPECT_EQ(screen->wideInterfaceButtonSize, l.Bw);
  EXPECT_EQ(screen->smallInterfaceButtonSize, l.Bs);
  EXPECT_EQ(screen->btnPause->x, l.W - l.p - l.B);
  EXPECT_EQ(screen->btnPause->y, l.p);
  // The four buttons run from left to right along the bottom. At 1280 x 720 they start at 18 and
  // advance by 161 + 9, giving 18, 188, 358 and 528, all at y = 720 - 18 - 129 = 573.
  float x = float(l.p);
  for (const auto& b : {screen->btnGurdok, screen->btnTolbo, screen->btnBrixo, screen->btnYelba}) {
    EXPECT_EQ(b->x, x);
    EXPECT_EQ(b->y, l.H - l.p - l.B);
    x += float(l.Bw + l.s);
  }
  ASSERT_EQ(screen->pushablesIndicator.size(), 2u);
  // Indicators stand side by side with no gap, and the key follows after one spacing. At 1280 x
  // 720 the second apple is at 18 + 85 = 103 and the key at 18 + 170 + 9 = 197.
  EXPECT_EQ(screen->pushablesIndicator[1]->x, l.p + l.Bs);
  EXPECT_EQ(screen->keyIndicator->x, l.p + 2 * l.Bs + l.s);
  EXPECT_EQ(screen->gallo->x, l.W - l.p - l.B - l.Bw);
  EXPECT_EQ(screen->gallo->parent(), screen->interfaceContainer);
  EXPECT_EQ(screen->timeIndicator->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(Layout{1280, 720, 18, 9, 129, 161, 85},
                                           Layout{800, 480, 12, 6, 86, 107, 56}));

TEST(GalloClock, DialHandAndLimit) {
  std::vector<std::string> crowed;
  moravels::Gallo::playSound = [&](const std::string& name) { crowed.push_back(name); };
  auto slot = std::make_shared<moravels::TimeIndicator>();
  slot->build();
  auto gallo = std::make_shared<moravels::Gallo>(slot);
  gallo->build();
  // Pairs of elapsed share and expected opacity: the day dial is still hidden at 0.85, half
  // visible at 0.9 and full by 0.96.
  const std::pair<double, float> dial[] = {{0.5, 0}, {0.85, 0}, {0.9, 0.5f}, {0.96, 1}};
  for (auto [percent, alpha] : dial) {
    gallo->setPercent(percent);
    EXPECT_NEAR(gallo->dayDial()->alpha, alpha, 1e-5) << percent;
  }
  gallo->setPercent(0.9);
  // The hand makes one full turn over the level, so 0.9 of the time is about 5.65 radians.
  EXPECT_NEAR(gallo->hand()->rotation, 0.9 * 2 * 3.14159265, 1e-4);
  // Both calls lie past the limit, yet the rooster crows once; a later update must not repeat it.
  gallo->setPercent(1.2);
  gallo->setPercent(1.5);
  EXPECT_EQ(crowed, std::vector<std::string>{"Gallo"});
  EXPECT_TRUE(slot->visible);
  gallo->reset();
  EXPECT_EQ(gallo->dayDial()->alpha, 0);
  EXPECT_EQ(gallo->hand()->alpha, 1);
  // The animation clock is shared by all tests, so whatever this one left on it is removed.
  platform::AnimationClock::main()->purge();
}

// The merge rule of the win pictures.
TEST(WinPictures, BoxesMerge) {
  using R = platform::Rectangle;
  struct Case {
    const char* name;
    std::vector<R> enemies, creatures;
    std::vector<R> expected;
  } cases[] = {
      {"alone", {}, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
      {"overlapping creatures", {}, {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
      {"touching edges stay apart", {}, {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
      {"equal boxes stay apart", {}, {{0, 0, 10, 10}, {0, 0, 10, 10}}, {{0, 0, 10, 10}, {0, 0, 10, 10}}},
      {"enemy joins the first and bridges", {{8, 0, 10, 10}}, {{0, 0, 10, 10}, {16, 0, 10, 10}}, {{0, 0, 26, 10}}},
      {"far enemy has no picture", {{100, 100, 5, 5}}, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
  };
  for (const Case& c : cases) {
    // In the bridging case the enemy spans 8 to 18 and overlaps the creature at 0 to 10, which
    // makes 0 to 18. That box now reaches the creature at 16, so all three end as one box from 0
    // to 26. An enemy that overlaps no creature adds no box.
    const auto boxes = GameScreen::pictureBoxes(c.enemies, c.creatures);
    // Must stop the test on a mismatch, since the loop reads expected by the same index.
    ASSERT_EQ(boxes.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].x, c.expected[i].x) << c.name;
      EXPECT_EQ(boxes[i].width, c.expected[i].width) << c.name;
      EXPECT_EQ(boxes[i].height, c.expected[i].height) << c.name;
    }
  }
}

// The pictures get enough pixels for the share card's enlargement, within bounds.
TEST(WinPictures, DetailFollowsTheCardsEnlargement) {
  using R = platform::Rectangle;
  struct Case {
    const char* name;
    std::vector<R> boxes;
    int expected;
  } cases[] = {
      {"none", {}, 1},
      {"one creature, enlarged past four times", {{0, 0, 60, 60}}, 4},
      {"three creatures side by side", {{0, 0, 70, 70}, {0, 0, 70, 70}, {0, 0, 70, 70}}, 2},
      {"a row as wide as the card", {{0, 0, 432, 100}}, 1},
      {"a tall group, held by the card's height", {{0, 0, 50, 200}}, 2},
      {"a huge group never needs a texture past 2048", {{0, 0, 1000, 10}}, 1},
  };
  // The boxes all start at 0, so it is their widths that add up, not their positions. One of 60
  // would go 7.2 times into the card's 432 and is held at 4; three of 70 make 210, which goes
  // about twice, hence 2. The tall group gets 2 although its width of 50 alone would allow more.
  for (const Case& c : cases) EXPECT_EQ(GameScreen::pictureDetail(c.boxes), c.expected) << c.name;
}

// The two-finger pan keeps scrolling the map after a loss, until the result
// pop-up and the next start of play.
TEST_F(GameScreenTest, ThePanOutlivesTheEndOfPlay) {
  TestLevel level = prizeLevel(false);
  // Each row gains 90 copies of its last character, so the map is 100 columns or 2000 units wide
  // against a view of about 747.
  for (auto& row : level.map) row += std::string(90, row.back());  // wider than the view, so it scrolls
  level.map[5][1] = '^';
  level.entities.pop_back();
  enter(level);
  ASSERT_TRUE(screen->gameStarted);
  // Drags two fingers, 100 pixels apart, by twice the given distance and tells whether the map's
  // focus moved sideways. The fingers are lifted at the end, so each call is a gesture of its own.
  auto panMoves = [&](float by) {
    const float before = screen->tileMap->focusPoint().x;
    stage->injectTouches({{1, platform::TouchPhase::BEGAN, 600, 300}, {2, platform::TouchPhase::BEGAN, 700, 300}});
    for (float x : {600.0f, 600.0f + by, 600.0f + 2 * by})
      stage->injectTouches({{1, platform::TouchPhase::MOVED, x, 300}, {2, platform::TouchPhase::MOVED, x + 100, 300}});
    stage->injectTouches(
        {{1, platform::TouchPhase::ENDED, 600 + 2 * by, 300}, {2, platform::TouchPhase::ENDED, 700 + 2 * by, 300}});
    return screen->tileMap->focusPoint().x != before;
  };
  // Both directions are tried because a view resting against one edge of the map can scroll only
  // the other way.
  ASSERT_TRUE(panMoves(-40) || panMoves(40));
  ASSERT_TRUE(runUntil([&] { return screen->finished; }, 10));
  // The wait above stops as soon as play is finished, before the result pop-up; the second pan has
  // to fall in this gap.
  ASSERT_EQ(screen->winPopup, nullptr);
  EXPECT_TRUE(panMoves(-40) || panMoves(40));
}
