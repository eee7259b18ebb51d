#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Geometry.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Button.h"
#include "popup/GamePopUpHost.h"
#include "popup/WorkingProgressBar.h"
#include "screens/PausableScreen.h"
#include "utils/TimeCounter.h"

namespace platform {
class ArtLibrary;
struct ArtClip;
}  // namespace platform

namespace moravels {

class Creature;
class Entity;
class Gallo;
class GameSession;
class IrregularTilemap;
class KeyIndicator;
class Moravel;
class PausePopUp;
class PushableIndicator;
class TimeIndicator;
class WinPopUp;

// The screen on which one level is played: loads it through the tile map, runs the game and camera ticks,
// keeps the heads-up display and the level clock, and ends in the result pop-up. The rules of the play
// are those of GameSession; it runs without a window on a null renderer.
class GameScreen : public PausableScreen, public GamePopUpHost {
 public:
  static constexpr const char* PREPARE_COMPLETE = "PREPARE_COMPLETE";
  static constexpr std::int64_t CICLE_MS = 32;
  static constexpr std::int64_t BIG_CICLE_MS = 1500;
  static constexpr double DAY_FADE_SECONDS = 15;
  static constexpr double RESULT_WAIT_SECONDS = 2;
  static constexpr const char* NO_FOCUS_MESSAGE = "ERROR: No hay moravel con foco se utilizara el primero en la lista.";

  // The level-art library, loaded once per run and shared by every later game screen.
  static std::shared_ptr<platform::ArtLibrary> levelsAssets;
  // Changes the screen; the navigator root's gotoScreen unless a test or the simulator sets it.
  static std::function<void(const std::string&, std::any)> navigate;
  // The design-event sink; the analytics client unless replaced.
  static std::function<void(const std::string&)> sendDesignEvent;
  // Where creature and direction keys come from; the application when null.
  static platform::EventDispatcher* keySource;

  GameScreen();
  ~GameScreen() override;

  void onScreenTransitionComplete() override;
  void dispose() override;

  // Play.
  void startGame(bool keepSong = false);
  void cicle();
  void bigCicle();
  void pause(bool showScreen = true) override;
  void resume(bool fromBG = false) override;
  void restart() override;
  void finish(const std::string& screenNameToShow = "Levels", std::any screenParams = {}) override;
  void finishIntoGame() override;
  std::shared_ptr<platform::DisplayObject> levelPicture() const override { return mainScreenShot; }
  void onBack();

  // Selection.
  void onMoravelSelected(Moravel& moravel);
  void onMoravelSelectedByName(const std::string& name);
  Moravel* focusedMoravel() const;

  // Win pictures: public for the result pop-up and the share service.
  std::shared_ptr<platform::Sprite> mainScreenShot;
  void cleanScreenShots();
  // The merge rule: box grows by the first box of the list it overlaps, which leaves the list, and so on.
  static void checkCollision(platform::Rectangle& box, std::vector<platform::Rectangle>& list);
  // The boxes of the pictures, from the enemies' and creatures' boxes.
  static std::vector<platform::Rectangle> pictureBoxes(std::vector<platform::Rectangle> enemies,
                                                       const std::vector<platform::Rectangle>& creatures);
  // How many texture pixels the pictures of these boxes get per screen pixel,
  // so that the share card does not enlarge them past their detail.
  static int pictureDetail(const std::vector<platform::Rectangle>& boxes);

  // State.
  bool gameStarted = false, paused = false, finished = false, gameWon = false, restarting = false, destroyed = false;
  bool keyTaken = false, completed = false, completedOnTime = false, isBestTime = false;
  bool firstTimeCompleted = false, firstTimeKeyTaken = false, firstTimeOnTime = false;
  double gameTime = 0;
  int pushableCount = 0;
  bool fadeToDayStarted = false;

  // Heads-up display.
  int interfacePadding = 0, buttonSpacing = 0, interfaceButtonSize = 0, wideInterfaceButtonSize = 0,
      smallInterfaceButtonSize = 0;
  std::shared_ptr<platform::Sprite> interfaceContainer;
  std::shared_ptr<platform::Button> btnPause, btnGurdok, btnTolbo, btnBrixo, btnYelba;
  std::shared_ptr<platform::Image> selector;
  std::vector<std::shared_ptr<PushableIndicator>> pushablesIndicator;
  std::shared_ptr<KeyIndicator> keyIndicator;
  std::shared_ptr<TimeIndicator> timeIndicator;
  std::shared_ptr<Gallo> gallo;
  // "btn" + a creature's entity id; null for any other name.
  std::shared_ptr<platform::Button> creatureButton(const std::string& entityId) const override;

  // Level view.
  platform::Rectangle gameViewPort;
  std::shared_ptr<IrregularTilemap> tileMap;
  std::shared_ptr<platform::Sprite> layersContainer;
  std::shared_ptr<platform::Image> imgBg;
  std::shared_ptr<WorkingProgressBar> progressBar;
  const std::shared_ptr<GameSession>& session() const { return session_; }
  double elapsedSeconds() const { return gameTimer_.elapsedTime(); }
  const std::shared_ptr<platform::Tween>& dayTween() const { return dayTween_; }

  std::shared_ptr<WinPopUp> winPopup;
  std::shared_ptr<PausePopUp> pausePopup;

 protected:
  void initialize() override;

 private:
  friend class GameSession;
  std::shared_ptr<GameScreen> self();
  void loadLevelsAssets();
  void prepare();
  void failLoad(const std::string& message);
  void listenToTileMap(bool reset);
  void stopListeningToTileMap();
  void onTileMapComplete();
  void onTileMapCompleteReset();
  void newSession();
  void buildInterface();
  void configureForGame();
  void setFocus(Creature* moravel);
  void moveSelector(const Creature& moravel);
  void onPushableEntered(const Entity& pushable);
  void decideTimeMark();
  void onWin();
  void onWinAnimationEnd();
  void showWinScreen();
  void doLost();
  void showLostScreen();
  void readBestTime();
  void logInfo(const std::string& event);
  void showPopUp(const std::shared_ptr<platform::DisplayObject>& popUp);
  void removePopUps();
  void stopTimers();
  void startTimers();
  void stopAndDestroy();
  void stopAndDestroyAll();
  void takeScreenShots();
  void addProgressBarToStage();
  void onAverageFps(double fps);
  void tearDownLater(std::function<void()> fn);
  std::shared_ptr<const platform::ArtClip> levelClip(std::string& error);

  std::shared_ptr<GameSession> session_;
  std::shared_ptr<platform::Clock> clock_;
  platform::TimerId cicleTimer_ = 0, bigCicleTimer_ = 0;
  bool timersRunning_ = false;
  // The last pause stopped the stopwatch and the timers; only that pause is undone by a resume.
  bool pauseStoppedPlay_ = false;
  bool backgroundPause_ = false;
  TimeCounter gameTimer_;
  std::shared_ptr<platform::Tween> dayTween_;
  std::shared_ptr<platform::DelayedCall> resultWait_, fpsWait_;
  std::vector<std::shared_ptr<platform::RenderTexture>> screenshots_;
  platform::ListenerId tileMapListeners_[4] = {0, 0, 0, 0};
  platform::ListenerId entitiesListeners_[2] = {0, 0};
  platform::ListenerId fpsListener_ = 0;
  platform::TimerId libraryLoad_ = 0;
  bool interfaceBuilt_ = false;
};

}  // namespace moravels
