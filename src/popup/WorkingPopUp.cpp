/*
 * Builds a spinner from a turning gear and an optional label, and centres it in a screen-sized
 * container with scrolling off. A message given at construction waits in message_ until build()
 * has made the spinner and the container, then goes through the same setMessage() that later calls
 * use. Calling setMessage() before build() would reach null pointers.
 */
#include "popup/WorkingPopUp.h"

#include <numbers>

#include "platform/display/AnimationClock.h"
#include "platform/ui/Layout.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

void WorkingPopUp::build() {
  PopUpBase::build();
  const auto vp = viewport();

  // The gear, centred on the spinner's origin, over an invisible quad.
  working = std::make_shared<platform::Sprite>();
  auto hit = std::make_shared<platform::Quad>(SIZE, SIZE);
  hit->alpha = 0;
  hit->x = hit->y = -SIZE / 2;
  working->addChild(hit);
  auto atlas = TextureManager::getAtlas("interfaz");
  if (auto gear = atlas ? atlas->getImage("gear") : nullptr) {
    gear->setWidth(SIZE);
    gear->setHeight(SIZE);
    gear->pivotX = gear->quadWidth() / 2;
    gear->pivotY = gear->quadHeight() / 2;
    working->addChild(gear);
    // One turn every 3 s while shown.
    auto spin = std::make_shared<platform::Tween>(gear, 3.0);
    spin->animate("rotation", 2 * std::numbers::pi);
    spin->repeatCount = 0;
    startTween(spin);
  }
  // The content spans -48 to 48 around the origin; a pivot of -48 shifts it to 0 to 96, so its
  // left edge falls on the spinner's x.
  working->pivotX = -float(intHalf(SIZE));

  auto layout = std::make_shared<platform::VerticalLayout>();
  layout->setPadding(24);
  layout->gap = 0;
  layout->horizontalAlign = platform::LayoutAlign::CENTER;
  layout->verticalAlign = platform::LayoutAlign::MIDDLE;
  container = std::make_shared<platform::ScrollContainer>();
  container->horizontalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  container->verticalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  container->hasElasticEdges = false;
  container->setLayout(layout);
  container->setSize(vp.width, vp.height);
  container->addChild(working);
  addChild(container);
  if (!message_.empty()) setMessage(message_);
}

void WorkingPopUp::setMessage(const std::string& text) {
  message_ = text;
  if (!messageLabel_) {
    messageLabel_ = std::make_shared<platform::Label>();
    messageLabel_->name = "yellow alignCenter";
    working->addChild(messageLabel_);
  }
  // Allows 20 units per byte of text, but no less than the gear: 4 bytes give 96, 10 bytes give
  // 200 with the label's x and the pivot at -100.
  const float width = std::max(SIZE, 20.0f * float(text.size()));
  messageLabel_->setText(text);
  messageLabel_->setWidth(width);
  messageLabel_->x = -width / 2;
  messageLabel_->y = SIZE / 2 + 10;
  working->pivotX = -float(intHalf(width));
  container->removeChild(working);
  // Index 0 keeps the spinner ahead of anything a subclass added to the container, such as a
  // progress bar.
  container->addChildAt(working, 0);
  container->y = -36;
}

}  // namespace moravels
