#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The classic key codes the game's key maps use.
namespace KeyCode {
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int A = 65;
constexpr int Z = 90;
constexpr int P = 80;
// Keys without a classic code are numbered from here on.
constexpr int FIRST_OTHER = 256;
}  // namespace KeyCode

// Maps an SDL key (keycode and scancode) to its classic code: letters 65-90
// whatever the shift state, arrows 37-40; every other key FIRST_OTHER + its
// scancode. nullopt for a key SDL cannot name.
std::optional<int> classicKeyCode(std::int32_t sdlKeycode, int sdlScancode);

}  // namespace platform
