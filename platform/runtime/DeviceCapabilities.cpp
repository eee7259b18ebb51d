/*
 * Describes the device from SDL and the build target, and keeps the answer in one process-wide
 * slot. The first read fills an empty slot by detection; a set replaces its content and a reset
 * empties it.
 */
#include "platform/runtime/DeviceCapabilities.h"

#include <SDL.h>

#include <cctype>
#include <optional>

namespace platform {

namespace {
std::optional<DeviceCapabilities>& slot() {
  static std::optional<DeviceCapabilities> caps;
  return caps;
}

std::string systemLanguage() {
  std::string code;
  // SDL returns the locales in order of preference as one allocation, so a single free releases
  // them all. A null list or an unusable first entry, such as "C", ends as "en".
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = languageFromLocale(locales[0].language);
    SDL_free(locales);
  }
  return code.empty() ? "en" : code;
}

// Chosen when compiling, so it names the processor family the program was built for, even if the
// machine emulates it.
const char* architecture() {
#if defined(__aarch64__) || defined(__arm__) || defined(_M_ARM) || defined(_M_ARM64)
  return "ARM";
#elif defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
  return "x86";
#elif defined(__powerpc__) || defined(__ppc__)
  return "PowerPC";
#else
  return "";
#endif
}
}  // namespace

std::string languageFromLocale(const std::string& locale) {
  // The casts matter: passing a negative char to isalpha or tolower is undefined behaviour.
  if (locale.size() < 2 || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
      !std::isalpha(static_cast<unsigned char>(locale[1])))
    return "";
  std::string code;
  for (int i = 0; i < 2; ++i) code += char(std::tolower(static_cast<unsigned char>(locale[i])));
  return code;
}

DeviceCapabilities detectDeviceCapabilities() {
  DeviceCapabilities caps;
  caps.os = SDL_GetPlatform();
  caps.language = systemLanguage();
  // A desktop's pointer stands in for one finger; SDL cannot tell whether a
  // physical keyboard is attached, so a desktop always reports one.
  caps.touchscreenType = "finger";
  caps.physicalKeyboardType = "alphanumeric";
  caps.supportsGameController = false;
  caps.supportsAccelerometer = false;
  caps.cpuArchitecture = architecture();
  return caps;
}

const DeviceCapabilities& deviceCapabilities() {
  auto& caps = slot();
  if (!caps) caps = detectDeviceCapabilities();
  return *caps;
}

void setDeviceCapabilities(DeviceCapabilities caps) { slot() = std::move(caps); }

// A reference obtained earlier from deviceCapabilities() must not be used after this, since the
// object it refers to is destroyed.
void resetDeviceCapabilities() { slot().reset(); }

}  // namespace platform
