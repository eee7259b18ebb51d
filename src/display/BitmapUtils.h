#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/DisplayEngine.h"
#include "platform/display/Texture.h"

namespace moravels {

// A texture of width by height px (integer parts) holding a filled rounded
// rectangle whose corners are quarter ellipses of ellipseWidth by
// ellipseHeight (ellipseWidth when not given). A bitmap fill is repeated;
// otherwise the colour (0xRRGGBB) is used at the given alpha. The caller owns it.
std::shared_ptr<platform::Texture> roundRectTexture(float width, float height, float ellipseWidth,
                                                    std::optional<float> ellipseHeight = {},
                                                    std::uint32_t color = 0xFFFFFF,
                                                    const platform::Bitmap* bitmapFill = nullptr, float alpha = 1);
// The CPU picture that roundRectTexture uploads.
platform::Bitmap roundRectBitmap(float width, float height, float ellipseWidth, std::optional<float> ellipseHeight,
                                 std::uint32_t color, const platform::Bitmap* bitmapFill, float alpha);

// Renders the engine's whole stage once and returns the area's pixels (its
// size cut to whole pixels); what lies outside the stage is opaque white.
platform::Bitmap convertAreaToBitmap(const platform::Rectangle& area, const platform::DisplayEngine& engine);

}  // namespace moravels
