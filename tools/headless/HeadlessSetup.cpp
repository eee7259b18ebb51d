/*
 * Puts the game's static state and the platform services back to known values, so that several
 * runs can share one process. Start values are copied once into a snapshot, and resetGameStatics
 * writes them back after it has called resetPlayStatics for the narrower state of a play. The
 * snapshot must be taken before anything changes the hooks, since whatever it finds counts as the
 * start. Live entities and clocks are handled apart, by clearLiveObjects.
 */
#include "HeadlessSetup.h"

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "app/AssetsImporter.h"
#include "app/Config.h"
#include "app/Input.h"
#include "app/Moravels.h"
#include "app/MoravelsMain.h"
#include "assets/AssetsManager.h"
#include "data/AdManager.h"
#include "data/BBMMoravelsManager.h"
#include "data/MoravelsData.h"
#include "data/MoravelsRateManager.h"
#include "data/ShareManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/enemies/Enemy.h"
#include "entity/Entity.h"
#include "entity/GameInterface.h"
#include "inputHub/InputHub.h"
#include "packsInfo/PacksInfo.h"
#include "platform/device/AdExtension.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/DesktopIntentExtension.h"
#include "platform/device/DesktopNotification.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/MessengerService.h"
#include "platform/device/WallClock.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Renderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Mouse.h"
#include "platform/runtime/OpenURL.h"
#include "platform/runtime/records/RecordStore.h"
#include "platform/sound/Mixer.h"
#include "popup/help/Help.h"
#include "popup/help/assets/Hand.h"
#include "screens/FooScreenRedirect.h"
#include "screens/GameScreen.h"
#include "screens/LevelsScreen.h"
#include "screens/MainScreen.h"
#include "screens/cinematics/SingleScene.h"
#include "screens/gallo/Gallo.h"
#include "utils/FPSWatcher.h"
#include "utils/MultilangString.h"
#include "utils/Random.h"
#include "utils/SequenceManager.h"
#include "utils/SoundManager.h"
#include "utils/TextureManager.h"

namespace moravels::headless {

namespace {
// Hooks and settings whose start values live only in their definitions.
struct StartValues {
  // The initialisers read the statics at the moment the struct is built, so building it is the
  // capture.
  decltype(Entity::soundPlayer) entitySound = Entity::soundPlayer;
  decltype(Gallo::playSound) galloSound = Gallo::playSound;
  decltype(GameScreen::navigate) navigate = GameScreen::navigate;
  decltype(GameScreen::sendDesignEvent) sendDesignEvent = GameScreen::sendDesignEvent;
  decltype(MoravelsMain::disposeHelpHand) disposeHelpHand = MoravelsMain::disposeHelpHand;
  double gameScale = GameInterface::gameScale;
  float shareWidth = ShareManager::instanceWidth, shareHeight = ShareManager::instanceHeight;
  double menuDelays = MainScreen::delayMultiplier;
  int eventsUntilRate = MoravelsRateManager::EVENTS_UNTIL_SHOW, daysToRemember = MoravelsRateManager::DAYS_TO_REMEMBER;
  int assetsVersion = AssetsManager::version;
};

// Empty until the first capture. As a function-local static it is built on first use, so it does
// not depend on the order in which other statics are initialised.
std::optional<StartValues>& startValues() {
  static std::optional<StartValues> values;
  return values;
}
}  // namespace

platform::DeviceCapabilities desktopDevice() {
  platform::DeviceCapabilities device;
  device.os = "Linux";
  device.language = "en";
  device.touchscreenType = "finger";
  device.physicalKeyboardType = "alphanumeric";
  return device;
}

void useDesktopDevice() { platform::setDeviceCapabilities(desktopDevice()); }

void useDesktopKeyboard() {
  Config::KEYBOARD_MAP = Config::KEYBOARD_DESKTOP;
  Config::INPUTS = {"Touch", "Keyboard"};
  Input::keyboardMapping();
  InputHub::resetKeyboard();
}

// The caller and the application share the returned clock, so the caller can go on steering the
// time after it is installed.
std::shared_ptr<platform::ManualClock> useManualClock() {
  auto clock = std::make_shared<platform::ManualClock>();
  platform::setAppClock(clock);
  return clock;
}

// Only the first call captures; later ones leave the snapshot alone, so values changed by a run
// cannot replace the start values.
void captureStartValues() {
  if (!startValues()) startValues().emplace();
}

void resetPlayStatics() {
  // The map first: it tears down what stands on its grid.
  IrregularTilemap::destroyInstance();
  TilePointManager::destroyInstance();
  GameScreen::levelsAssets.reset();
  GameScreen::keySource = nullptr;
  // The standing is set after destroyAll, so the next play begins with "floor" whatever surface
  // the last one ended on.
  Input::destroyAll();
  Input::setStanding("floor");
  InputHub::resetKeyboard();
  // The hub keeps its gesture manager after a play; it must not outlive the statics it refers to.
  InputHub::releaseGestures();
  Moravels::resetStatics();
  MoravelsData::resetInstance();
  MoravelsRateManager::resetInstance();
  AssetsManager::resetInstance();
  FPSWatcher::reset();
  Random::reset();
  // With the counter back at 0, a later play counts its entities from the same number as the
  // first.
  Entity::entityCounter = 0;
  Enemy::resetCounterForTests();
}

void resetGameStatics() {
  // Ensures that the snapshot exists before it is dereferenced below. If nobody captured earlier,
  // the current values become the start values.
  captureStartValues();
  resetPlayStatics();
  const StartValues& start = *startValues();
  // Hooks return only after the play state is gone, so anything the teardown above calls still
  // meets the hooks of the run that is ending.
  Entity::soundPlayer = start.entitySound;
  Gallo::playSound = start.galloSound;
  GameScreen::navigate = start.navigate;
  GameScreen::sendDesignEvent = start.sendDesignEvent;
  MoravelsMain::disposeHelpHand = start.disposeHelpHand;
  GameInterface::gameScale = start.gameScale;
  ShareManager::instanceWidth = start.shareWidth;
  ShareManager::instanceHeight = start.shareHeight;
  MainScreen::delayMultiplier = start.menuDelays;
  MoravelsRateManager::EVENTS_UNTIL_SHOW = start.eventsUntilRate;
  MoravelsRateManager::DAYS_TO_REMEMBER = start.daysToRemember;
  AssetsManager::version = start.assetsVersion;

  Help::clearInstance();
  Hand::disposeInstance();
  ShareManager::disposeInstance();
  AdManager::resetInstance();
  BBMMoravelsManager::resetInstance();
  // No clock of the finished run may stay behind here, as its owner may drop it.
  SingleScene::setAnimationClock(nullptr);
  FooScreenRedirect::redirectTo.clear();
  LevelsScreen::resetStatics();
  PacksInfo::resetConsecutive();

  // Input support goes back to false throughout, so the next run has to announce its own devices.
  InputHub::supportsTouch = InputHub::supportsKeyboard = InputHub::supportsKeypad = false;
  InputHub::supportsJoystick = InputHub::supportsAccelerometer = false;
  InputHub::keyPadsPressed.fill(false);
  // The list holds addresses, so the assignment replaces the static bindings themselves and not
  // copies. A new binding has to be added here, or its keys would carry over into the next run.
  for (InputStatus* binding :
       {&Input::floorLeftConf, &Input::floorRightConf, &Input::floorUpConf, &Input::floorDownConf,
        &Input::leftWallLeftConf, &Input::leftWallRightConf, &Input::leftWallUpConf, &Input::leftWallDownConf,
        &Input::rightWallLeftConf, &Input::rightWallRightConf, &Input::rightWallUpConf, &Input::rightWallDownConf,
        &Input::scrollConf})
    *binding = InputStatus();

  // Loaded content goes after the singletons and screens above, and the configuration goes last
  // among the game's own statics.
  TextureManager::clearAll();
  SequenceManager::dispose();
  SoundManager::clear();
  AssetsImporter::reset();
  MultilangString::reset();
  Config::reset();

  // The platform's services last: the game's statics above may still use them as they go. The log's
  // sink and the records' folder stay with whoever set them (a test's data folder).
  platform::Application::resetInstance();
  platform::AnalyticsClient::resetInstance();
  platform::AdExtension::resetInstance();
  platform::ExtensionContext::resetExtensions();
  platform::MessengerService::setCurrent(nullptr);
  // An empty handler takes out the one a run installed, along with whatever that handler captured.
  // Left in place, it could be called after those objects are gone.
  platform::DesktopIntentExtension::setClipboardWriter({});
  platform::setNotificationHandler({});
  platform::setOpenURLHandler({});
  platform::setWallClock({});
  platform::RecordStore::reset();
  platform::Mouse::reset();
  platform::Mixer::setInstance(nullptr);
  platform::Renderer::setCurrent(nullptr);
  platform::resetDeviceCapabilities();
}

// Entities go first, while both clocks are still the ones they ran on; then the main animation
// clock is emptied, and the application clock is replaced last.
void clearLiveObjects() {
  Entity::destroyAll();
  platform::AnimationClock::main()->purge();
  platform::setAppClock(nullptr);
}

}  // namespace moravels::headless
