// The game screen's loading: the level art library, the entities' atlas, the tile map, and
// the configuration of the loaded level for play.
#include "screens/GameScreen.h"

#include "app/AssetsImporter.h"
#include "app/Moravels.h"
#include "assets/AssetsManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/NightSky.h"
#include "entities/EntityClasses.h"
#include "entities/moravels/Moravel.h"
#include "entity/Entity.h"
#include "packsInfo/LevelInfo.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/movie/ArtLibrary.h"
#include "platform/runtime/ApplicationFolder.h"
#include "popup/help/assets/Hand.h"
#include "screens/GameScreenShared.h"
#include "screens/GameSession.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

using namespace gamescreen;

namespace {
// The level view is this many level units high on every viewport, and its width follows the
// viewport's proportions.
constexpr double LEVEL_VIEW_HEIGHT = 420;
// Child order is drawing order, back to front: layer 0 lies behind the sky, and the goal layer 6
// lies behind the play layer 5.
constexpr int LIBRARY_INDEX_LAYERS[] = {0, -1, 1, 6, 2, 5, 3, 4};  // -1: the night sky
}  // namespace

// ---- entering ---------------------------------------------------------------

void GameScreen::initialize() {
  if (destroyed) return;
  progressBar->setProgress(0);
  addProgressBarToStage();
}

void GameScreen::addProgressBarToStage() {
  // The bar hangs on the stage, not on this screen, so it does not leave with the screen:
  // startGame and stopAndDestroyAll remove it explicitly.
  if (auto s = stage()) s->addChild(progressBar);
}

void GameScreen::onScreenTransitionComplete() {
  if (destroyed) return;
  if (levelsAssets) {
    prepare();
    return;
  }
  loadLevelsAssets();
}

void GameScreen::loadLevelsAssets() {
  // The library's index is read off the current event, as a load completes.
  std::weak_ptr<GameScreen> weak = self();
  libraryLoad_ = platform::appClock().setTimeout(
      [weak] {
        auto screen = weak.lock();
        if (!screen || screen->destroyed) return;
        screen->libraryLoad_ = 0;
        try {
          auto library = std::make_shared<platform::ArtLibrary>(platform::applicationFolder());
          // The library is published only after this call succeeds. A failed read leaves
          // levelsAssets null, and the next game screen tries again.
          library->levelIds();
          levelsAssets = std::move(library);
        } catch (const std::exception& e) {
          screen->failLoad(std::string("levels/LevelsAssets: the level art library cannot be read (") + e.what() + ")");
          return;
        }
        screen->prepare();
      },
      0);
}

std::shared_ptr<const platform::ArtClip> GameScreen::levelClip(std::string& error) {
  const std::string id = levelId();
  // The comma operator fills in the message and then yields the null result. Missing library,
  // missing art and exceptions all reach the caller as null plus a reason, so callers need no try
  // block.
  if (!levelsAssets) return error = "levels/LevelsAssets: the level art library is not loaded", nullptr;
  try {
    if (!levelsAssets->hasLevel(id)) {
      error = levelsAssets->artFilePath(id) + ": the level has no art in the library";
      return nullptr;
    }
    // Its pictures are decoded group by group as the level loads, so no load step decodes them all.
    return levelsAssets->clip(id, platform::ArtLibrary::Pictures::OnUse);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

void GameScreen::prepare() {
  if (destroyed) return;
  if (!Moravels::currentLevelInfo) return failLoad("no level is chosen to play");
  auto& assets = AssetsManager::instance();
  if (!assets.entitiesReady) {
    // A wait is already under way, so a second call must not subscribe twice.
    if (entitiesListeners_[0]) return;
    std::weak_ptr<GameScreen> weak = self();
    entitiesListeners_[0] =
        assets.dispatcher.addEventListener(AssetsManager::ENTITIES_PROGRESS, [weak](platform::Event& e) {
          auto screen = weak.lock();
          if (!screen || screen->destroyed) return;
          // The entities take the first tenth of the bar: 50 percent of them shows as 5.
          if (auto* v = std::any_cast<double>(&e.data)) screen->progressBar->setProgress(float(*v * 0.1));
        });
    entitiesListeners_[1] =
        assets.dispatcher.addEventListener(AssetsManager::ENTITIES_COMPLETE, [weak](platform::Event&) {
          auto screen = weak.lock();
          if (!screen) return;
          auto& d = AssetsManager::instance().dispatcher;
          // Both ids are zeroed before prepare runs again, so that call is not taken for one that
          // is still waiting.
          for (auto& id : screen->entitiesListeners_) d.removeEventListener(id), id = 0;
          screen->prepare();
        });
    return;
  }
  progressBar->setProgress(10);
  // A viewport of 1280 by 840 gives a scale of 2 and a level view of 640 by 420.
  GameInterface::gameScale = Moravels::VIEWPORT.height / LEVEL_VIEW_HEIGHT;
  gameViewPort = {0, 0, float(Moravels::VIEWPORT.width / GameInterface::gameScale),
                  float(Moravels::VIEWPORT.height / GameInterface::gameScale)};
  Hand::createInstance();
  tileMap = IrregularTilemap::createInstance(gameViewPort);
  std::string error;
  auto clip = levelClip(error);
  if (!clip) return failLoad(error);
  // Session, listeners, then loading: the map creates entities through the factory newSession
  // installs, and its completion or error is heard only by listeners attached beforehand.
  newSession();
  listenToTileMap(false);
  tileMap->prepare(*Moravels::currentLevelInfo, clip);
}

void GameScreen::newSession() {
  // This one class stands for the whole set: if it is registered, registration is taken as done.
  if (!AssetsImporter::isRegistered("kestrova.moravels.entities.moravels.Gurdok")) registerEntityClasses();
  session_ = std::make_shared<GameSession>(self(), 20);
  // The screen owns the session, so the session's callbacks hold the screen weakly; strong
  // pointers would keep both alive.
  std::weak_ptr<GameScreen> weak = self();
  session_->onWin = [weak] {
    if (auto s = weak.lock()) s->onWin();
  };
  session_->onLoss = [weak] {
    if (auto s = weak.lock()) s->doLost();
  };
  session_->onWinAnimationEnd = [weak] {
    if (auto s = weak.lock()) s->onWinAnimationEnd();
  };
  // The factory is static and can outlast this session, hence the weak pointer. An entity made
  // after the session has gone is simply released.
  std::weak_ptr<GameSession> weakSession = session_;
  IrregularTilemap::setEntityFactory(
      {[](const std::string& className) { return AssetsImporter::isRegistered(className); },
       [weakSession](const LevelEntity& placed, unsigned grid) {
         using Maker = std::shared_ptr<Entity>();
         auto entity = AssetsImporter::getClass<Maker>(placed.className)();
         if (!entity) throw std::runtime_error("the class " + placed.className + " made nothing");
         // Parameters and position are set before the session adopts the entity, so it never
         // receives a half-configured one.
         entity->setParameters(placed.params);
         entity->forcePosition(placed.column, placed.row, int(grid));
         if (auto session = weakSession.lock()) session->adopt(std::move(entity));
       }});
}

void GameScreen::listenToTileMap(bool reset) {
  // Makes the call repeatable: the old listeners go before their ids are overwritten.
  stopListeningToTileMap();
  std::weak_ptr<GameScreen> weak = self();
  // Wraps each handler so that it runs only while the screen exists and is not destroyed. The
  // handler receives the screen as an argument and captures no owner.
  auto guard = [weak](auto fn) {
    return [weak, fn](platform::Event& e) {
      auto screen = weak.lock();
      if (screen && !screen->destroyed) fn(*screen, e);
    };
  };
  tileMapListeners_[0] =
      tileMap->addEventListener(IrregularTilemap::PROGRESS, guard([](GameScreen& s, platform::Event& e) {
                                  // Continues the bar from 10: map progress of 50 shows as 55, and
                                  // 100 fills it.
                                  if (auto* v = std::any_cast<double>(&e.data))
                                    s.progressBar->setProgress(float(10 + 0.9 * *v));
                                }));
  tileMapListeners_[1] = tileMap->addEventListener(
      reset ? IrregularTilemap::COMPLETE_RESET : IrregularTilemap::COMPLETE,
      guard([reset](GameScreen& s, platform::Event&) { reset ? s.onTileMapCompleteReset() : s.onTileMapComplete(); }));
  tileMapListeners_[2] =
      tileMap->addEventListener(IrregularTilemap::LOAD_ERROR, guard([](GameScreen& s, platform::Event& e) {
                                  auto* message = std::any_cast<std::string>(&e.data);
                                  s.failLoad(message ? *message : "the level cannot be loaded");
                                }));
}

void GameScreen::stopListeningToTileMap() {
  for (auto& id : tileMapListeners_) {
    if (id && tileMap) tileMap->removeEventListener(id);
    id = 0;
  }
}

void GameScreen::failLoad(const std::string& message) {
  platform::log::error(message + "; back to the level map");
  // The message is logged even for a destroyed screen, but navigation is left out. Otherwise
  // finish tears the screen down, so callers return straight after this.
  if (destroyed) return;
  finish(Moravels::LEVELS);
}

void GameScreen::onTileMapComplete() {
  stopListeningToTileMap();
  // Has to wait for the loaded map, because the prize slots are counted from its pushables, and
  // has to precede configureForGame, which adds the container to the screen. Restarts reuse the
  // same interface.
  if (!interfaceBuilt_) buildInterface();
  configureForGame();
  tileMap->draw();
  dispatchEventWith(PREPARE_COMPLETE);
  startGame(false);
}

void GameScreen::onTileMapCompleteReset() {
  stopListeningToTileMap();
  configureForGame();
  dispatchEventWith(PREPARE_COMPLETE);
  startGame(false);
  // Cleared last, so a restart requested while the level is being set up again is ignored.
  restarting = false;
}

// ---- configuration ------------------------------------------------------------

void GameScreen::configureForGame() {
  stopListeningToTileMap();
  // These results belong to one play; a restart must not inherit them.
  keyTaken = completed = completedOnTime = isBestTime = false;
  firstTimeOnTime = firstTimeCompleted = firstTimeKeyTaken = false;

  // Night sky: an inset copy of "bgNoche", so its blurred edge does not show when stretched.
  auto atlas = TextureManager::getAtlas(IrregularTilemap::ATLAS_NAME);
  std::shared_ptr<platform::Texture> sky;
  if (atlas) {
    if (platform::Rectangle* region = atlas->getRegion("bgNoche")) {
      platform::Rectangle inset = *region;
      // Four pixels go from each side: a region of 256 by 256 becomes 248 by 248.
      inset.x += 4, inset.y += 4, inset.width -= 8, inset.height -= 8;
      if (auto page = atlas->getOwnerFrom("bgNoche")) page->addRegion("bgNoche2", inset);
      sky = atlas->getTexture("bgNoche2");
    }
  }
  // The sky object is made once. Later plays give it the texture again and reset its size before
  // it is stretched.
  if (!imgBg) {
    // Drawn as the plain colour of its texture, and only where the terrain leaves it showing.
    auto night = std::make_shared<NightSky>(sky, IrregularTilemap::NIGHT_COLOUR);
    night->setMask(tileMap->coverMask());
    imgBg = night;
  } else {
    imgBg->setTexture(sky), imgBg->readjustSize();
  }
  // Undoes the fade to day of the previous play.
  imgBg->alpha = 1;
  imgBg->x = imgBg->y = 0;
  // An image without a size cannot be stretched, so it is left as it is.
  if (imgBg->width() > 0 && imgBg->height() > 0) {
    imgBg->setWidth(gameViewPort.width);
    imgBg->setHeight(gameViewPort.height);
  }

  if (!layersContainer)
    layersContainer = std::make_shared<platform::Sprite>();
  else
    layersContainer->removeChildren();
  layersContainer->x = layersContainer->y = 0;
  layersContainer->scaleX = layersContainer->scaleY = float(GameInterface::gameScale);
  const auto& layers = tileMap->tileLayers();
  for (int index : LIBRARY_INDEX_LAYERS) {
    if (index < 0) {
      layersContainer->addChild(imgBg);
      continue;
    }
    // The indexes reach 6, so tileLayers must hold at least seven entries; null ones are skipped.
    const auto& layer = layers[std::size_t(index)];
    if (!layer) continue;
    layer->scaleX = layer->scaleY = 1;
    layer->x = layer->y = 0;
    layersContainer->addChild(layer);
  }
  addChild(layersContainer);
  // Added after the layers so that it lies above them, at restarts too.
  addChild(interfaceContainer);
  interfaceContainer->visible = true;
  interfaceContainer->touchable = true;

  auto playLayer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(layers[5]);
  auto goalLayer = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(layers[6]);
  bool marked = false;
  for (Moravel* m : Moravel::list()) {
    auto it = m->parameters().find("focused");
    if (it != m->parameters().end() && it->is_boolean() && it->get<bool>()) marked = true;
  }
  // A missing mark is reported but does not stop the level.
  if (!marked && !Moravel::list().empty()) platform::log::error(NO_FOCUS_MESSAGE);
  // Counts every creature, with or without a button, because the handlers use it as a position in
  // Moravel::list(). It must be stored as an int, the type they cast to.
  int index = 0;
  for (Moravel* m : Moravel::list()) {
    if (auto button = creatureButton(m->entityId)) {
      button->setEnabled(true);
      button->storedValue = index;
    }
    ++index;
  }
  session_->startPlay(playLayer, goalLayer, stage(), keySource);
  if (Moravel* focused = focusedMoravel()) tileMap->focusTo(focused->x, focused->y);
  std::weak_ptr<GameScreen> weak = self();
  // A weak capture, since the screen itself holds this handler.
  backButtonHandler = [weak] {
    if (auto screen = weak.lock()) screen->onBack();
  };
}

}  // namespace moravels
