/*
 * Registers the game's screens, picks the first one and carries the player over a lost GPU
 * context. The engine's handler calls handleLostContext, which stores a screen id in Config and
 * dispatches the restart event. Config's statics outlive the root, so the next root reads that id
 * in interfaceReady and goes there in place of the normal start.
 */
#include "app/MoravelsSingleplayer.h"

#include "app/Config.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "platform/display/DisplayEngine.h"
#include "platform/runtime/Application.h"
#include "screens/ColorScreen.h"
#include "screens/ConfigScreen.h"
#include "screens/FooScreenRedirect.h"
#include "screens/GameScreen.h"
#include "screens/HelpScreen.h"
#include "screens/LevelsScreen.h"
#include "screens/MainScreen.h"
#include "screens/PacksScreen.h"
#include "screens/ShareScreen.h"

namespace moravels {

std::shared_ptr<MoravelsSingleplayer> MoravelsSingleplayer::create(platform::DisplayEngine* engine) {
  auto root = make<MoravelsSingleplayer>();
  if (engine) {
    // A weak reference keeps the engine's handler from owning the root; a loss reported after the
    // root is gone does nothing.
    std::weak_ptr<MoravelsSingleplayer> weak = root;
    engine->setContextLostHandler([weak] {
      if (auto r = weak.lock()) r->handleLostContext();
    });
  }
  return root;
}

void MoravelsSingleplayer::afterKest() { gotoScreen(MAIN); }

void MoravelsSingleplayer::addScreens() {
  Moravels::addScreens();
  addScreen(MAIN, [] { return std::make_shared<MainScreen>(); });
  addScreen(COLOR, [] { return ColorScreen::create(); });
  addScreen(PACKS, [] { return std::make_shared<PacksScreen>(); });
  addScreen(LEVELS, [] { return std::make_shared<LevelsScreen>(); });
  addScreen(GAME, [] { return std::make_shared<GameScreen>(); });
  addScreen(HELP, [] { return std::make_shared<HelpScreen>(); });
  addScreen(SHARE, [] { return std::make_shared<ShareScreen>(); });
  addScreen(CONFIG, [] { return std::make_shared<ConfigScreen>(); });
  addScreen(REDIRECT, [] { return std::make_shared<FooScreenRedirect>(); });
}

void MoravelsSingleplayer::interfaceReady() {
  Moravels::interfaceReady();
  // Recovery takes precedence over the splash, so a rebuild does not replay the start.
  if (Config::recoveringFromLostContext)
    gotoScreen(Config::screenIdToRecover);
  else if (Config::SHOW_KESTROVA)
    gotoScreen(KESTROVA);
  else
    afterKest();
}

void MoravelsSingleplayer::handleLostContext() {
  if (auto map = IrregularTilemap::instance()) map->modifiersPrepared = false;
  // While a recovery is still marked as running, a further loss keeps the screen recorded first,
  // since the active one may be only a start-up screen.
  if (!Config::recoveringFromLostContext) {
    if (activeScreenID() == GAME) {
      if (auto game = activeScreen()) game->dispose();
      // A game in progress is not restored: the player returns to the level list.
      Config::screenIdToRecover = LEVELS;
    } else {
      // Before any screen was shown the run starts over at the splash.
      Config::screenIdToRecover = activeScreenID().empty() ? KESTROVA : activeScreenID();
    }
  }
  Config::recoveringFromLostContext = true;
  platform::Application::instance().dispatchEventWith(RESTART_ENGINE);
}

}  // namespace moravels
