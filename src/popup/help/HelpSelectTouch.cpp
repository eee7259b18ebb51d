#include "popup/help/HelpSelectTouch.h"

#include "app/Moravels.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/ui/Button.h"
#include "popup/GamePopUpHost.h"
#include "popup/help/HelpStates.h"
#include "popup/help/assets/Hand.h"

namespace moravels::helpwidgets {

namespace {
using namespace states;
namespace Transitions = platform::Transitions;

// The select widget whose scale the hand wears now. A second one composed
// before the first has gone inherits the first's remembered scale, so the
// hand is never left at a pop-up's scale.
std::weak_ptr<HelpSelectTouch>& scaler() {
  static std::weak_ptr<HelpSelectTouch> widget;
  return widget;
}

// Where the hand points: three quarters across the button, half way down.
platform::Point targetOf(const platform::DisplayObject& button) {
  return {button.x + 0.75f * button.width(), button.y + float(int(button.height() / 2))};
}
}  // namespace

HelpSelectTouch::~HelpSelectTouch() {
  if (auto row = row_.lock()) row->removeEventListener(rowId_);
}

void HelpSelectTouch::start() {
  // Our place is known only once the pop-up is on the game screen.
  addedId_ =
      addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event& event) { compose(event); });
}

void HelpSelectTouch::compose(platform::Event&) {
  removeEventListener(addedId_);
  auto row = parent();
  auto popUp = row ? row->parent() : nullptr;
  auto game = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(popUp ? popUp->parent() : nullptr);
  auto host = std::dynamic_pointer_cast<GamePopUpHost>(game);
  auto btnTolbo = host ? host->creatureButton("Tolbo") : nullptr,
       btnGurdok = host ? host->creatureButton("Gurdok") : nullptr;
  if (!btnTolbo || !btnGurdok || !Hand::instance()) {
    platform::log::warning("the select help works on the game screen only: nothing shown");
    return;
  }
  std::weak_ptr<HelpSelectTouch> weak = std::static_pointer_cast<HelpSelectTouch>(shared_from_this());
  row_ = row;
  rowId_ = row->addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE, [weak](platform::Event&) {
    if (auto self = weak.lock()) self->onRowLeft();
  });
  setScale(1);
  x = y = 0;

  // The hand keeps the size it would have in the pop-up.
  const auto& hand = Hand::instance();
  if (auto other = scaler().lock(); other && other.get() != this && other->scaledHand_.lock() == hand) {
    oldScaleX = other->oldScaleX;
    oldScaleY = other->oldScaleY;
  } else {
    oldScaleX = hand->fingerScaleX();
    oldScaleY = hand->fingerScaleY();
  }
  scaler() = weak;
  scaledHand_ = hand;

  // Topmost on the game screen, so our coordinates are the screen's.
  game->addChild(shared_from_this());
  takeHand();
  hand->setFingerScaleX(row->scaleX);
  hand->setFingerScaleY(row->scaleY);

  const platform::Point tolbo = targetOf(*btnTolbo), gurdok = targetOf(*btnGurdok);
  const double cx = int(Moravels::VIEWPORT.width / 2), cy = int(Moravels::VIEWPORT.height / 2);
  auto pointAt = [&](platform::Point p) {
    return set(hand, {{"x", double(p.x)}, {"y", double(p.y)}}, 1, Transitions::EASE_OUT);
  };
  auto press = set(hand, {{"touching", true}});
  auto release = set(hand, {{"touching", false}});
  auto beat = wait(0.33);
  playLoop({set(hand, {{"x", cx}, {"y", cy}, {"fingers", 1.0}, {"touching", false}}), beat, pointAt(tolbo), beat, press,
            beat, release, beat, pointAt(gurdok), beat, press, beat, release, wait(1.32)});
}

void HelpSelectTouch::onRowLeft() {
  if (auto row = row_.lock()) row->removeEventListener(rowId_);
  row_.reset();
  restoreHandScale();
  removeFromParent(false);
  dispose();
}

void HelpSelectTouch::restoreHandScale() {
  if (scaler().lock().get() != this) return;
  scaler().reset();
  if (auto hand = scaledHand_.lock()) {
    hand->setFingerScaleX(oldScaleX);
    hand->setFingerScaleY(oldScaleY);
  }
}

void HelpSelectTouch::dispose() {
  if (isDisposed()) return;
  // Also when the game screen goes without leaving the stage first.
  restoreHandScale();
  HelpBase::dispose();
}

}  // namespace moravels::helpwidgets
