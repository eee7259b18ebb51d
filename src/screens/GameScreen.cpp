// The game screen: play, pause, restart, leaving and teardown. Its loading, heads-up
// display and results are in GameScreenLoading.cpp, GameScreenHud.cpp and GameScreenResults.cpp.
#include "screens/GameScreen.h"

#include "app/Config.h"
#include "app/Input.h"
#include "app/Moravels.h"
#include "assets/AssetsManager.h"
#include "data/AdManager.h"
#include "data/MoravelsData.h"
#include "data/MoravelsRateManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "entities/enemies/Enemy.h"
#include "entities/map_objects/Switch.h"
#include "entities/map_objects/Trap.h"
#include "entities/moravels/Moravel.h"
#include "entity/Entity.h"
#include "inputHub/InputHub.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DelayedCall.h"
#include "platform/movie/ArtLibrary.h"
#include "platform/runtime/Application.h"
#include "popup/PausePopUp.h"
#include "popup/WinPopUp.h"
#include "screens/FooScreenRedirect.h"
#include "screens/GameScreenShared.h"
#include "screens/GameSession.h"
#include "screens/components/KeyIndicator.h"
#include "screens/components/PushableIndicator.h"
#include "screens/components/TimeIndicator.h"
#include "screens/gallo/Gallo.h"
#include "utils/FPSWatcher.h"

namespace moravels {

using namespace gamescreen;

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

// Does nothing after dispose, because the destroyed flag ends stopAndDestroyAll at once.
GameScreen::~GameScreen() { stopAndDestroyAll(); }

std::shared_ptr<GameScreen> GameScreen::self() { return std::static_pointer_cast<GameScreen>(shared_from_this()); }

// ---- play -------------------------------------------------------------------

void GameScreen::startGame(bool keepSong) {
  MoravelsRateManager::instance().addEvent();
  if (destroyed) return;
  Config::playRandomGamePlayMusic(keepSong);
  gameStarted = true;
  startTimers();
  progressBar->removeFromParent();
  gameTimer_.start();
  // A pause during loading only sets the flag, since there was no play to stop. It takes effect
  // here: the clock and timers just started are halted again, and pauseStoppedPlay_ is set so that
  // resume starts them.
  if (paused) {
    gameTimer_.pause();
    stopTimers();
    pauseStoppedPlay_ = true;
    showPopUp(pausePopup = PopUpBase::make<PausePopUp>());
  }
  platform::Application::instance().setFrameRate(60);
  auto& watcher = FPSWatcher::instance();
  // Every restart comes through here again, so the previous listener and the pending wait are
  // dropped before new ones are made.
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
  // One average is enough for a play: the listener goes before the rate is chosen. The average is
  // cut to a whole number, so 57.9 counts as 57 and gives 30, while 58.0 gives 60.
  FPSWatcher::instance().removeEventListener(fpsListener_);
  fpsListener_ = 0;
  Config::FRAME_RATE = int(fps) < 58 ? 30 : 60;
  platform::Application::instance().setFrameRate(Config::FRAME_RATE);
}

void GameScreen::startTimers() {
  // Clearing first means that a repeated start cannot leave a second pair of intervals running.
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
  // The tick can report a win or a loss through the session's callbacks, and those may tear the
  // screen down, so the flag is read again before anything else is touched.
  if (destroyed) return;
  const double limit = levelTimeLimit(), elapsed = gameTimer_.elapsedTime();
  if (gallo) gallo->setPercent(elapsed / limit);
  // With a limit of 60 seconds the night starts to fade at 45; with a limit of 15 or less it
  // starts on the first tick. The flag keeps later ticks from starting another tween.
  if (!fadeToDayStarted && limit - elapsed <= DAY_FADE_SECONDS && imgBg) {
    fadeToDayStarted = true;
    dayTween_ = animation().tween(imgBg, DAY_FADE_SECONDS, {{"alpha", 0}});
  }
}

void GameScreen::bigCicle() {
  // While the player scrolls, the camera is left where it is; choosing a creature clears the flag
  // and lets it follow again.
  if (paused || destroyed || !tileMap || tileMap->isUserScrolling) return;
  if (Moravel* m = focusedMoravel()) tileMap->focusTo(m->x, m->y, 1);
}

// ---- restart, leaving, pause ------------------------------------------------------

void GameScreen::restart() {
  // restarting stays set until the map reports its reset complete, so further requests during the
  // reload are ignored.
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
  // Only layers that still hang in this container are detached; the container itself is kept and
  // refilled by configureForGame.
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
  // paused is cleared as well, so startGame opens the pause pop-up only if a new pause arrives
  // during the reload.
  finished = gameWon = paused = gameStarted = fadeToDayStarted = false;
  pauseStoppedPlay_ = backgroundPause_ = false;
  gameTime = 0;
  pushableCount = 0;
  listenToTileMap(true);
  tileMap->changeLevelRectangle(tileMap->initialLevelRectangle.width, tileMap->initialLevelRectangle.height);
  std::string error;
  auto clip = levelClip(error);
  if (!clip) return failLoad(error);
  // The session comes before the reset because it installs the entity factory, and the listeners
  // were attached above for the same reason: the map needs both in place when it rebuilds the
  // level.
  newSession();
  tileMap->reset(clip);
}

void GameScreen::finish(const std::string& screenNameToShow, std::any screenParams) {
  gameStarted = false;
  // Teardown precedes navigation, so the next screen is entered with this one's timers, listeners
  // and entities already gone.
  stopAndDestroyAll();
  if (navigate) navigate(screenNameToShow, std::move(screenParams));
}

void GameScreen::finishIntoGame() {
  // Set before navigating, because the redirect screen reads it on reaching the stage.
  FooScreenRedirect::redirectTo = Moravels::GAME;
  finish(Moravels::REDIRECT);
}

void GameScreen::onBack() {
  stopAndDestroyAll();
  if (navigate) navigate(Moravels::LEVELS, {});
}

void GameScreen::pause(bool showScreen) {
  if (paused || destroyed) return;
  InputHub::resetKeyboard();
  paused = true;
  // Remembers whether the application was inactive when the pause came; resume uses this to tell a
  // background pause from the player's own.
  backgroundPause_ = !Moravels::active;
  // The tween leaves the clock but stays in dayTween_, so resume can add the same object again and
  // the fade goes on from where it stopped.
  if (dayTween_) animation().remove(dayTween_.get());
  // Before play starts or after it has finished there is no clock to stop, so only the flags
  // change.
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
    // Still loading: clearing the flag lets startGame begin without a pause pop-up.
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
  // Put back only if the fade had begun, has not ended and is not on the clock already.
  if (fadeToDayStarted && dayTween_ && !dayTween_->isComplete() && !animation().contains(dayTween_.get()))
    animation().add(dayTween_);
  // A pause that stopped nothing must not start the stopwatch and timers, as after a finished
  // level.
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
    // The captured pointer keeps the pop-up alive after the members are reset below, until the
    // deferred call has disposed of it.
    tearDownLater([popUp] { popUp->dispose(); });
  }
  winPopup.reset();
  pausePopup.reset();
}

// The part of the teardown that restart shares: it ends the play but keeps the tile map, the
// interface and the session object. The destroyAll calls are class-wide, not limited to this
// screen's objects.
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
  // A library load that has not yet run is cancelled here; once it runs, it zeroes this id itself.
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
    // The listeners go first: destroyed is still false at this point, so their guard would let
    // through an event raised while the map is cancelled or destroyed.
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

// ---- pop-ups ----------------------------------------------------------------------

void GameScreen::showPopUp(const std::shared_ptr<platform::DisplayObject>& popUp) {
  // An object that is not a PopUpBase is passed over silently.
  if (auto base = std::dynamic_pointer_cast<PopUpBase>(popUp)) base->showAndRemove(base, true, self());
}

}  // namespace moravels
