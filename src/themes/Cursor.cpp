/*
 * Shows a picture scaled to a given height and keeps it at the first hovering touch, subscribing
 * to the stage on joining it and unsubscribing on destruction.
 */
#include "themes/Cursor.h"

#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"

namespace moravels {

Cursor::Cursor(std::shared_ptr<platform::Texture> texture, float size) : platform::Image(std::move(texture)) {
  touchable = false;
  const float h = this->texture()->height();
  if (h > 0) setScale(size / h);
  addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) {
    auto s = stage();
    // Rejoining while the first stage still lives adds no second listener.
    if (!s || !stage_.expired()) return;
    stage_ = s;
    listener_ = s->addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& e) { follow(e); });
  });
}

Cursor::~Cursor() {
  // The listener captures this, so the stage must drop it before the cursor is gone.
  if (auto s = stage_.lock()) s->removeEventListener(listener_);
}

void Cursor::follow(platform::Event& event) {
  const platform::TouchEvent* touchEvent = platform::TouchEvent::from(event);
  if (!touchEvent || touchEvent->touches().empty()) return;
  const auto& first = touchEvent->touches().front();
  if (first.phase != platform::TouchPhase::HOVER) return;
  x = first.globalX;
  y = first.globalY;
}

}  // namespace moravels
