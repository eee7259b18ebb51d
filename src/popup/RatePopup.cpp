/*
 * Asks for a rating with a banner, a message and three buttons stacked in the container. build
 * creates them; popUpReady then measures the buttons and the text and leaves the banner the height
 * that remains. Each answer sends its own analytics event, tells the rate manager and closes.
 */
#include "popup/RatePopup.h"

#include <algorithm>
#include <cmath>

#include "data/MoravelsRateManager.h"
#include "display/ui/Label.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/display/AnimationClock.h"
#include "platform/runtime/OpenURL.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/MultilangString.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {
unsigned frameSize() { return unsigned(0.85 * PopUpBase::viewport().height); }
}  // namespace

std::string RatePopup::withApplicationName(const std::string& textId) {
  std::string text = MultilangString::getValueFrom(textId);
  const std::string placeholder = "{applicationName}";
  if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), APPLICATION_NAME);
  return text;
}

RatePopup::RatePopup() : PopUp(withApplicationName("rateTitle"), false, frameSize(), frameSize(), true) {}

void RatePopup::build() {
  PopUp::build();
  const float H = viewport().height;
  layout->gap = float(int(0.025 * H));

  auto atlas = TextureManager::getAtlas("interfaz");
  banner_ = atlas ? atlas->getImage("winner") : nullptr;
  if (banner_) {
    banner_->setHeight(0.2f * H);
    // setHeight changes only the vertical scale, so it is copied across to keep the picture's
    // proportions.
    banner_->scaleX = banner_->scaleY;
    banner_->pivotX = banner_->pivotY = 0;
    container->addChild(banner_);
  }

  message = Label::create();
  message->setWrapWidth(0.8 * H);
  message->setColor(0xFFCC00);
  message->setFontSize(Label::NORMAL);
  message->setAlign(Label::CENTER);
  message->setText(withApplicationName("rateMessage"));
  container->addChild(message);

  btnRate = makeButton("rateRate", "white medium", &RatePopup::onRate);
  btnRemind = makeButton("rateRemind", "white small", &RatePopup::onRemind);
  btnCancel = makeButton("rateCancel", "white link small", &RatePopup::onCancel);

  platform::AnalyticsClient::instance().addDesignEvent("Rate:show", 1);
}

std::shared_ptr<platform::Button> RatePopup::makeButton(const std::string& textId, const std::string& style,
                                                        void (RatePopup::*answer)()) {
  auto button = std::make_shared<platform::Button>();
  button->name = style;
  button->setLabel(MultilangString::getValueFrom(textId));
  std::weak_ptr<platform::Button> weakButton = button;
  // The listener holds its button weakly; a shared pointer here would make the button own itself
  // and never be freed.
  button->addEventListener(platform::ControlEvent::TRIGGERED, [this, answer, weakButton](platform::Event&) {
    auto pressed = weakButton.lock();
    if (!pressed || isDisposed()) return;
    // Closing disposes the button that is still reporting its
    // press: keep it until the next frame.
    platform::AnimationClock::main()->delayFrames([pressed] {}, 1);
    (this->*answer)();
  });
  container->addChild(button);
  return button;
}

void RatePopup::popUpReady() {
  PopUp::popUpReady();  // the buttons are styled as the container reaches the stage
  fitContent();
}

void RatePopup::fitContent() {
  const float H = viewport().height;
  const float module = float(int(H / 12));
  float taken = 0;
  int items = 0;
  for (const auto& button : {btnRate, btnRemind, btnCancel}) {
    if (!button) continue;
    button->validate();
    if (const auto label = button->labelControl()) {
      // The theme makes a text button one module high; a larger text keeps clear of the skin's rim.
      const float needed = std::ceil(label->textHeight() + 0.3f * module);
      if (button->height() < needed) button->setHeight(needed);
      button->validate();
    }
    taken += button->height();
    ++items;
  }
  if (message) taken += float(message->textHeight()), ++items;
  if (banner_) {
    // The banner is not counted in items, so items equals the number of gaps: five things in a
    // column have four. With a container 400 high, 280 taken by the items and a gap of 15, the
    // room is 400 - 280 - 60 = 60.
    taken += float(items) * layout->gap;
    const float room = std::floor(containerRectangle.height - taken);
    // The banner never exceeds the height build gave it, and falls to 0 when the buttons and text
    // already fill the container.
    banner_->setHeight(std::clamp(room, 0.0f, 0.2f * H));
    banner_->scaleX = banner_->scaleY;
  }
  // The children changed size, so the container has to place them again.
  container->invalidate();
  container->validate();
}

void RatePopup::onRate() {
  platform::AnalyticsClient::instance().addDesignEvent("Rate:rate", 1);
  // Told before the link is opened, so the answer stands even if opening fails.
  MoravelsRateManager::instance().notShowAgain();
  platform::openURL(MoravelsRateManager::storeReviewLink());  // the result is not checked
  onClose();
}

void RatePopup::onRemind() {
  platform::AnalyticsClient::instance().addDesignEvent("Rate:remind", 1);
  MoravelsRateManager::instance().remindLater();
  onClose();
}

void RatePopup::onCancel() {
  platform::AnalyticsClient::instance().addDesignEvent("Rate:cancel", 1);
  MoravelsRateManager::instance().notShowAgain();
  onClose();
}

void RatePopup::onClose() {
  // The parent may hold the last reference to this pop-up; keep lets the function finish after it
  // is removed. The children are disposed here because the base onClose only detaches, so a closed
  // pop-up cannot be shown again.
  auto keep = shared_from_this();
  disposeChildren();
  PopUp::onClose();
}

}  // namespace moravels
