#pragma once

#include <memory>

#include "platform/runtime/DeviceCapabilities.h"

namespace platform {
class ManualClock;
}

namespace moravels::headless {

// What the desktop build reports: Linux, English, a finger touch screen and an alphanumeric keyboard.
platform::DeviceCapabilities desktopDevice();
void useDesktopDevice();
// The desktop build's keys (the arrows, Q W E R for the creatures) with touch and keyboard as the
// inputs, and no key held.
void useDesktopKeyboard();
// A manual application clock at 0 in place of the current one.
std::shared_ptr<platform::ManualClock> useManualClock();

// What one play of a level leaves in statics: the current level and pack, the tile map and its grid,
// the input bindings and gestures, the saved-data, rate and asset managers. The registries of loaded
// art and entity classes stay, so a suite may load them once for many plays.
void resetPlayStatics();
// Every static of the game, and every platform service a run installs, back to how the program
// started: resetPlayStatics, the loaded art, sounds, texts and entity classes, the start-up's
// settings, the application and the services of the device. What is alive (entities, tweens,
// timers) is left for clearLiveObjects, so that a check can look at it first.
void resetGameStatics();
// Tears down the entities still listed, empties the main animation clock and puts a fresh real
// application clock in place of the current one, with every timer of the old one.
void clearLiveObjects();
// Takes the start values of the hooks and settings that have no reset of their own; the first
// reset does it too. Call it before anything changes them (the test main does, first thing).
void captureStartValues();

}  // namespace moravels::headless
