/*
 * Shows a logo on a plain backdrop, then hands control to the navigator root after a timed wait.
 * The wait starts when the screen transition completes. The timer's callback uses this screen
 * through a bare pointer, so both dispose and the destructor stop it; an id of 0 means no timer is
 * pending.
 */
#include "screens/KestrovaScreen.h"

#include "app/Moravels.h"
#include "assets/AssetNames.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

std::shared_ptr<KestrovaScreen> KestrovaScreen::create() {
  auto screen = std::make_shared<KestrovaScreen>();
  screen->addChild(std::make_shared<platform::Quad>(Moravels::VIEWPORT.width, Moravels::VIEWPORT.height, 0x3DCCCC));
  return screen;
}

KestrovaScreen::KestrovaScreen() { touchable = false; }

KestrovaScreen::~KestrovaScreen() { stopTimer(); }

void KestrovaScreen::initialize() {
  auto atlas = TextureManager::getAtlas(std::string(AssetNames::ATLAS_SCREENS));
  auto texture = atlas ? atlas->getTexture("logoQZ") : nullptr;
  if (!texture) return;
  auto logo = std::make_shared<platform::Image>(texture);
  const float w = Moravels::VIEWPORT.width, h = Moravels::VIEWPORT.height;
  logo->pivotX = float(int(texture->width()) / 2);
  logo->pivotY = 0.6f * texture->height();
  // The logo spans three quarters of the view: 300 wide in a view of 400.
  logo->setScale(0.75f * w / texture->width());
  logo->x = float(int(w) / 2);
  logo->y = float(int(h) / 2);
  addChild(logo);
}

void KestrovaScreen::onScreenTransitionComplete() {
  // A repeated call restarts the wait instead of leaving two timers running.
  stopTimer();
  timer_ = platform::appClock().setTimeout(
      [this] {
        // Cleared before the hand-over, so a later stopTimer does not try to cancel a timer that
        // has already fired.
        timer_ = 0;
        if (auto root = Moravels::instance()) root->afterKest();
      },
      DELAY_MS);
}

void KestrovaScreen::stopTimer() {
  if (timer_) platform::appClock().clearTimer(timer_);
  timer_ = 0;
}

void KestrovaScreen::dispose() {
  stopTimer();
  platform::Screen::dispose();
}

}  // namespace moravels
