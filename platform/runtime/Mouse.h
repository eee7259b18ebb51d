#pragma once

#include <memory>

namespace platform {

class Bitmap;

// The system pointer: shown or hidden, with its automatic shape or an image
// of the game's. Works before a window exists; applied when video is up.
class Mouse {
 public:
  static void show();
  static void hide();
  static bool visible();
  // An image as the pointer, its hot spot at (hotX, hotY); the image is copied.
  static void setCursorImage(const Bitmap& image, int hotX = 0, int hotY = 0);
  // Back to the system's automatic pointer shape.
  static void setAutoCursor();
  static bool hasCursorImage();
  // Releases the pointer image (before SDL shuts down).
  static void reset();
};

}  // namespace platform
