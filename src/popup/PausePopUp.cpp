/*
 * Lays out three buttons over a paused game and turns each press into a call on the game screen
 * found among the parents. The advert banner is shown at the end of build and hidden again by all
 * three answers. Only Play closes the pop-up here; Levels and Replay just call the screen's finish
 * or restart.
 */
#include "popup/PausePopUp.h"

#include "app/Moravels.h"
#include "data/AdManager.h"
#include "popup/GamePopUpParts.h"

namespace moravels {

namespace {
unsigned frameSide() { return unsigned(intHalf(Moravels::VIEWPORT.height)); }
}  // namespace

PausePopUp::PausePopUp() : PopUp("", false, frameSide(), frameSide(), true) {}

std::shared_ptr<GamePopUpHost> PausePopUp::game() const { return gameScreenAbove(*this); }

std::shared_ptr<platform::Button> PausePopUp::makeButton(const std::string& token, float size,
                                                         void (PausePopUp::*fn)()) {
  return makeGameButton(token, size, whileAlive([this, fn] { (this->*fn)(); }));
}

void PausePopUp::build() {
  currentHeight = unsigned(int(0.5 * Moravels::VIEWPORT.height));
  // For a viewport 810 high, currentHeight is 405 and buttonSize 121 (121.5 cut), so Play is 217.8
  // wide and Replay starts at 151.25.
  buttonSize = int(0.3 * currentHeight);
  PopUp::build();
  btnPlay = makeButton("Play", 1.8f * float(buttonSize), &PausePopUp::onClose);
  btnLevels = makeButton("Levels", float(buttonSize), &PausePopUp::onLevels);
  btnReplay = makeButton("Replay", float(buttonSize), &PausePopUp::onRestart);
  buttonsContainer = std::make_shared<platform::Sprite>();
  btnLevels->x = 0;
  btnReplay->x = 1.25f * float(buttonSize);
  buttonsContainer->addChild(btnLevels);
  buttonsContainer->addChild(btnReplay);
  if (layout) layout->gap = 0;
  if (container) {
    container->y = bgRectangle.y;
    container->addChild(btnPlay);
    container->addChild(buttonsContainer);
  }
  AdManager::instance().showBanner();
}

void PausePopUp::onClose() {
  // Look the screen up first: the base onClose leaves the parent, after which game() finds
  // nothing.
  auto screen = game();
  if (screen) screen->resume();
  AdManager::instance().hideBanner();
  PopUp::onClose();
}

void PausePopUp::onRestart() {
  AdManager::instance().hideBanner();
  if (auto screen = game()) screen->restart();
}

void PausePopUp::onLevels() {
  AdManager::instance().hideBanner();
  if (auto screen = game()) screen->finish();
}

}  // namespace moravels
