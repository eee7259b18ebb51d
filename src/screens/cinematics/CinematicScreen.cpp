/*
 * Loads the atlases of the current cutscene, plays it and moves on through the catalogue. Setting
 * up creates the cutscene and starts two loader queues; once both are complete the atlases are
 * processed and the cutscene starts, and its end callback moves the buttons to the centre. Leaving
 * takes two steps: a button stops and disposes the cutscene and asks for another screen, while the
 * atlases are freed later, on a completed transition or on disposal. The flags started_, left_ and
 * freed_ keep these steps from repeating or running out of turn.
 */
#include "screens/cinematics/CinematicScreen.h"

#include "app/AssetsImporter.h"
#include "app/Moravels.h"
#include "assets/AssetNames.h"
#include "assets/AssetsManager.h"
#include "packsInfo/LevelInfo.h"
#include "packsInfo/PackInfo.h"
#include "platform/core/Log.h"
#include "platform/loader/LoaderQueue.h"
#include "screens/FooScreenRedirect.h"
#include "screens/cinematics/Cinematic.h"
#include "screens/cinematics/CinematicClasses.h"
#include "utils/SequenceManager.h"

namespace moravels {

CinematicScreen::CinematicScreen() {
  backButtonHandler = [this] { onBack(); };
  // One name stands for the whole set, since all classes are registered together. Later screens
  // find it and skip the work.
  if (!AssetsImporter::isRegistered(cinematicClassName("Pack0Level0"))) registerCinematicClasses();
}

CinematicScreen::~CinematicScreen() = default;

void CinematicScreen::onBack() { onLevels(); }

void CinematicScreen::initialize() {
  // The callbacks hold the screen weakly, because the screen itself owns the cutscene, buttons and
  // queues that store them; a strong pointer would form a cycle and keep it alive.
  std::weak_ptr<CinematicScreen> self = std::static_pointer_cast<CinematicScreen>(shared_from_this());
  if (Moravels::currentLevelInfo) currentScene = Moravels::currentLevelInfo->levelId;
  // If no maker is found or the making throws, screen stays null and setup goes on, so the player
  // still gets buttons to leave with.
  try {
    screen = AssetsImporter::getClass<CinematicMaker>(cinematicClassName(currentScene))(
        [self] {
          if (auto s = self.lock()) s->menuState2();
        },
        true);
  } catch (const std::exception& e) {
    platform::log::error("no cutscene for \"" + currentScene + "\": " + e.what());
  }

  // Borrowed atlases come first and the cutscene's own last: Pack2Level0 gives {"Pack1Level0",
  // "Pack2Level0"}. freeMemory walks the same list.
  forLoad = screen ? screen->forLoad : std::vector<std::string>{};
  forLoad.push_back(currentScene);
  pngLoader = platform::LoaderQueue::create("cinematic_png");
  xmlLoader = platform::LoaderQueue::create("cinematic_xml");
  auto& assets = AssetsManager::instance();
  for (const auto& sceneName : forLoad) {
    std::vector<AssetsManager::FileRecord> files;
    try {
      files = assets.getURLsWithPattern(std::string(AssetNames::CINEMATICS_DIR) + "/", sceneName);
    } catch (const std::exception& e) {
      platform::log::error(std::string("cutscene atlases not listed: ") + e.what());
    }
    // Textures and their XML go to separate queues, and other extensions are skipped. After a
    // failed listing the list is empty and this adds nothing.
    for (const auto& file : files) {
      if (file.extension == AssetNames::TEXTURE_EXTENSION)
        pngLoader->appendRaw(file.url, file.name);
      else if (file.extension == "xml")
        xmlLoader->appendXml(file.url, file.name);
    }
  }
  // Either queue may finish last, so both report to the same handler. The listeners are attached
  // before the queues start, so that no completion is missed.
  for (const auto& queue : {pngLoader, xmlLoader})
    queue->addEventListener(platform::LoaderQueue::COMPLETE, [self](platform::Event&) {
      if (auto s = self.lock()) s->TextureComplete();
    });

  const float W = Moravels::VIEWPORT.width, H = Moravels::VIEWPORT.height;
  // Set before the buttons and states are made, since both read it.
  buttonSize = 0.15f * H;
  btnReplay = makeButton("Replay", &CinematicScreen::onRestart);
  btnLevels = makeButton("Levels", &CinematicScreen::onLevels);
  btnNext = makeButton("Continue", &CinematicScreen::onNext);
  buttonContainer = std::make_shared<platform::Sprite>();
  buildStates(W, H);
  for (const auto& button : {btnNext, btnReplay, btnLevels}) buttonContainer->addChild(button);
  stateManager->showState(s1);

  pngLoader->start();
  xmlLoader->start();
}

std::shared_ptr<platform::Button> CinematicScreen::makeButton(const char* buttonName,
                                                              void (CinematicScreen::*handler)()) {
  auto button = std::make_shared<platform::Button>();
  button->name = buttonName;
  button->setSize(buttonSize, buttonSize);
  std::weak_ptr<CinematicScreen> self = std::static_pointer_cast<CinematicScreen>(shared_from_this());
  button->addEventListener(platform::ControlEvent::TRIGGERED, [self, handler](platform::Event&) {
    if (auto s = self.lock()) ((*s).*handler)();
  });
  return button;
}

void CinematicScreen::buildStates(float W, float H) {
  stateManager = std::make_unique<StateManager>();
  const int halfW = int(W) >> 1;
  auto place = [](State& state, const std::shared_ptr<platform::Button>& button, double itemX, double itemY, double b) {
    state.addItem(StateItem(button, {{"x", itemX}, {"y", itemY}, {"width", b}, {"height", b}}));
  };
  // Playing state: a small row in the bottom right corner. With W 800 and H 450, b is 67.5, so the
  // buttons stand at x 557, 638 and 719 and y 369, with gaps of 0.2 b.
  s1 = std::make_shared<State>();
  double b = buttonSize;
  place(*s1, btnLevels, W - 3.6 * b, H - 1.2 * b, b);
  place(*s1, btnReplay, W - 2.4 * b, H - 1.2 * b, b);
  place(*s1, btnNext, W - 1.2 * b, H - 1.2 * b, b);
  // End state: a larger row centred on the screen. With the same viewport b is 112.5 and halfB 56,
  // which puts the buttons at x 226.25, 344 and 461 and y 304, about 5 units apart.
  s2 = std::make_shared<State>();
  b = 0.25 * H;
  const int halfB = int(b) >> 1;
  const double rowY = 0.8 * H - halfB;
  place(*s2, btnLevels, halfW - 1.5 * b - 5, rowY, b);
  place(*s2, btnReplay, halfW - halfB, rowY, b);
  place(*s2, btnNext, halfW + halfB + 5, rowY, b);
  stateManager->addState({s1, s2});
}

// The first queue to finish returns at the second check, and the other one gets through. The
// atlases are processed before init because the scenes take their clips from them there. The
// buttons are added after the cutscene so that they lie on top of it.
void CinematicScreen::TextureComplete() {
  if (left_ || freed_ || started_ || !pngLoader || !xmlLoader) return;
  if (!pngLoader->isComplete() || !xmlLoader->isComplete()) return;
  started_ = true;
  AssetsManager::instance().processCompressedAtlases(pngLoader, xmlLoader, "");
  if (screen) addChild(screen);
  addChild(buttonContainer);
  if (screen) screen->init();
}

void CinematicScreen::onScreenTransitionComplete() {
  auto root = Moravels::instance();
  // A nonzero listener id means the screen is already subscribed, so a second call adds nothing.
  if (!root || navigatorListener_) return;
  navigator_ = root;
  std::weak_ptr<CinematicScreen> self = std::static_pointer_cast<CinematicScreen>(shared_from_this());
  navigatorListener_ = root->addEventListener(platform::ScreenNavigator::TRANSITION_COMPLETE, [self](platform::Event&) {
    if (auto s = self.lock()) s->freeMemory();
  });
}

void CinematicScreen::menuState2() {
  if (stateManager) stateManager->showState(s2);
}

void CinematicScreen::onRestart() {
  // Ignored before the start, when init has not run yet, and after leaving, when the cutscene has
  // been disposed.
  if (!screen || !started_ || left_) return;
  screen->stop();
  screen->restart();
  stateManager->showState(s1);
}

bool CinematicScreen::leave() {
  auto root = Moravels::instance();
  // A press refused during a transition leaves left_ false, so the same button works once the
  // transition is over. After a successful call every further one returns false, so only one
  // navigation is requested.
  if (left_ || (root && root->isTransitionActive())) return false;
  left_ = true;
  // Loads still running are dropped: nothing starts or registers after leaving.
  for (const auto& queue : {pngLoader, xmlLoader})
    if (queue && !queue->isComplete()) queue->cancel();
  if (screen) {
    screen->stop();
    screen->dispose();
  }
  return true;
}

void CinematicScreen::onLevels() {
  if (!leave()) return;
  if (auto root = Moravels::instance()) root->gotoScreen(Moravels::LEVELS);
}

void CinematicScreen::onNext() {
  if (!leave()) return;
  showNextScreen();
}

void CinematicScreen::showNextScreen() {
  auto root = Moravels::instance();
  const auto& pack = Moravels::currentPackInfo;
  const auto& entry = Moravels::currentLevelInfo;
  if (!root || !pack || !entry) return;
  // entry refers to currentLevelInfo itself, so the index is read before that is reassigned below.
  // In a pack of five, index 3 leads to entry 4, while index 4 gives 5, which is past the end and
  // leads to the pack list.
  const std::size_t next = std::size_t(entry->index) + 1;
  if (next < pack->levelsInfo.size()) {
    Moravels::currentLevelInfo = pack->levelsInfo[next];
    if (Moravels::currentLevelInfo->isCinematic) {
      // A cutscene that follows a cutscene goes by way of the redirect screen, whose target is set
      // before the navigation.
      FooScreenRedirect::redirectTo = Moravels::CINEMATIC;
      root->gotoScreen(Moravels::REDIRECT);
    } else {
      root->gotoScreen(Moravels::GAME);
    }
  } else {
    root->gotoScreen(Moravels::PACKS);
  }
}

void CinematicScreen::freeMemory() {
  if (freed_) return;
  // Set first, so that a nested or later call, from the listener or from dispose, does nothing.
  freed_ = true;
  if (auto navigator = navigator_.lock()) navigator->removeEventListener(navigatorListener_);
  navigatorListener_ = 0;
  for (auto& queue : {pngLoader, xmlLoader})
    if (queue) queue->dispose();
  if (stateManager) stateManager->dispose();
  if (screen) screen->dispose();
  // The children go before the atlases, so no clip is left on display with its textures already
  // freed.
  removeChildren(0, -1, true);
  for (const auto& atlasName : forLoad) SequenceManager::disposeAtlas(atlasName);
}

void CinematicScreen::dispose() {
  if (isDisposed()) return;
  freeMemory();
  platform::Screen::dispose();
}

}  // namespace moravels
