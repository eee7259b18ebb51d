/*
 * Runs the root of the game from its arrival on the stage to moving between screens. Start-up is a
 * chain of AssetsManager events, working texture, texts, interface and sounds, followed by a short
 * wait and finishStartup, which clears the loading display and adds the screens. gotoScreen hands
 * parameters to the new screen at once or, through waiting_, when the transition ends; the end of
 * a transition also starts a frame rate measurement. The static `active` follows the application's
 * activation events, and chainState_ tells dispose whether the chain still has listeners.
 */
#include "app/Moravels.h"

#include <cmath>

#include "app/Config.h"
#include "app/Input.h"
#include "assets/AssetNames.h"
#include "assets/AssetsManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "platform/core/Log.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ApplicationFolder.h"
#include "platform/runtime/Mouse.h"
#include "platform/ui/TextRenderer.h"
#include "screens/KestrovaScreen.h"
#include "screens/PausableScreen.h"
#include "screens/cinematics/CinematicScreen.h"
#include "themes/Cursor.h"
#include "themes/MoravelsTheme.h"
#include "utils/FPSWatcher.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/PivotChanger.h"
#include "utils/SoundManager.h"
#include "utils/SoundObject.h"
#include "utils/TextureManager.h"

namespace moravels {

platform::Rectangle Moravels::VIEWPORT;
std::shared_ptr<PackInfo> Moravels::currentPackInfo;
std::shared_ptr<LevelInfo> Moravels::currentLevelInfo;
bool Moravels::active = true;
std::function<void(const std::string&)> Moravels::onScreenChange;

namespace {

// Weak, so this does not keep the root alive, and instance() gives null once it is destroyed.
std::weak_ptr<Moravels>& current() {
  static std::weak_ptr<Moravels> root;
  return root;
}

// The sound policy of Config plays through the sound registry.
class SoundManagerBackend : public SoundPolicyBackend {
 public:
  void playSoundByName(const std::string& name, double volume, bool loop, int delayMs) override {
    SoundManager::playSoundByName(name, volume, loop, delayMs);
  }
  void pauseSoundByName(const std::string& name) override { SoundManager::pauseSoundByName(name); }
  void stopSoundByName(const std::string& name) override { SoundManager::stopSoundByName(name); }
  void stopAll() override { SoundManager::stopAll(); }
  bool isPlaying(const std::string& name) const override {
    auto sound = SoundManager::getSoundByName(name);
    // A name without a sound counts as not playing.
    return sound && sound->isPlaying();
  }
  void fadeAndPlayTo(const std::string& name, double target, double seconds) override {
    if (auto sound = SoundManager::getSoundByName(name)) sound->fadeAndPlayTo(target, seconds);
  }
  void fadeAndStop(const std::string& name, double seconds) override {
    if (auto sound = SoundManager::getSoundByName(name)) sound->fadeAndStop(seconds);
  }
  void updateVolume(double multiplier) override { SoundManager::updateVolume(multiplier); }
};

// A tween without properties serves as a timer. Since it belongs to `target`, removeTweens on that
// target also cancels the wait.
std::shared_ptr<platform::Tween> waitOn(platform::AnimationClock& clock,
                                        const std::shared_ptr<platform::Tweenable>& target, double seconds,
                                        std::function<void()> then) {
  auto wait = clock.tween(target, seconds, {});
  wait->onComplete = std::move(then);
  return wait;
}

}  // namespace

std::shared_ptr<Moravels> Moravels::instance() { return current().lock(); }

void Moravels::resetStatics() {
  VIEWPORT = {};
  currentPackInfo.reset();
  currentLevelInfo.reset();
  active = true;
  current().reset();
  onScreenChange = {};
}

Moravels::~Moravels() = default;

// Kept apart from the constructor because shared_from_this works only once a shared_ptr owns the
// object.
void Moravels::construct() {
  addEventListener(TRANSITION_COMPLETE, [this](platform::Event&) { onTransitionComplete(); });
  current() = std::static_pointer_cast<Moravels>(shared_from_this());
  addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
  // After a lost context the links, inputs and language set earlier still stand, so detection is
  // not repeated.
  if (!Config::recoveringFromLostContext) {
    // Links that already have a sound backend are kept, so one bound beforehand is not replaced.
    if (!Config::links().sounds) {
      Config::Links links;
      links.viewport = [] { return VIEWPORT; };
      links.applicationActive = [] { return active; };
      links.keyboardMapping = [] { Input::keyboardMapping(); };
      links.sounds = std::make_shared<SoundManagerBackend>();
      Config::setLinks(std::move(links));
    }
    // Needs the links in place: detection asks for the viewport and rebuilds the key bindings
    // through them.
    Config::setAvailableInputsAndLanguage();
  }
}

void Moravels::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // These listeners capture `this`, and the stage can outlive the root.
  if (auto stage = listenedStage_.lock()) {
    stage->removeEventListener(activateListener_);
    stage->removeEventListener(deactivateListener_);
  }
  if (fpsListener_) FPSWatcher::instance().removeEventListener(fpsListener_);
  fpsListener_ = 0;
  if (spinner_) animationClock()->removeTweens(spinner_.get());
  // Cancels a start-up wait still running, whose callback would otherwise run finishStartup on a
  // disposed root.
  animationClock()->removeTweens(this);
  if (theme_) theme_->detach();
  theme_.reset();
  // The chain's listeners die with it; once it has ended it holds none.
  if (chainState_ != "ready") AssetsManager::instance().dispatcher.removeAllEventListeners();
  platform::ScreenNavigator::dispose();
}

// --- Start-up chain ------------------------------------------------------------

void Moravels::onAddedToStage() {
  // The chain starts once; adding the root to a stage again does not repeat it.
  removeEventListeners(platform::DisplayEvent::ADDED_TO_STAGE);
  if (auto s = stage()) {
    // Remembered so that dispose can reach the same stage after the root has left it.
    listenedStage_ = s;
    activateListener_ =
        s->addEventListener(platform::Application::ACTIVATE, [this](platform::Event&) { onActivate(); });
    deactivateListener_ =
        s->addEventListener(platform::Application::DEACTIVATE, [this](platform::Event&) { onDeactivate(); });
  }
  startLoadingAll(false);
}

// Passing false leaves SHOW_KESTROVA as it is; it does not switch it on.
void Moravels::startLoadingAll(bool hideKestrova) {
  if (hideKestrova) Config::SHOW_KESTROVA = false;
  chainState_ = "working";
  auto& assets = AssetsManager::instance();
  // Listen before loading, so that an event sent from within the load call is not missed.
  assets.dispatcher.addEventListener(AssetsManager::WORKING_COMPLETE,
                                     [this](platform::Event&) { onWorkingComplete(); });
  assets.loadWorking();
}

void Moravels::onWorkingComplete() {
  chainState_ = "loading";
  // Without the texture loading simply goes on with no spinner.
  if (auto texture = TextureManager::getTexture(std::string(AssetNames::TEXTURE_WORKING))) {
    spinner_ = std::make_shared<platform::Image>(texture);
    // Integer division keeps the centre on a whole pixel: a width of 1281 gives 640.
    spinner_->x = float(int(VIEWPORT.width) / 2);
    spinner_->y = float(int(VIEWPORT.height) / 2);
    PivotChanger::change(*spinner_, PivotChanger::MIDDLE_CENTER);
    addChild(spinner_);
    // One turn takes 3 seconds; 1000 of them last 50 minutes, and finishStartup removes the tween
    // long before that in a normal start.
    auto turn = animationClock()->tween(spinner_, 3, {{"rotation", 2 * M_PI}});
    turn->repeatCount = 1000;
  }
  auto& assets = AssetsManager::instance();
  // Each step registers the listener for the next one just before it starts the load, so the parts
  // arrive strictly one after another.
  assets.dispatcher.addEventListener(AssetsManager::TEXTS_COMPLETE, [this](platform::Event&) {
    AssetsManager::instance().dispatcher.addEventListener(AssetsManager::INTERFACE_COMPLETE, [this](platform::Event&) {
      if (Config::recoveringFromLostContext) {
        onSoundsComplete();  // the sound registry kept every sound
        return;
      }
      AssetsManager::instance().dispatcher.addEventListener(AssetsManager::SOUNDS_COMPLETE,
                                                            [this](platform::Event&) { onSoundsComplete(); });
      AssetsManager::instance().loadSounds_FX();
    });
    AssetsManager::instance().loadInterface();
  });
  assets.loadXMLTexts();
}

void Moravels::onSoundsComplete() {
  chainState_ = "waiting";
  // The wait also means that finishStartup runs from the clock and not inside the dispatch whose
  // listeners it removes.
  waitOn(*animationClock(), shared_from_this(), 1, [this] { finishStartup(); });
}

void Moravels::finishStartup() {
  if (spinner_) animationClock()->removeTweens(spinner_.get());
  animationClock()->removeTweens(this);
  removeChildren(0, -1, true);
  spinner_.reset();
  auto& assets = AssetsManager::instance();
  // Otherwise a later load that sends one of these events would set the start-up chain going
  // again.
  assets.dispatcher.removeAllEventListeners();
  assets.loadEntities();
  platform::TextRenderer::registerFont(FONT_NAME,
                                       platform::applicationFolder().resolve(std::string(AssetNames::FONT_FILE)));
  if (auto s = stage()) theme_ = std::make_shared<MoravelsTheme>(s);
  interfaceReady();
  // Cleared only now, because the steps of the chain read it to decide whether sounds must be
  // loaded.
  Config::recoveringFromLostContext = false;
  chainState_ = "ready";
}

void Moravels::interfaceReady() {
  // Config sets CURSOR to "auto", which takes the last branch.
  if (Config::CURSOR == "hidden") {
    platform::Mouse::hide();
  } else if (Config::CURSOR == "custom") {
    platform::Mouse::hide();
    auto atlas = TextureManager::getAtlas(std::string(AssetNames::ATLAS_INTERFAZ));
    auto s = stage();
    if (auto texture = atlas ? atlas->getTexture("dedo") : nullptr; texture && s) {
      // The shift makes the cursor a sixteenth of the viewport height: 720 gives 45.
      cursor_ = std::make_shared<Cursor>(texture, float(int(VIEWPORT.height) >> 4));
      s->addChild(cursor_);
    }
  } else {
    platform::Mouse::setAutoCursor();
    platform::Mouse::show();
  }
  addScreens();
}

void Moravels::addScreens() {
  addScreen(KESTROVA, [] { return KestrovaScreen::create(); });
  addScreen(CINEMATIC, [] { return std::make_shared<CinematicScreen>(); });
}

// --- Navigation ------------------------------------------------------------------

void Moravels::gotoScreen(const std::string& screenName, std::any params) {
  // A request made during a transition is dropped along with its parameters, not queued.
  if (isTransitionActive()) return;
  // These two screens keep whatever transition is set; going to any other screen installs a fresh
  // quarter-second fade.
  const bool keepsTransition = screenName == GAME || screenName == CINEMATIC;
  // Entering "Game" or "Cinematic" first (after a lost context) still fades.
  if (!keepsTransition || !transition()) setTransition(std::make_shared<platform::FadeTransition>(0.25, "easeInOut"));
  auto screen = showScreen(screenName);
  if (!screen) {
    // A registered name that yields no screen returns quietly; only an unknown name is logged.
    // Either way the parameters are discarded.
    if (!hasScreen(screenName)) platform::log::warning("no screen named \"" + screenName + "\"");
    return;
  }
  // Called before the parameters are stored, so a listener must not expect to find them on the
  // screen yet.
  if (onScreenChange) onScreenChange(screenName);
  if (auto control = std::dynamic_pointer_cast<platform::Control>(screen)) {
    control->storedValue = std::move(params);
  } else {
    // The shown object is no Control, so the parameters wait for the screen that is active once
    // the transition has ended.
    waiting_ = true;
    waitingParams_ = std::move(params);
  }
}

void Moravels::onTransitionComplete() {
  if (waiting_) {
    if (auto control = std::dynamic_pointer_cast<platform::Control>(activeScreen()))
      control->storedValue = std::move(waitingParams_);
    waiting_ = false;
    waitingParams_.reset();
  }
  // An earlier measurement may have left the rate at 30, which would cap the new one; measuring
  // starts from 60.
  platform::Application::instance().setFrameRate(60);
  auto& watcher = FPSWatcher::instance();
  // The id is zero when no measurement is pending, so transitions in quick succession share one
  // listener.
  if (!fpsListener_)
    fpsListener_ = watcher.addEventListener(FPSWatcher::AVERAGE_FPS,
                                            [this](platform::Event& e) { onAverageFps(e.dataAs<double>(60)); });
  watcher.setStage(stage());
  watcher.start();
  if (auto screen = std::dynamic_pointer_cast<platform::Screen>(activeScreen())) screen->onScreenTransitionComplete();
}

void Moravels::onAverageFps(double fps) {
  // One average per transition is enough; dropping the id lets the next transition measure again.
  FPSWatcher::instance().removeEventListener(fpsListener_);
  fpsListener_ = 0;
  // The average is rounded down first: 57.9 becomes 57 and selects 30, while 58.0 keeps 60.
  Config::FRAME_RATE = int(std::floor(fps)) < 58 ? 30 : 60;
  platform::Application::instance().setFrameRate(Config::FRAME_RATE);
}

// --- Background ------------------------------------------------------------------

void Moravels::onDeactivate() {
  SoundManager::pausePlayingSounds();
  // From here on playFx pauses each effect right after starting it.
  active = false;
  if (activeScreenID() == GAME)
    if (auto game = std::dynamic_pointer_cast<PausableScreen>(activeScreen())) game->pause();
}

void Moravels::onActivate() {
  // This also releases effects that playFx started and paused while the game was in the
  // background.
  SoundManager::resumePausedSounds();
  active = true;
  if (activeScreenID() == GAME)
    if (auto game = std::dynamic_pointer_cast<PausableScreen>(activeScreen())) game->resume(true);
}

}  // namespace moravels
