/*
 * Decodes with SDL_image, converts to one pixel layout and copies the rows into a Bitmap. The SDL
 * surfaces are freed here, so the result owns its pixels.
 */
#include "platform/loader/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

Bitmap decodeImage(const std::string& bytes, const std::string& what) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 makes IMG_Load_RW close rw, also when loading fails.
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!raw) throw std::runtime_error(what + ": not a readable image: " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) throw std::runtime_error(what + ": cannot convert image: " + SDL_GetError());
  Bitmap out(rgba->w, rgba->h, true, 0);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad rows, so the source steps by pitch and the target by 4 * w.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + 4 * rgba->w, out.data() + std::size_t(y) * 4 * std::size_t(rgba->w));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace platform
