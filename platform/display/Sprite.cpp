/*
 * Draws its children live, or from a QuadBatch snapshot once flattened; later changes to the
 * children stay unseen until flatten runs again or unflatten drops the snapshot.
 */
#include "platform/display/Sprite.h"

#include "platform/display/QuadBatch.h"

namespace platform {

void Sprite::flatten() {
  flattened_ = std::make_shared<QuadBatch>();
  // Children hidden now are left out, even if shown later.
  for (const auto& child : children())
    if (child->visible && child->alpha > 0) flattened_->addDisplayObject(*child);
}

void Sprite::unflatten() { flattened_.reset(); }

void Sprite::render(RenderSupport& support, const RenderState& state) {
  if (flattened_)
    flattened_->render(support, state);
  else
    DisplayObjectContainer::render(support, state);
}

void Sprite::dispose() {
  if (isDisposed()) return;
  flattened_.reset();
  DisplayObjectContainer::dispose();
}

}  // namespace platform
