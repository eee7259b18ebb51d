/*
 * Each arrival on the stage starts a tween that animates nothing and serves as a timer; its end
 * navigates, and dispose removes it first if the screen goes early.
 */
#include "screens/FooScreenRedirect.h"

#include "app/Moravels.h"
#include "platform/display/Tween.h"

namespace moravels {

std::string FooScreenRedirect::redirectTo;

FooScreenRedirect::FooScreenRedirect() {
  touchable = false;
  addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) {
    // Copied now, so a later change of the static does not redirect this wait.
    std::string target = redirectTo;
    auto root = Moravels::instance();
    if (!root) return;
    auto wait = root->animationClock()->tween(shared_from_this(), DELAY_SECONDS, {});
    wait->onComplete = [target] {
      if (auto r = Moravels::instance()) r->gotoScreen(target);
    };
  });
}

void FooScreenRedirect::dispose() {
  if (auto root = Moravels::instance()) root->animationClock()->removeTweens(this);
  platform::Screen::dispose();
}

}  // namespace moravels
