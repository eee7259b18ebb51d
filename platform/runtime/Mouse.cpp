/*
 * Keeps the pointer's visibility and image in one process-wide state and passes changes on to SDL.
 * Visibility is answered from that state, not by asking SDL. At most one image is owned at a time.
 */
#include "platform/runtime/Mouse.h"

#include <SDL.h>

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
struct CursorState {
  bool visible = true;
  SDL_Cursor* image = nullptr;  // owned; freed in reset/setAutoCursor
};

CursorState& state() {
  static CursorState s;
  return s;
}

void freeImage() {
  auto& s = state();
  if (!s.image) return;
  // Switch to the default pointer first, so the image is no longer in use when it is freed.
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_FreeCursor(s.image);
  s.image = nullptr;
}
}  // namespace

void Mouse::show() {
  state().visible = true;
  SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
  state().visible = false;
  SDL_ShowCursor(SDL_DISABLE);
}

bool Mouse::visible() { return state().visible; }

void Mouse::setCursorImage(const Bitmap& image, int hotX, int hotY) {
  // An empty image leaves the current pointer as it is.
  if (image.width() == 0 || image.height() == 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::warning(std::string("cannot make a pointer image: ") + SDL_GetError());
    return;
  }
  // Copied row by row because the surface's pitch may exceed the bitmap's row of width * 4 bytes.
  for (int y = 0; y < image.height(); ++y)
    SDL_memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, image.data() + y * image.width() * 4,
               std::size_t(image.width()) * 4);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
  SDL_FreeSurface(surface);
  if (!cursor) {
    log::warning(std::string("cannot set the pointer image: ") + SDL_GetError());
    return;
  }
  // The old image goes only once the new one exists, so a failure above keeps the pointer
  // unchanged.
  freeImage();
  state().image = cursor;
  SDL_SetCursor(cursor);
}

void Mouse::setAutoCursor() { freeImage(); }

bool Mouse::hasCursorImage() { return state().image != nullptr; }

void Mouse::reset() {
  freeImage();
  state().visible = true;
}

}  // namespace platform
