#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class QuadBatch;

// The general-purpose container. flatten() freezes what the children look
// like into one cached drawing until unflatten() (or the next flatten).
class Sprite : public DisplayObjectContainer {
 public:
  void flatten();
  void unflatten();
  bool isFlattened() const { return flattened_ != nullptr; }

  void render(RenderSupport& support, const RenderState& state) override;
  void dispose() override;

 private:
  std::shared_ptr<QuadBatch> flattened_;
};

}  // namespace platform
