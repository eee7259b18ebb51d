#pragma once

#include "platform/ui/TextureSkin.h"

namespace platform {

// A texture repeated over the whole box, the last row and column cut short.
class TiledImage : public TextureSkin {
 public:
  // textureScale: the size of one tile relative to the texture.
  explicit TiledImage(std::shared_ptr<Texture> texture, float textureScale = 1);
  float textureScale() const { return scale_; }

  // More tiles than this are not drawn (a tiny texture over a huge box).
  static constexpr int kMaxTiles = 16384;

 protected:
  void layoutPieces() override;

 private:
  float scale_;
};

}  // namespace platform
