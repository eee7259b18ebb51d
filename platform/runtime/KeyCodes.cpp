/*
 * Translates SDL keys to the game's codes: letters and arrows by keycode, the rest by scancode.
 */
#include "platform/runtime/KeyCodes.h"

#include <SDL.h>

namespace platform {

std::optional<int> classicKeyCode(std::int32_t sdlKeycode, int sdlScancode) {
  // SDL names letters by their lower-case character, shifted or not.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return KeyCode::A + (sdlKeycode - SDLK_a);
  switch (sdlKeycode) {
    case SDLK_LEFT:
      return KeyCode::LEFT;
    case SDLK_UP:
      return KeyCode::UP;
    case SDLK_RIGHT:
      return KeyCode::RIGHT;
    case SDLK_DOWN:
      return KeyCode::DOWN;
    default:
      break;
  }
  // The offset keeps these codes clear of letters and arrows: the space bar, scancode 44, becomes
  // 300.
  if (sdlScancode <= SDL_SCANCODE_UNKNOWN || sdlScancode >= SDL_NUM_SCANCODES) return std::nullopt;
  return KeyCode::FIRST_OTHER + sdlScancode;
}

}  // namespace platform
