#pragma once

#include <string>

#include "platform/bitmap/Bitmap.h"

namespace platform {

// Decodes image bytes (PNG and what SDL_image reads) into a straight-alpha
// RGBA bitmap. Throws std::runtime_error naming `what` when it cannot.
Bitmap decodeImage(const std::string& bytes, const std::string& what);

}  // namespace platform
