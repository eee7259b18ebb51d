#pragma once

namespace platform {

// How a display object's pixels combine with what is under them. Auto takes
// the parent's mode. Erase clears the destination where the source is opaque
// (used to cut holes into render textures).
enum class BlendMode { Auto, Normal, None, Add, Multiply, Screen, Erase };

}  // namespace platform
