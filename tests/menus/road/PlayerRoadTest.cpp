// The road as a player walks it: the real start-up in an offscreen window,
// mouse clicks and key presses sent as SDL events into the main loop, and
// the application clock moved by hand, one 1/60 s frame at a time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../support/SharedRenderer.h"
#include "../MenusFixture.h"
#include "../SolutionKeys.h"
#include "data/ShareManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/moravels/Moravel.h"
#include "packsInfo/PacksInfo.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/OpenURL.h"
#include "popup/PausePopUp.h"
#include "popup/WinPopUp.h"
#include "screens/GameScreen.h"
#include "screens/GameSession.h"
#include "screens/KestrovaScreen.h"
#include "screens/PacksScreen.h"
#include "screens/cinematics/CinematicScreen.h"
#include "themes/tiles/LevelItemRenderer.h"
#include "themes/tiles/PackItemRenderer.h"

using namespace moravels;

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

class PlayerRoad : public menus_testing::MenusWorld {
 protected:
  void SetUp() override {
    MenusWorld::SetUp();
    std::string why;
    sdl = testing_support::sharedRenderer(why, WIDTH, HEIGHT);
    if (!sdl) GTEST_SKIP() << why;
    platform::Renderer::setCurrent(sdl);
    app().setStageSize(WIDTH, HEIGHT);
    // What the window said while it was made is no part of the road.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    game = std::make_unique<MoravelsMain>(sdl, app());
    game->installHooks();
    game->onAdded();
  }
  void TearDown() override {
    if (game) game->shutdown();
    game.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    MenusWorld::TearDown();
  }

  static platform::Application& app() { return platform::Application::instance(); }

  // One turn of the main loop in its own order: events, due timers, animation, drawing.
  void turn() {
    app().pollEvents();
    carryMs_ += 1000.0 / 60;
    const auto whole = std::int64_t(carryMs_);
    carryMs_ -= double(whole);
    clock->advance(whole);
    app().runFrame(1.0 / 60);
  }
  void play(double seconds) {
    for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) turn();
  }
  template <typename Cond>
  bool playUntil(Cond cond, double limitSeconds = 30) {
    for (int i = 0, n = int(limitSeconds * 60); i < n; ++i) {
      if (cond()) return true;
      turn();
    }
    return cond();
  }
  // The screen is `id` and no transition runs.
  bool reach(const std::string& id, double limitSeconds = 10) {
    return playUntil([&] { return screenId() == id && !root()->isTransitionActive(); }, limitSeconds);
  }

  void push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void mouse(Uint32 type, platform::Point at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(sdl->window());
      e.motion.x = int(at.x), e.motion.y = int(at.y);
      e.motion.state = buttonHeld_ ? SDL_BUTTON_LMASK : 0;
    } else {
      buttonHeld_ = type == SDL_MOUSEBUTTONDOWN;
      e.button.windowID = SDL_GetWindowID(sdl->window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = buttonHeld_ ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = int(at.x), e.button.y = int(at.y);
    }
    push(e);
  }
  // The pointer moves over the point, presses and lets go.
  void click(platform::Point at) {
    mouse(SDL_MOUSEMOTION, at);
    turn();
    mouse(SDL_MOUSEBUTTONDOWN, at);
    turn();
    mouse(SDL_MOUSEBUTTONUP, at);
    turn();
  }
  void click(const platform::DisplayObject& object) { click(centreOf(object)); }
  // A held left button dragged by dx in `steps` frames, then held still before it lets go.
  void dragBy(platform::Point from, float dx, int steps) {
    mouse(SDL_MOUSEMOTION, from);
    mouse(SDL_MOUSEBUTTONDOWN, from);
    turn();
    for (int i = 1; i <= steps; ++i) {
      mouse(SDL_MOUSEMOTION, {from.x + dx * float(i) / float(steps), from.y});
      turn();
    }
    play(0.2);
    mouse(SDL_MOUSEBUTTONUP, {from.x + dx, from.y});
    turn();
  }
  void key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(sdl->window());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    push(e);
  }
  void press(SDL_Keycode sym) {
    key(sym, true);
    key(sym, false);
    turn();
  }

  static SDL_Keycode keyFor(const std::string& name) {
    if (name == "left") return SDLK_LEFT;
    if (name == "right") return SDLK_RIGHT;
    if (name == "up") return SDLK_UP;
    if (name == "down") return SDLK_DOWN;
    if (name == "gurdok") return SDLK_q;
    if (name == "tolbo") return SDLK_w;
    if (name == "brixo") return SDLK_e;
    if (name == "yelba") return SDLK_r;
    return SDLK_UNKNOWN;
  }
  // Sends each command as its tick comes round, before that frame's timers run, as the simulator does.
  bool playSolution(GameScreen& screen, const std::vector<SimCommand>& script, double limitSeconds) {
    const auto session = screen.session();
    std::size_t next = 0;
    return playUntil(
        [&] {
          menus_testing::sendDueKeys(script, next, session->ticks(),
                                     [&](const std::string& name, bool down) { key(keyFor(name), down); });
          return screen.finished;
        },
        limitSeconds);
  }

  // Through the splash, the main menu and the carousel to the first pack's map or cutscene.
  void walkToFirstPack() {
    ASSERT_TRUE(reach("Kestrova", 30));
    play(KestrovaScreen::DELAY_MS / 1000.0 - 0.1);
    ASSERT_EQ(screenId(), "Kestrova");
    ASSERT_TRUE(reach("Main", 1));
    play(3.6);  // the whole entry animation
    auto main = screen<MainScreen>();
    ASSERT_TRUE(main && main->playButton);
    click(*main->playButton);
    ASSERT_TRUE(reach("Packs"));
    play(0.6);
    auto packs = screen<PacksScreen>();
    ASSERT_EQ(packs->currentPage(), 0);
    click(*packs->tiles[0]->button);
    ASSERT_TRUE(reach("Levels"));
  }
  // Drags the map to the left from an open tile (a drag is no tap) and waits for it to come to rest.
  float scrollMapLeft(LevelsScreen& map) {
    dragBy(centreOf(*map.tiles[1]->button), -80, 8);
    play(1.5);
    EXPECT_EQ(screenId(), "Levels");
    return map.map->horizontalScrollPosition();
  }
  std::shared_ptr<GameScreen> startLevel(LevelsScreen& map, std::size_t entry) {
    click(*map.tiles[entry]->button);
    EXPECT_TRUE(reach("Game"));
    auto level = screen<GameScreen>();
    EXPECT_TRUE(level);
    if (level) {
      EXPECT_TRUE(playUntil([&] { return level->gameStarted || level->destroyed; }, 60));
    }
    return level && level->gameStarted ? level : nullptr;
  }

  // Clicks the result pop-up's Share and returns the caption of the card handed to the system.
  std::string shareCard(GameScreen& level) {
    platform::setDocumentsFolder(data.path / "documents");
    std::string caption = "(not shared)";
    platform::setOpenURLHandler([&](const std::string&) {
      caption = ShareManager::instance()->captionLine()->text();
      return true;
    });
    if (level.winPopup && level.winPopup->btnShare) click(*level.winPopup->btnShare);
    platform::setOpenURLHandler({});
    play(0.5);
    return caption;
  }

  std::shared_ptr<platform::SdlRenderer> sdl;
  double carryMs_ = 0;
  bool buttonHeld_ = false;
};

TEST_F(PlayerRoad, ClicksFromTheSplashToTwoWonLevelsSharedAndBackToTheMapWhereItWasLeft) {
  walkToFirstPack();
  // The first visit hands over to the opening cutscene, whose Levels button leads back to the map.
  ASSERT_TRUE(reach("Cinematic"));
  const auto& pack0 = PacksInfo::packs().front();
  EXPECT_EQ(Moravels::currentLevelInfo, pack0->levelsInfo.front());
  auto cutscene = screen<CinematicScreen>();
  ASSERT_TRUE(cutscene);
  ASSERT_TRUE(playUntil([&] { return cutscene->started(); }));
  click(*cutscene->btnLevels);
  ASSERT_TRUE(reach("Levels"));

  auto map = screen<LevelsScreen>();
  ASSERT_TRUE(map->map);
  const float scroll = scrollMapLeft(*map);
  EXPECT_GT(scroll, 20);
  ASSERT_TRUE(map->tiles[1]->button->isEnabled());
  ASSERT_FALSE(map->tiles[2]->button->isEnabled());
  click(*map->tiles[2]->button);  // still locked
  play(0.3);
  EXPECT_EQ(screenId(), "Levels");

  const auto& first = pack0->levelsInfo[1];
  auto level = startLevel(*map, 1);
  ASSERT_TRUE(level) << first->levelId << " did not load";
  EXPECT_EQ(Moravels::currentLevelInfo, first);
  ASSERT_TRUE(playSolution(*level, menus_testing::solutionOf(first->levelId), first->time + 10.0));
  EXPECT_TRUE(level->gameWon);
  EXPECT_TRUE(level->keyTaken);

  ASSERT_TRUE(playUntil([&] { return level->winPopup != nullptr; }, 10));
  play(3);  // the marks land and the buttons have grown
  EXPECT_EQ(shareCard(*level), "Level 1 - \"La Fiesta\": Completed!");

  // Continue: the next level, won and shared too.
  const auto& second = pack0->levelsInfo[2];
  ASSERT_TRUE(level->winPopup->btnNext);
  click(*level->winPopup->btnNext);
  ASSERT_TRUE(reach("Game", 15));
  level = screen<GameScreen>();
  ASSERT_TRUE(playUntil([&] { return level->gameStarted || level->destroyed; }, 60));
  ASSERT_TRUE(level->gameStarted) << second->levelId << " did not load";
  EXPECT_EQ(Moravels::currentLevelInfo, second);
  ASSERT_TRUE(playSolution(*level, menus_testing::solutionOf(second->levelId), second->time + 10.0));
  EXPECT_TRUE(level->gameWon);
  ASSERT_TRUE(playUntil([&] { return level->winPopup != nullptr; }, 10));
  play(3);
  EXPECT_EQ(shareCard(*level), "Level 2 - \"La Fiesta\": Completed!");

  ASSERT_TRUE(level->winPopup->btnLevels);
  click(*level->winPopup->btnLevels);
  ASSERT_TRUE(reach("Levels"));
  map = screen<LevelsScreen>();
  ASSERT_TRUE(map->map);
  EXPECT_FLOAT_EQ(map->map->horizontalScrollPosition(), float(int(scroll)));
  EXPECT_TRUE(MoravelsData::instance().isLvlComplete(first->levelId));
  EXPECT_TRUE(MoravelsData::instance().isLvlKeyTaken(first->levelId));
  EXPECT_TRUE(map->tiles[2]->button->isEnabled());
}

TEST_F(PlayerRoad, BackKeyWalksTheMenusAndLeavesALevelAndThePausePopUpLeavesOneToo) {
  const auto& pack0 = PacksInfo::packs().front();
  MoravelsData::instance().setFirstTimeInPack(pack0->packId, false);
  ASSERT_TRUE(reach("Kestrova", 30));
  press(SDLK_ESCAPE);  // the splash takes no key
  ASSERT_TRUE(reach("Main", 6));
  play(3.6);
  press(SDLK_ESCAPE);  // leaves only on an ARM device
  play(0.5);
  EXPECT_EQ(screenId(), "Main");
  EXPECT_FALSE(app().exitRequested());

  click(*screen<MainScreen>()->configButton);
  ASSERT_TRUE(reach("Config"));
  press(SDLK_ESCAPE);
  ASSERT_TRUE(reach("Main"));
  play(1.2);
  click(*screen<MainScreen>()->playButton);
  ASSERT_TRUE(reach("Packs"));
  press(SDLK_ESCAPE);
  ASSERT_TRUE(reach("Main"));
  play(1.2);
  click(*screen<MainScreen>()->playButton);
  ASSERT_TRUE(reach("Packs"));
  play(0.6);
  click(*screen<PacksScreen>()->tiles[0]->button);
  ASSERT_TRUE(reach("Levels"));

  auto map = screen<LevelsScreen>();
  ASSERT_TRUE(map->map);
  const float scroll = scrollMapLeft(*map);
  auto level = startLevel(*map, 1);
  ASSERT_TRUE(level);
  // A creature key and an arrow held for a moment move the creature under the player's hand.
  Moravel* gurdok = nullptr;
  for (Moravel* m : Moravel::list())
    if (m->entityId == "Gurdok") gurdok = m;
  ASSERT_TRUE(gurdok);
  const int column = gurdok->column();
  press(SDLK_q);
  key(SDLK_RIGHT, true);
  play(1);
  key(SDLK_RIGHT, false);
  play(0.5);
  EXPECT_GT(gurdok->column(), column);

  press(SDLK_ESCAPE);  // the back key leaves the level for the map
  ASSERT_TRUE(reach("Levels"));
  map = screen<LevelsScreen>();
  EXPECT_FLOAT_EQ(map->map->horizontalScrollPosition(), float(int(scroll)));

  level = startLevel(*map, 1);
  ASSERT_TRUE(level);
  click(*level->btnPause);
  ASSERT_TRUE(playUntil([&] { return level->pausePopup && level->paused; }, 2));
  play(0.5);
  click(*level->pausePopup->btnLevels);
  ASSERT_TRUE(reach("Levels"));
  map = screen<LevelsScreen>();
  EXPECT_FLOAT_EQ(map->map->horizontalScrollPosition(), float(int(scroll)));

  press(SDLK_ESCAPE);
  ASSERT_TRUE(reach("Packs"));
  press(SDLK_ESCAPE);
  ASSERT_TRUE(reach("Main"));
}

}  // namespace
