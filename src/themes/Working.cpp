/*
 * Builds a gear centred on the object's origin and turns it with a tween. Stage events drive start
 * and stop, which put the tween on the main animation clock and take it off again. An optional
 * label is created by the first message and reused later.
 */
#include "themes/Working.h"

#include <cmath>

#include "platform/display/AnimationClock.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Tween.h"
#include "platform/ui/Label.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

Working::Working(float width, float height, std::optional<std::string> message)
    : realWidth_(width), realHeight_(height) {
  backing_ = std::make_shared<platform::Quad>(width, height, 0x000000);
  // Invisible, but still spans the full area around the origin.
  backing_->alpha = 0;
  backing_->x = -float(int(width) / 2);
  backing_->y = -float(int(height) / 2);
  addChild(backing_);
  auto atlas = TextureManager::getAtlas("interfaz");
  auto texture = atlas ? atlas->getTexture("gear") : nullptr;
  gear_ = std::make_shared<platform::Image>(texture);
  if (texture) {
    // The pivot in the middle of the texture makes the gear turn in place. A 200 pixel texture in
    // a width of 100 gets a scale of 0.5.
    gear_->pivotX = float(int(texture->width()) / 2);
    gear_->pivotY = float(int(texture->height()) / 2);
    gear_->scaleX = width / texture->width();
    gear_->scaleY = height / texture->height();
  }
  addChild(gear_);
  tween_ = std::make_shared<platform::Tween>(gear_, TURN_SECONDS);
  tween_->animate("rotation", 2 * M_PI);
  tween_->repeatCount = 0;
  addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { start(); });
  addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event&) { stop(); });
  // Comes last because setMessage reads the height of the gear.
  if (message) setMessage(*message);
}

Working::~Working() { stop(); }

void Working::start() {
  auto& clock = platform::AnimationClock::main();
  // Keeps a repeated start from adding the tween twice.
  if (!clock->contains(tween_.get())) clock->add(tween_);
}

void Working::stop() { platform::AnimationClock::main()->remove(tween_.get()); }

bool Working::isTurning() const { return platform::AnimationClock::main()->contains(tween_.get()); }

void Working::setMessage(const std::string& message) {
  if (!label_) {
    label_ = std::make_shared<platform::Label>();
    label_->name = "yellow alignCenter";
    // Allows 20 pixels per byte of the first message: 7 bytes give a width of 140 and an x of -70.
    const float width = 20.f * float(message.size());
    label_->setWidth(width);
    label_->x = -width / 2;
    label_->y = float(int(gear_->height()) / 2 + 10);
    if (width > realWidth_) realWidth_ = width;
    addChild(label_);
  }
  label_->setText(message);
}

}  // namespace moravels
