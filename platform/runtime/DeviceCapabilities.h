#pragma once

#include <string>

namespace platform {

// What the device reports about itself. A query that fails reads as "not
// supported" (empty or false).
struct DeviceCapabilities {
  std::string os;                    // SDL's platform name: "Linux", "Android", ...
  std::string language;              // two-letter code of the system locale
  std::string touchscreenType;       // "finger", "stylus" or "none"
  std::string physicalKeyboardType;  // "alphanumeric", "keypad" or "none"
  bool supportsGameController = false;
  bool supportsAccelerometer = false;
  std::string cpuArchitecture;  // "x86", "ARM", ...
};

// Detected on first use; tests inject their own.
const DeviceCapabilities& deviceCapabilities();
void setDeviceCapabilities(DeviceCapabilities caps);
// Forget injected or detected values; the next read detects again.
void resetDeviceCapabilities();

DeviceCapabilities detectDeviceCapabilities();
// "es_ES", "pt-BR", "EN" -> "es", "pt", "en"; "" when it holds no letter code.
std::string languageFromLocale(const std::string& locale);

}  // namespace platform
