/*
 * Ties a back button listener on the application to the time the screen spends on the stage. The
 * application is outside the display tree, so the listener, which captures this, must also be
 * removed on disposal and destruction.
 */
#include "platform/ui/Screen.h"

#include "platform/runtime/Application.h"

namespace platform {

Screen::Screen() {
  addEventListener(DisplayEvent::ADDED_TO_STAGE, [this](Event&) { listenForBackButton(true); });
  addEventListener(DisplayEvent::REMOVED_FROM_STAGE, [this](Event&) { listenForBackButton(false); });
}

Screen::~Screen() { listenForBackButton(false); }

void Screen::listenForBackButton(bool on) {
  Application& app = Application::instance();
  // Any earlier registration is dropped first, so repeated calls with true never leave two
  // listeners.
  if (backSource_) {
    // A replaced application (tests) took its listeners with it.
    if (backSource_ == &app) app.removeEventListener(backListener_);
    backSource_ = nullptr;
  }
  if (!on) return;
  backSource_ = &app;
  backListener_ = app.addEventListener(Application::BACK_BUTTON, [this](Event&) {
    if (!backButtonHandler) return;
    auto keep = shared_from_this();  // the handler may leave the screen
    // Calling a copy keeps the function alive if it replaces backButtonHandler or disposes the
    // screen, which clears it.
    auto handler = backButtonHandler;
    handler();
  });
}

void Screen::dispose() {
  if (isDisposed()) return;
  listenForBackButton(false);
  backButtonHandler = nullptr;
  Control::dispose();
}

}  // namespace platform
