/*
 * Connects the application's events and loop hooks to one replaceable display engine. Start-up
 * goes through onAdded, which sets the viewport and the entity makers that a new engine and its
 * screens rely on, then calls initEngine. A restart event only raises a flag, and
 * processPendingRestart acts on it from the timer, advanceTime or render. The engine may be null
 * after a teardown, so each path that uses it tests for that. What one engine leaves behind is
 * cleared in tearDownEngine, while shutdown also releases what rebuilds keep.
 */
#include "app/MoravelsMain.h"

#include "inputHub/InputHub.h"

#include "app/AssetsImporter.h"
#include "app/Config.h"
#include "app/Moravels.h"
#include "app/MoravelsSingleplayer.h"
#include "assets/AssetsManager.h"
#include "entities/EntityClasses.h"
#include "inputHub/InputHub.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/Renderer.h"
#include "platform/loader/LoaderQueue.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/Mixer.h"
#include "popup/help/assets/Hand.h"
#include "utils/SequenceManager.h"
#include "utils/SoundManager.h"
#include "utils/TextureManager.h"

namespace moravels {

const std::string MoravelsMain::GAME_VERSION = MORAVELS_VERSION;
std::function<void()> MoravelsMain::disposeHelpHand = [] { Hand::disposeInstance(); };

namespace {
// Sound ends still reach the game while the engine is stopped.
constexpr std::int64_t kBackgroundMixerPumpMs = 50;
}  // namespace

// The clock is the shared main one and is handed to every engine built here, which is why a
// teardown has to purge it.
MoravelsMain::MoravelsMain(std::shared_ptr<platform::Renderer> renderer, platform::Application& application)
    : renderer_(std::move(renderer)), application_(application), clock_(platform::AnimationClock::main()) {
  // The keys come from the build or the environment and are never logged.
  platform::AnalyticsClient::instance().start(platform::AnalyticsKeys::resolve(MORAVELS_SECRET_KEY, MORAVELS_GAME_KEY),
                                              GAME_VERSION);
  AssetsImporter::knownClassNames();  // the classes made by name are part of the program
  application_.setKeepAwake(true);
  application_.setErrorHandler(platform::AnalyticsClient::instance().unhandledErrorHandler());
}

MoravelsMain::~MoravelsMain() { shutdown(); }

// Held weakly so this class does not prolong the root's life; null before the first engine and
// once the root is destroyed.
std::shared_ptr<MoravelsSingleplayer> MoravelsMain::root() const { return root_.lock(); }

void MoravelsMain::onAdded() {
  // A second pass would register the listeners twice and replace the running engine.
  if (added_) return;
  added_ = true;
  listeners_.push_back(
      application_.addEventListener(platform::Application::ACTIVATE, [this](platform::Event&) { onActivate(); }));
  listeners_.push_back(
      application_.addEventListener(platform::Application::DEACTIVATE, [this](platform::Event&) { onDeactivate(); }));
  listeners_.push_back(application_.addEventListener(Moravels::RESTART_ENGINE, [this](platform::Event&) {
    // Repeated requests before the timer fires share one timer and end in one rebuild.
    restartPending_ = true;
    // In the background no frame comes; the next timer round is safe too.
    if (!restartTimer_)
      restartTimer_ = platform::appClock().setTimeout(
          [this] {
            // Zeroed before the rebuild, so a request raised during it can schedule a new timer.
            // If a frame has already done the rebuild, the call below finds the flag down and does
            // nothing.
            restartTimer_ = 0;
            processPendingRestart();
          },
          0);
  }));
  Moravels::VIEWPORT = {0, 0, float(application_.stageWidth()), float(application_.stageHeight())};
  // The level entities' makers, before any screen loads a level.
  registerEntityClasses();
  initEngine();
}

// The engine stops first and is destroyed last, so the managers are emptied while the object
// behind engine_ still exists.
void MoravelsMain::tearDownEngine() {
  if (!engine_) return;
  engine_->stop();
  AssetsManager::instance().stopAll();
  clock_->purge();
  if (disposeHelpHand) disposeHelpHand();
  SoundManager::stopAll();
  TextureManager::dispose();
  SequenceManager::dispose();
  engine_->dispose();
  engine_.reset();
}

void MoravelsMain::initEngine() {
  // Lowered before the work starts, so a request made while the new engine is being built is kept
  // for another round.
  restartPending_ = false;
  tearDownEngine();
  engine_ = std::make_unique<platform::DisplayEngine>(renderer_, Moravels::VIEWPORT.width, Moravels::VIEWPORT.height,
                                                      0x000000, clock_);
  ++enginesBuilt_;
  auto root = MoravelsSingleplayer::create(engine_.get());
  // Recorded before addChild, so root() already answers while the root reacts to being added.
  root_ = root;
  engine_->start();
  engine_->stage()->addChild(root);
}

void MoravelsMain::processPendingRestart() {
  // The shutDown_ test keeps a late request from building an engine after the final teardown.
  if (restartPending_ && !shutDown_) initEngine();
}

// The stage hears of the change before its engine stops; onActivate likewise tells the stage
// before it starts the engine.
void MoravelsMain::onDeactivate() {
  application_.setFrameRate(0);
  if (!engine_ || !engine_->stage()) return;
  engine_->stage()->dispatchEventWith(platform::Application::DEACTIVATE);
  engine_->stop();
}

void MoravelsMain::onActivate() {
  application_.setFrameRate(Config::FRAME_RATE);
  if (!engine_ || !engine_->stage()) return;
  engine_->stage()->dispatchEventWith(platform::Application::ACTIVATE);
  engine_->start();
}

void MoravelsMain::installHooks() {
  application_.addEventHook([this](const platform::SystemEvent& event) { handleEvent(event); });
  application_.setAnimationHook([this](double seconds) { advanceTime(seconds); });
  application_.setRenderHook([this] { render(); });
  mixerTimer_ = platform::appClock().setInterval([] { platform::Mixer::instance()->pump(); }, kBackgroundMixerPumpMs);
}

void MoravelsMain::handleEvent(const platform::SystemEvent& event) {
  if (engine_) engine_->handleEvent(event);
}

void MoravelsMain::advanceTime(double seconds) {
  // Done first, so this step advances the new engine and not one about to be discarded.
  processPendingRestart();
  platform::Mixer::instance()->pump();
  platform::LoaderQueue::pumpAll();
  if (engine_) engine_->advanceTime(seconds);
}

void MoravelsMain::render() {
  processPendingRestart();
  if (engine_) engine_->render();
}

void MoravelsMain::shutdown() {
  if (shutDown_) return;
  // Raised before the teardown, so neither a nested call nor a restart request can start over
  // halfway.
  shutDown_ = true;
  if (restartTimer_) platform::appClock().clearTimer(restartTimer_);
  if (mixerTimer_) platform::appClock().clearTimer(mixerTimer_);
  restartTimer_ = mixerTimer_ = 0;
  for (auto id : listeners_) application_.removeEventListener(id);
  listeners_.clear();
  tearDownEngine();
  // The end of the run: what lives across rebuilds goes too.
  InputHub::releaseGestures();
  AssetsManager::resetInstance();
  SoundManager::clear();
  TextureManager::clearAll();
}

}  // namespace moravels
