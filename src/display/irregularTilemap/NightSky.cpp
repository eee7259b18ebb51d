#include "display/irregularTilemap/NightSky.h"

#include <array>

#include "platform/display/RenderSupport.h"

namespace moravels {

NightSky::NightSky(std::shared_ptr<platform::Texture> texture, std::uint32_t argb)
    : Image(std::move(texture)), colourAlpha_(float(argb >> 24) / 255) {
  setColor(argb & 0xFFFFFF);
}

void NightSky::render(platform::RenderSupport& support, const platform::RenderState& state) {
  if (!texture()) return;
  std::array<platform::Vertex, 4> corners;
  // A plain quad of the texture's colour fills the same pixels as the stretched texture, without reading it.
  Quad::buildVertices(state.matrix, state.alpha * colourAlpha_, corners);
  const bool masked = mask_ && mask_->showingAreas(*this, state.matrix, areas_);
  if (masked) support.setVisibleAreas(&areas_);
  support.addQuad(corners, nullptr, state.blendMode, true);
  if (masked) support.setVisibleAreas(nullptr);
}

}  // namespace moravels
