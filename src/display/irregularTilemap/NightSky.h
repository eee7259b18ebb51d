#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/irregularTilemap/CoverMask.h"
#include "platform/display/Image.h"

namespace moravels {

// The night sky over the far layer: an image of a texture of one colour, drawn as that colour without
// sampling the texture, and only where the tile layers above leave it showing.
class NightSky : public platform::Image {
 public:
  // argb: the colour every pixel of the texture has (straight alpha).
  NightSky(std::shared_ptr<platform::Texture> texture, std::uint32_t argb);
  void setMask(std::shared_ptr<const CoverMask> mask) { mask_ = std::move(mask); }
  void render(platform::RenderSupport& support, const platform::RenderState& state) override;

 private:
  float colourAlpha_;
  std::shared_ptr<const CoverMask> mask_;
  std::vector<platform::Rectangle> areas_;
};

}  // namespace moravels
