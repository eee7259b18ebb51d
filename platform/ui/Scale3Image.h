#pragma once

#include "platform/ui/TextureSkin.h"

namespace platform {

// A texture cut across its length into three parts: the first and the last
// keep their shape (scaled with the thickness), the middle stretches.
class Scale3Image : public TextureSkin {
 public:
  enum class Direction { Horizontal, Vertical };

  // firstRegionSize, secondRegionSize: lengths of the first two parts in
  // texture pixels; the rest of the texture is the third part.
  Scale3Image(std::shared_ptr<Texture> texture, float firstRegionSize, float secondRegionSize,
              Direction direction = Direction::Horizontal);

  float firstRegionSize() const { return first_; }
  float secondRegionSize() const { return second_; }
  Direction direction() const { return direction_; }

 protected:
  void layoutPieces() override;

 private:
  float first_, second_;
  Direction direction_;
};

}  // namespace platform
