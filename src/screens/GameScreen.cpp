#include "screens/GameScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "app/AssetsImporter.h"
#include "app/Config.h"
#include "app/Input.h"
#include "app/Moravels.h"
#include "assets/AssetsManager.h"
#include "data/AdManager.h"
#include "data/MoravelsData.h"
#include "data/MoravelsRateManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "entities/enemies/Enemy.h"
#include "entities/map_objects/Goal.h"
#include "entities/map_objects/Switch.h"
#include "entities/map_objects/Trap.h"
#include "entities/moravels/Moravel.h"
#include "entities/pushables/Pushable.h"
#include "entity/Entity.h"
#include "entity/EntityClasses.h"
#include "inputHub/InputHub.h"
#include "packsInfo/LevelInfo.h"
#include "platform/core/Log.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/movie/ArtLibrary.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ApplicationFolder.h"
#include "popup/PausePopUp.h"
#include "popup/WinPopUp.h"
#include "popup/help/assets/Hand.h"
#include "screens/GameSession.h"
#include "screens/components/KeyIndicator.h"
#include "screens/components/PushableIndicator.h"
#include "screens/components/TimeIndicator.h"
#include "screens/gallo/Gallo.h"
#include "utils/FPSWatcher.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/Random.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {
constexpr double LEVEL_VIEW_HEIGHT = 420;
constexpr float FRAME_BORDER = 4;
// The share card shows the win pictures up to this size; they are drawn with
// enough pixels for it (at most 4 times the screen's, and 2048 a side) so
// they stay sharp there.
constexpr float CARD_PICTURE_WIDTH = 432, CARD_PICTURE_HEIGHT = 280;
constexpr int MAX_PICTURE_DETAIL = 4, MAX_PICTURE_SIDE = 2048;
constexpr int LIBRARY_INDEX_LAYERS[] = {0, -1, 1, 6, 2, 5, 3, 4};  // -1: the night sky

platform::AnimationClock& animation() { return *platform::AnimationClock::main(); }

std::string levelId() { return Moravels::currentLevelInfo ? Moravels::currentLevelInfo->levelId : ""; }
double levelTimeLimit() {
  return Moravels::currentLevelInfo && Moravels::currentLevelInfo->time > 0 ? Moravels::currentLevelInfo->time : 60;
}

bool intersects(const platform::Rectangle& a, const platform::Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool sameBox(const platform::Rectangle& a, const platform::Rectangle& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
platform::Rectangle unite(const platform::Rectangle& a, const platform::Rectangle& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}
}  // namespace

std::shared_ptr<platform::ArtLibrary> GameScreen::levelsAssets;
platform::EventDispatcher* GameScreen::keySource = nullptr;

std::function<void(const std::string&, std::any)> GameScreen::navigate = [](const std::string& id, std::any params) {
  if (auto root = Moravels::instance()) root->gotoScreen(id, std::move(params));
};

std::function<void(const std::string&)> GameScreen::sendDesignEvent = [](const std::string& id) {
  platform::AnalyticsClient::instance().addDesignEvent(id, 1);
};

GameScreen::GameScreen() {
  Entity::entityCounter = 0;
  progressBar = PopUpBase::make<WorkingProgressBar>();
}

GameScreen::~GameScreen() { stopAndDestroyAll(); }

std::shared_ptr<GameScreen> GameScreen::self() { return std::static_pointer_cast<GameScreen>(shared_from_this()); }

// ---- entering ---------------------------------------------------------------

void GameScreen::initialize() {
  if (destroyed) return;
  progressBar->setProgress(0);
  addProgressBarToStage();
}

void GameScreen::addProgressBarToStage() {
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
    if (entitiesListeners_[0]) return;
    std::weak_ptr<GameScreen> weak = self();
    entitiesListeners_[0] = assets.dispatcher.addEventListener(AssetsManager::ENTITIES_PROGRESS, [weak](platform::Event& e) {
      auto screen = weak.lock();
      if (!screen || screen->destroyed) return;
      if (auto* v = std::any_cast<double>(&e.data)) screen->progressBar->setProgress(float(*v * 0.1));
    });
    entitiesListeners_[1] = assets.dispatcher.addEventListener(AssetsManager::ENTITIES_COMPLETE, [weak](platform::Event&) {
      auto screen = weak.lock();
      if (!screen) return;
      auto& d = AssetsManager::instance().dispatcher;
      for (auto& id : screen->entitiesListeners_) d.removeEventListener(id), id = 0;
      screen->prepare();
    });
    return;
  }
  progressBar->setProgress(10);
  GameInterface::gameScale = Moravels::VIEWPORT.height / LEVEL_VIEW_HEIGHT;
  gameViewPort = {0, 0, float(Moravels::VIEWPORT.width / GameInterface::gameScale),
                  float(Moravels::VIEWPORT.height / GameInterface::gameScale)};
  Hand::createInstance();
  tileMap = IrregularTilemap::createInstance(gameViewPort);
  std::string error;
  auto clip = levelClip(error);
  if (!clip) return failLoad(error);
  newSession();
  listenToTileMap(false);
  tileMap->prepare(*Moravels::currentLevelInfo, clip);
}

void GameScreen::newSession() {
  if (!AssetsImporter::isRegistered("kestrova.moravels.entities.moravels.Gurdok")) registerEntityClasses();
  session_ = std::make_shared<GameSession>(self(), 20);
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
  std::weak_ptr<GameSession> weakSession = session_;
  IrregularTilemap::setEntityFactory(
      {[](const std::string& name) { return AssetsImporter::isRegistered(name); },
       [weakSession](const LevelEntity& placed, unsigned grid) {
         using Maker = std::shared_ptr<Entity>();
         auto entity = AssetsImporter::getClass<Maker>(placed.className)();
         if (!entity) throw std::runtime_error("the class " + placed.className + " made nothing");
         entity->setParameters(placed.params);
         entity->forcePosition(placed.column, placed.row, int(grid));
         if (auto session = weakSession.lock()) session->adopt(std::move(entity));
       }});
}

void GameScreen::listenToTileMap(bool reset) {
  stopListeningToTileMap();
  std::weak_ptr<GameScreen> weak = self();
  auto guard = [weak](auto fn) {
    return [weak, fn](platform::Event& e) {
      auto screen = weak.lock();
      if (screen && !screen->destroyed) fn(*screen, e);
    };
  };
  tileMapListeners_[0] = tileMap->addEventListener(IrregularTilemap::PROGRESS, guard([](GameScreen& s, platform::Event& e) {
    if (auto* v = std::any_cast<double>(&e.data)) s.progressBar->setProgress(float(10 + 0.9 * *v));
  }));
  tileMapListeners_[1] = tileMap->addEventListener(
      reset ? IrregularTilemap::COMPLETE_RESET : IrregularTilemap::COMPLETE,
      guard([reset](GameScreen& s, platform::Event&) { reset ? s.onTileMapCompleteReset() : s.onTileMapComplete(); }));
  tileMapListeners_[2] = tileMap->addEventListener(IrregularTilemap::LOAD_ERROR, guard([](GameScreen& s, platform::Event& e) {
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
  if (destroyed) return;
  finish(Moravels::LEVELS);
}

void GameScreen::onTileMapComplete() {
  stopListeningToTileMap();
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
  restarting = false;
}

// ---- heads-up display -------------------------------------------------------

std::shared_ptr<platform::Button> GameScreen::creatureButton(const std::string& entityId) const {
  if (entityId == "Gurdok") return btnGurdok;
  if (entityId == "Tolbo") return btnTolbo;
  if (entityId == "Brixo") return btnBrixo;
  if (entityId == "Yelba") return btnYelba;
  return nullptr;
}

void GameScreen::buildInterface() {
  interfaceBuilt_ = true;
  const float W = Moravels::VIEWPORT.width, H = Moravels::VIEWPORT.height;
  interfacePadding = int(0.025 * H);
  buttonSpacing = interfacePadding / 2;
  interfaceButtonSize = int(0.18 * H);
  wideInterfaceButtonSize = int(1.25 * interfaceButtonSize);
  smallInterfaceButtonSize = int(0.66 * interfaceButtonSize);
  const int p = interfacePadding, s = buttonSpacing, B = interfaceButtonSize, Bw = wideInterfaceButtonSize,
            Bs = smallInterfaceButtonSize;
  interfaceContainer = std::make_shared<platform::Sprite>();
  std::weak_ptr<GameScreen> weak = self();

  // Handlers are given once: the container is only reordered at later configurations, never removed.
  btnPause = std::make_shared<platform::Button>();
  btnPause->name = "Pause";
  btnPause->setSize(float(B), float(B));
  btnPause->x = W - p - B;
  btnPause->y = float(p);
  btnPause->addEventListener(platform::ControlEvent::TRIGGERED, [weak](platform::Event&) {
    if (auto screen = weak.lock()) screen->pause(true);
  });
  interfaceContainer->addChild(btnPause);

  float x = float(p);
  for (auto [slot, token] : {std::pair{&btnGurdok, "gurdok"}, {&btnTolbo, "tolbo"}, {&btnBrixo, "brixo"},
                             {&btnYelba, "yelba"}}) {
    auto button = std::make_shared<platform::Button>();
    button->name = token;
    button->setSize(float(Bw), float(B));
    button->x = x;
    button->y = H - p - B;
    button->setEnabled(false);
    std::weak_ptr<platform::Button> weakButton = button;
    button->addEventListener(platform::ControlEvent::TRIGGERED, [weak, weakButton](platform::Event&) {
      auto screen = weak.lock();
      auto b = weakButton.lock();
      if (!screen || !b || screen->destroyed) return;
      const int* index = std::any_cast<int>(&b->storedValue);
      if (screen->tileMap) screen->tileMap->isUserScrolling = false;
      const auto& list = Moravel::list();
      if (index && *index >= 0 && std::size_t(*index) < list.size()) screen->onMoravelSelected(*list[std::size_t(*index)]);
      screen->bigCicle();
    });
    interfaceContainer->addChild(button);
    *slot = button;
    x += Bw + s;
  }

  auto atlas = TextureManager::getAtlas("interfaz");
  selector = std::make_shared<platform::Image>(atlas ? atlas->getTexture("indicator") : nullptr);
  selector->touchable = false;
  const float selectorWidth = 0.3f * Bw;
  selector->setWidth(selectorWidth);
  selector->setHeight(0.75f * selectorWidth);
  if (selector->width() == 0) selector->scaleX = selector->scaleY = 1;
  selector->x = btnGurdok->x + float(int(selectorWidth) / 2);
  selector->y = btnGurdok->y;
  interfaceContainer->addChild(selector);

  float slotX = float(p);
  for (Pushable* pushable : Pushable::list()) {
    if (!pushable->isPrize) continue;
    auto slot = std::make_shared<PushableIndicator>();
    slot->build();
    slot->fitTo(float(Bs));
    slot->x = slotX;
    slot->y = float(p);
    interfaceContainer->addChild(slot);
    pushablesIndicator.push_back(slot);
    slotX += Bs;
  }
  keyIndicator = std::make_shared<KeyIndicator>();
  keyIndicator->build();
  keyIndicator->fitTo(float(Bs));
  keyIndicator->x = (pushablesIndicator.empty() ? float(p) : slotX) + s;
  keyIndicator->y = float(p);
  interfaceContainer->addChild(keyIndicator);
  // Built and driven, but not shown: the result pop-up shows the on-time mark.
  timeIndicator = std::make_shared<TimeIndicator>();
  timeIndicator->build();
  timeIndicator->fitTo(float(Bs));
  timeIndicator->x = keyIndicator->x + Bs;
  timeIndicator->y = float(p);
  gallo = std::make_shared<Gallo>(timeIndicator);
  gallo->build();
  gallo->fitTo(float(B));
  gallo->x = btnPause->x - Bw;
  gallo->y = float(p);
  interfaceContainer->addChild(gallo);
}

// ---- configuration ------------------------------------------------------------

void GameScreen::configureForGame() {
  stopListeningToTileMap();
  keyTaken = completed = completedOnTime = isBestTime = false;
  firstTimeOnTime = firstTimeCompleted = firstTimeKeyTaken = false;

  // Night sky: an inset copy of "bgNoche", so its blurred edge does not show when stretched.
  auto atlas = TextureManager::getAtlas(IrregularTilemap::ATLAS_NAME);
  std::shared_ptr<platform::Texture> sky;
  if (atlas) {
    if (platform::Rectangle* region = atlas->getRegion("bgNoche")) {
      platform::Rectangle inset = *region;
      inset.x += 4, inset.y += 4, inset.width -= 8, inset.height -= 8;
      if (auto page = atlas->getOwnerFrom("bgNoche")) page->addRegion("bgNoche2", inset);
      sky = atlas->getTexture("bgNoche2");
    }
  }
  if (!imgBg) imgBg = std::make_shared<platform::Image>(sky);
  else imgBg->setTexture(sky), imgBg->readjustSize();
  imgBg->alpha = 1;
  imgBg->x = imgBg->y = 0;
  if (imgBg->width() > 0 && imgBg->height() > 0) {
    imgBg->setWidth(gameViewPort.width);
    imgBg->setHeight(gameViewPort.height);
  }

  if (!layersContainer) layersContainer = std::make_shared<platform::Sprite>();
  else layersContainer->removeChildren();
  layersContainer->x = layersContainer->y = 0;
  layersContainer->scaleX = layersContainer->scaleY = float(GameInterface::gameScale);
  const auto& layers = tileMap->tileLayers();
  for (int index : LIBRARY_INDEX_LAYERS) {
    if (index < 0) {
      layersContainer->addChild(imgBg);
      continue;
    }
    const auto& layer = layers[std::size_t(index)];
    if (!layer) continue;
    layer->scaleX = layer->scaleY = 1;
    layer->x = layer->y = 0;
    layersContainer->addChild(layer);
  }
  addChild(layersContainer);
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
  if (!marked && !Moravel::list().empty()) platform::log::error(NO_FOCUS_MESSAGE);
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
  backButtonHandler = [weak] {
    if (auto screen = weak.lock()) screen->onBack();
  };
}

// ---- play -------------------------------------------------------------------

void GameScreen::startGame(bool keepSong) {
  MoravelsRateManager::instance().addEvent();
  if (destroyed) return;
  Config::playRandomGamePlayMusic(keepSong);
  gameStarted = true;
  startTimers();
  progressBar->removeFromParent();
  gameTimer_.start();
  if (paused) {
    gameTimer_.pause();
    stopTimers();
    pauseStoppedPlay_ = true;
    showPopUp(pausePopup = PopUpBase::make<PausePopUp>());
  }
  platform::Application::instance().setFrameRate(60);
  auto& watcher = FPSWatcher::instance();
  if (fpsListener_) watcher.removeEventListener(fpsListener_);
  std::weak_ptr<GameScreen> weak = self();
  fpsListener_ = watcher.addEventListener(FPSWatcher::AVERAGE_FPS, [weak](platform::Event& e) {
    auto screen = weak.lock();
    auto* fps = std::any_cast<double>(&e.data);
    if (screen && fps) screen->onAverageFps(*fps);
  });
  if (fpsWait_) animation().remove(fpsWait_.get());
  fpsWait_ = animation().delayCall([] { FPSWatcher::instance().start(); }, 1);
}

void GameScreen::onAverageFps(double fps) {
  FPSWatcher::instance().removeEventListener(fpsListener_);
  fpsListener_ = 0;
  Config::FRAME_RATE = int(fps) < 58 ? 30 : 60;
  platform::Application::instance().setFrameRate(Config::FRAME_RATE);
}

void GameScreen::startTimers() {
  stopTimers();
  std::weak_ptr<GameScreen> weak = self();
  cicleTimer_ = platform::appClock().setInterval(
      [weak] {
        if (auto s = weak.lock()) s->cicle();
      },
      CICLE_MS);
  bigCicleTimer_ = platform::appClock().setInterval(
      [weak] {
        if (auto s = weak.lock()) s->bigCicle();
      },
      BIG_CICLE_MS);
}

void GameScreen::stopTimers() {
  if (cicleTimer_) platform::appClock().clearTimer(cicleTimer_);
  if (bigCicleTimer_) platform::appClock().clearTimer(bigCicleTimer_);
  cicleTimer_ = bigCicleTimer_ = 0;
}

void GameScreen::cicle() {
  if (paused || destroyed || !session_) return;
  session_->tick();
  if (destroyed) return;
  const double limit = levelTimeLimit(), elapsed = gameTimer_.elapsedTime();
  if (gallo) gallo->setPercent(elapsed / limit);
  if (!fadeToDayStarted && limit - elapsed <= DAY_FADE_SECONDS && imgBg) {
    fadeToDayStarted = true;
    dayTween_ = animation().tween(imgBg, DAY_FADE_SECONDS, {{"alpha", 0}});
  }
}

void GameScreen::bigCicle() {
  if (paused || destroyed || !tileMap || tileMap->isUserScrolling) return;
  if (Moravel* m = focusedMoravel()) tileMap->focusTo(m->x, m->y, 1);
}

// ---- selection ----------------------------------------------------------------

Moravel* GameScreen::focusedMoravel() const { return session_ ? session_->focusedMoravel() : nullptr; }

void GameScreen::onMoravelSelected(Moravel& moravel) {
  if (moravel.isDead || !session_) return;
  if (tileMap) tileMap->isUserScrolling = false;
  setFocus(&moravel);
  session_->hideHelp("", "");
  bigCicle();
}

void GameScreen::setFocus(Moravel* moravel) {
  if (destroyed || !session_) return;
  session_->PlaySession::setFocusedMoravel(moravel);
  if (moravel && focusedMoravel() == moravel) moveSelector(*moravel);
}

void GameScreen::moveSelector(const Moravel& moravel) {
  auto button = creatureButton(moravel.entityId);
  if (!selector || !button) return;
  selector->x = button->x + float(int(selector->width()) / 2);
}

void GameScreen::onMoravelSelectedByName(const std::string& name) {
  if (destroyed || name.empty()) return;
  std::string id = name;
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
  auto button = creatureButton(id);
  if (!button || !button->isEnabled()) return;
  const int* index = std::any_cast<int>(&button->storedValue);
  const auto& list = Moravel::list();
  if (index && *index >= 0 && std::size_t(*index) < list.size()) onMoravelSelected(*list[std::size_t(*index)]);
}

// ---- prizes -------------------------------------------------------------------

void GameScreen::onPushableEntered(Pushable& pushable) {
  if (std::size_t(pushableCount) < pushablesIndicator.size())
    pushablesIndicator[std::size_t(pushableCount)]->showTaken(pushable.entityId);
  ++pushableCount;
  const auto& left = Pushable::list();
  if (left.size() == 1 && left.front() == &pushable) decideTimeMark();
}

void GameScreen::decideTimeMark() {
  const bool key = !Goal::list().empty() && Goal::list().front()->taken;
  if (timeIndicator) {
    if (key && gallo && gallo->percent() < 1) timeIndicator->showAccomplished();
    else timeIndicator->showUnaccomplished();
  }
  if (gallo) gallo->fade();
}

// ---- endings --------------------------------------------------------------------

void GameScreen::readBestTime() {
  gameTime = gameTimer_.elapsedTime();
  auto& data = MoravelsData::instance();
  const std::string id = levelId();
  if (completed && keyTaken) {
    const double best = data.LvlBestTime(id);
    if (best == 0 || best > gameTime) {
      isBestTime = true;
      data.setLvlBestTime(id, gameTime);
    }
  }
}

void GameScreen::onWin() {
  if (finished) return;
  finished = gameWon = true;
  if (interfaceContainer) interfaceContainer->touchable = false;
  auto& data = MoravelsData::instance();
  const std::string id = levelId();
  data.addLvlWinCount(id, 1);
  completed = true;
  firstTimeCompleted = !data.isLvlComplete(id);
  data.setLvlComplete(id, true);
  keyTaken = !Goal::list().empty() && Goal::list().front()->taken;
  if (keyTaken) {
    firstTimeKeyTaken = !data.isLvlKeyTaken(id);
    data.setLvlKeyTaken(id, true);
  }
  readBestTime();
  if (gameTime <= levelTimeLimit() && completed && keyTaken) {
    completedOnTime = true;
    firstTimeOnTime = !data.isLvlCompleteOnTime(id);
    data.setLvlCompleteOnTime(id, true);
  }
  logInfo("Win");
  takeScreenShots();
  AdManager::instance().showBanner();
}

void GameScreen::onWinAnimationEnd() {
  if (destroyed) return;
  std::weak_ptr<GameScreen> weak = self();
  resultWait_ = animation().delayCall(
      [weak] {
        if (auto s = weak.lock()) s->showWinScreen();
      },
      RESULT_WAIT_SECONDS);
}

void GameScreen::showWinScreen() {
  if (destroyed) return;
  pause(false);
  backgroundPause_ = false;
  winPopup = PopUpBase::make<WinPopUp>(true, completed, keyTaken, completedOnTime, mainScreenShot);
  showPopUp(winPopup);
}

void GameScreen::doLost() {
  if (finished) return;
  finished = true;
  if (interfaceContainer) interfaceContainer->touchable = false;
  Input::destroyAll();
  MoravelsData::instance().addLvlLostCount(levelId(), 1);
  gameTime = gameTimer_.elapsedTime();
  logInfo("Lose");
  std::weak_ptr<GameScreen> weak = self();
  resultWait_ = animation().delayCall(
      [weak] {
        if (auto s = weak.lock()) s->showLostScreen();
      },
      RESULT_WAIT_SECONDS);
}

void GameScreen::showLostScreen() {
  if (destroyed) return;
  Config::stopGamePlay();
  pause(false);
  backgroundPause_ = false;
  winPopup = PopUpBase::make<WinPopUp>(false, false, false, false);
  showPopUp(winPopup);
}

void GameScreen::logInfo(const std::string& event) {
  auto& data = MoravelsData::instance();
  const std::string id = levelId();
  const int lost = data.LvlLostCount(id), won = data.LvlWinCount(id), attempt = lost + won;
  const nlohmann::json summary = {{"lvlid", id},
                                  {"bestTime", data.LvlBestTime(id)},
                                  {"isComplete", completed},
                                  {"isCompleteOnTime", completedOnTime},
                                  {"keyTaken", keyTaken},
                                  {"lostCount", lost},
                                  {"winCount", won},
                                  {"bestTimeOnAttempt", isBestTime ? attempt : -1},
                                  {"completeOnAttempt", firstTimeCompleted ? attempt : -1},
                                  {"keyTakenOnAttempt", firstTimeKeyTaken ? attempt : -1},
                                  {"completeOnTimeOnAttempt", firstTimeOnTime ? attempt : -1}};
  if (sendDesignEvent) sendDesignEvent(event + ":" + summary.dump());
}

void GameScreen::showPopUp(const std::shared_ptr<platform::DisplayObject>& popUp) {
  if (auto base = std::dynamic_pointer_cast<PopUpBase>(popUp)) base->showAndRemove(base, true, self());
}

// ---- restart, leaving, pause ------------------------------------------------------

void GameScreen::restart() {
  if (restarting || destroyed || !tileMap) return;
  restarting = true;
  progressBar->setProgress(0);
  addProgressBarToStage();
  MoravelsData::instance().addLvlLostCount(levelId(), 1);
  readBestTime();
  logInfo("Restart");
  if (resultWait_) animation().remove(resultWait_.get());
  if (fpsWait_) animation().remove(fpsWait_.get());
  resultWait_.reset();
  fpsWait_.reset();
  if (layersContainer)
    for (const auto& layer : tileMap->tileLayers())
      if (layer && layer->parent() == layersContainer) layersContainer->removeChild(layer);
  if (interfaceContainer) interfaceContainer->visible = false;
  if (session_) session_->hideHelp("", "");
  stopAndDestroy();
  if (timeIndicator) timeIndicator->unshow();
  if (keyIndicator) keyIndicator->showUntaken();
  for (auto& slot : pushablesIndicator) slot->showUntaken();
  if (gallo) gallo->reset();
  finished = gameWon = paused = gameStarted = fadeToDayStarted = false;
  pauseStoppedPlay_ = backgroundPause_ = false;
  gameTime = 0;
  pushableCount = 0;
  listenToTileMap(true);
  tileMap->changeLevelRectangle(tileMap->initialLevelRectangle.width, tileMap->initialLevelRectangle.height);
  std::string error;
  auto clip = levelClip(error);
  if (!clip) return failLoad(error);
  newSession();
  tileMap->reset(clip);
}

void GameScreen::finish(const std::string& screenNameToShow, std::any screenParams) {
  gameStarted = false;
  stopAndDestroyAll();
  if (navigate) navigate(screenNameToShow, std::move(screenParams));
}

void GameScreen::onBack() {
  stopAndDestroyAll();
  if (navigate) navigate(Moravels::LEVELS, {});
}

void GameScreen::pause(bool showScreen) {
  if (paused || destroyed) return;
  InputHub::resetKeyboard();
  paused = true;
  backgroundPause_ = !Moravels::active;
  if (dayTween_) animation().remove(dayTween_.get());
  if (gameStarted && !finished) {
    gameTimer_.pause();
    stopTimers();
    pauseStoppedPlay_ = true;
    if (showScreen) {
      if (pausePopup) {
        auto old = std::move(pausePopup);
        old->removeFromParent();
        old->dispose();
      }
      showPopUp(pausePopup = PopUpBase::make<PausePopUp>());
    }
  }
}

void GameScreen::resume(bool fromBG) {
  if (destroyed) return;
  if (fromBG) {
    if (!gameStarted) {
      paused = false;
      return;
    }
    // A running level waits behind its pause pop-up; a finished one goes on to its result.
    if (!backgroundPause_ || !finished) return;
  }
  if (!paused) return;
  paused = false;
  backgroundPause_ = false;
  if (fadeToDayStarted && dayTween_ && !dayTween_->isComplete() && !animation().contains(dayTween_.get()))
    animation().add(dayTween_);
  if (pauseStoppedPlay_) {
    pauseStoppedPlay_ = false;
    gameTimer_.resume();
    startTimers();
  }
}

// ---- teardown -------------------------------------------------------------------

void GameScreen::tearDownLater(std::function<void()> fn) {
  // A pop-up whose own button led here is freed once its handler has returned.
  platform::appClock().setTimeout(std::move(fn), 0);
}

void GameScreen::removePopUps() {
  for (std::shared_ptr<platform::DisplayObject> popUp :
       {std::shared_ptr<platform::DisplayObject>(winPopup), std::shared_ptr<platform::DisplayObject>(pausePopup)}) {
    if (!popUp) continue;
    popUp->removeFromParent();
    tearDownLater([popUp] { popUp->dispose(); });
  }
  winPopup.reset();
  pausePopup.reset();
}

void GameScreen::stopAndDestroy() {
  stopTimers();
  removePopUps();
  AdManager::instance().hideBanner();
  if (dayTween_) animation().remove(dayTween_.get());
  dayTween_.reset();
  cleanScreenShots();
  if (session_) {
    session_->stopTicking();
    session_->endPlay();
  }
  Enemy::destroyAll();
  Trap::destroyAll();
  Switch::destroyAll();
  Input::destroyAll();
}

void GameScreen::stopAndDestroyAll() {
  if (destroyed) return;
  stopAndDestroy();
  if (gallo) {
    gallo->removeFromParent();
    gallo->dispose();
    gallo.reset();
  }
  if (imgBg) {
    imgBg->removeFromParent();
    imgBg.reset();
  }
  if (libraryLoad_) platform::appClock().clearTimer(libraryLoad_);
  libraryLoad_ = 0;
  if (resultWait_) animation().remove(resultWait_.get());
  if (fpsWait_) animation().remove(fpsWait_.get());
  resultWait_.reset();
  fpsWait_.reset();
  auto& assets = AssetsManager::instance();
  for (auto& id : entitiesListeners_) {
    if (id) assets.dispatcher.removeEventListener(id);
    id = 0;
  }
  if (fpsListener_) FPSWatcher::instance().removeEventListener(fpsListener_);
  fpsListener_ = 0;
  if (tileMap) {
    stopListeningToTileMap();
    tileMap->cancelPrepare();
    tileMap->destroy();
  }
  if (progressBar) progressBar->removeFromParent();
  session_.reset();
  destroyed = true;
}

void GameScreen::dispose() {
  stopAndDestroyAll();
  PausableScreen::dispose();
}

// ---- win pictures -----------------------------------------------------------------

void GameScreen::checkCollision(platform::Rectangle& box, std::vector<platform::Rectangle>& list) {
  for (bool grown = true; grown && !list.empty();) {
    grown = false;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (sameBox(*it, box) || !intersects(*it, box)) continue;
      box = unite(box, *it);
      list.erase(it);
      grown = true;
      break;
    }
  }
}

std::vector<platform::Rectangle> GameScreen::pictureBoxes(std::vector<platform::Rectangle> enemies,
                                                          const std::vector<platform::Rectangle>& creatures) {
  std::vector<platform::Rectangle> boxes;
  for (platform::Rectangle box : creatures) {
    checkCollision(box, enemies);
    boxes.push_back(box);
  }
  // Each box grows in place inside the list; a box equal to it (itself included) is never merged.
  const std::size_t n = boxes.size();
  for (std::size_t i = 0; i < n && i < boxes.size(); ++i) {
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t j = 0; j < boxes.size(); ++j) {
        if (sameBox(boxes[j], boxes[i]) || !intersects(boxes[j], boxes[i])) continue;
        boxes[i] = unite(boxes[i], boxes[j]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(j));
        if (j < i) --i;
        grown = true;
        break;
      }
    }
  }
  return boxes;
}

void GameScreen::takeScreenShots() {
  std::vector<platform::Rectangle> enemies, creatures;
  for (Enemy* e : Enemy::list()) enemies.push_back(e->getBoundingBox(this));
  for (Moravel* m : Moravel::list()) creatures.push_back(m->getBoundingBox(this));
  const auto boxes = pictureBoxes(std::move(enemies), creatures);
  cleanScreenShots();
  if (!mainScreenShot) mainScreenShot = std::make_shared<platform::Sprite>();
  const int detail = pictureDetail(boxes);
  float nextX = 0;
  for (const platform::Rectangle& box : boxes) {
    const int w = std::max(1, int(std::ceil(box.width))), h = std::max(1, int(std::ceil(box.height)));
    auto picture = platform::RenderTexture::create(w * detail, h * detail);
    const bool hudShown = interfaceContainer && interfaceContainer->visible;
    if (interfaceContainer) interfaceContainer->visible = false;
    picture->draw(*this, platform::Matrix::identity().translated(-box.x, -box.y).scaled(float(detail), float(detail)));
    if (interfaceContainer) interfaceContainer->visible = hudShown;
    screenshots_.push_back(picture);

    auto frame = std::make_shared<platform::Sprite>();
    auto shadow = std::make_shared<platform::Quad>(w + 2 * FRAME_BORDER, h + 2 * FRAME_BORDER, 0x000000);
    shadow->alpha = 0.3f;
    shadow->x = shadow->y = 5;
    auto border = std::make_shared<platform::Quad>(w + 2 * FRAME_BORDER, h + 2 * FRAME_BORDER, 0xEEEEEE);
    auto image = std::make_shared<platform::Image>(picture);
    image->setScale(1.0f / float(detail));
    image->x = image->y = FRAME_BORDER;
    frame->addChild(shadow);
    frame->addChild(border);
    frame->addChild(image);
    frame->rotation = float(Random::GetInt(15, -15) * std::numbers::pi / 180);
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(frame);
    const platform::Rectangle turned = frame->getBounds(holder.get());
    frame->x -= turned.x;
    frame->y -= turned.y;
    holder->x = nextX;
    mainScreenShot->addChild(holder);
    nextX = holder->x + holder->width() + FRAME_BORDER;
  }
}

int GameScreen::pictureDetail(const std::vector<platform::Rectangle>& boxes) {
  // The framed pictures side by side, as the share card scales them to fit.
  float rowWidth = 0, rowHeight = 0;
  int widest = 1;
  for (const platform::Rectangle& box : boxes) {
    rowWidth += box.width + 3 * FRAME_BORDER;
    rowHeight = std::max(rowHeight, box.height + 2 * FRAME_BORDER);
    widest = std::max({widest, int(std::ceil(box.width)), int(std::ceil(box.height))});
  }
  if (rowWidth <= 0 || rowHeight <= 0) return 1;
  const float enlargement = std::min(CARD_PICTURE_WIDTH / rowWidth, CARD_PICTURE_HEIGHT / rowHeight);
  const int detail = std::clamp(int(std::ceil(enlargement)), 1, MAX_PICTURE_DETAIL);
  return std::max(1, std::min(detail, MAX_PICTURE_SIDE / widest));
}

void GameScreen::cleanScreenShots() {
  if (mainScreenShot) mainScreenShot->removeChildren(0, -1, true);
  screenshots_.clear();
}

}  // namespace moravels
