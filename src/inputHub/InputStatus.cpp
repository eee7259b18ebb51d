/*
 * Turns a binding's definition into a list of checks and reports whether at least one holds right
 * now. The device filter runs once, at construction; active then polls InputHub's shared state on
 * each call and keeps nothing itself.
 */
#include "inputHub/InputStatus.h"

#include "inputHub/InputHub.h"
#include "platform/runtime/DeviceCapabilities.h"

namespace moravels {

InputStatus::InputStatus(const std::vector<Definition>& definition) {
  const auto& device = platform::deviceCapabilities();
  for (const auto& entry : definition) {
    // Keyboard and keypad entries stay whatever the device reports; an unknown input kind is
    // dropped.
    const bool kept = entry.input == "keyboard" || entry.input == "keypad" ||
                      (entry.input == "touch" && device.touchscreenType == "finger") ||
                      (entry.input == "joystick" && device.supportsGameController) ||
                      (entry.input == "accelerometer" && device.supportsAccelerometer);
    if (kept) checks.push_back({entry.input, entry.action, entry.value});
  }
}

bool InputStatus::active() const {
  for (const auto& check : checks) {
    bool on = false;
    if (check.input == "keyboard") {
      // The stored value must be exactly an int: a code held as unsigned gives null here and the
      // check reads off.
      const int* code = std::any_cast<int>(&check.params);
      on = code && InputHub::keyboardStatus(check.action, *code);
    } else if (check.input == "touch") {
      on = InputHub::touchStatus(check.action, check.params);
    } else if (check.input == "keypad") {
      const int* index = std::any_cast<int>(&check.params);
      on = index && InputHub::keypadStatus(check.action, *index);
    }
    // Joystick and accelerometer checks have no status operation: they read inactive.
    if (on) return true;
  }
  return false;
}

}  // namespace moravels
