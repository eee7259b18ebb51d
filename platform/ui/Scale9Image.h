#pragma once

#include "platform/ui/TextureSkin.h"

namespace platform {

// A texture cut into a 3 x 3 grid by the rectangle of its stretching centre:
// corners keep their size, edges stretch along one axis, the centre both.
class Scale9Image : public TextureSkin {
 public:
  Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& scale9Grid);
  const Rectangle& scale9Grid() const { return grid_; }

 protected:
  void layoutPieces() override;

 private:
  Rectangle grid_;
};

}  // namespace platform
