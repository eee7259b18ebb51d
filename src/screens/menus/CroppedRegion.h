#pragma once

#include <memory>
#include <string>

#include "platform/display/Texture.h"

namespace moravels {

// Copies `region` of an atlas inset by 2 px on every side and stores it as
// `copyName` on the page that holds the region (replacing an older copy), so
// a stretched or repeated picture shows no bleeding edge. Returns the copy's
// texture from that page, or null when the atlas or region is missing.
std::shared_ptr<platform::Texture> croppedRegion(const std::string& atlasName, const std::string& region,
                                                 const std::string& copyName);

}  // namespace moravels
