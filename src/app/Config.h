#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SoundPolicyBackend.h"
#include "platform/core/Geometry.h"
#include "platform/runtime/DeviceCapabilities.h"

namespace moravels {

// Build settings, what start-up learns of the device, and the sound policy
// through which the whole game plays music and effects.
class Config {
 public:
  using KeyMap = std::map<std::string, int>;

  static const std::string BB10;
  static const std::string ANDROID;
  static const std::string IOS;
  static const std::string OS;
  static const std::string CURSOR;
  static const bool LOAD_COMPRESSED;
  static const bool LOAD_PNG;
  static bool SHOW_KESTROVA;
  static bool SHOW_AD;
  static std::string FORCED_LANGUAGE;
  static const std::string GET_URL;

  static const KeyMap KEYBOARD_BB;
  static const KeyMap KEYBOARD_DESKTOP;

  static int FRAME_RATE;
  static std::vector<std::string> INPUTS;
  static KeyMap KEYBOARD_MAP;
  static bool recoveringFromLostContext;
  static std::string screenIdToRecover;
  static std::string currentSong;

  static const std::string MAIN_THEME;
  static const std::vector<std::string> GAMEPLAY_SONGS;

  // The parts of the game that detection and the policy consult; the
  // navigator root binds them at start, tests bind fakes.
  struct Links {
    std::function<platform::Rectangle()> viewport;  // the full-screen viewport
    std::function<bool()> applicationActive;        // false while in the background
    std::function<void()> keyboardMapping;          // rebuilds the key bindings from KEYBOARD_MAP
    std::shared_ptr<SoundPolicyBackend> sounds;     // the sound registry
  };
  static void setLinks(Links links);
  static Links& links();

  // Fills INPUTS, KEYBOARD_MAP and the text language from the device.
  static void setAvailableInputsAndLanguage();
  static void setAvailableInputsAndLanguage(const platform::DeviceCapabilities& device);

  static void playFx(const std::string& name, double volume = 1, bool loop = false, int delay = -1);
  static void playMusic(const std::string& name, double volume = 1, bool loop = false, int delay = -1);
  static void playMainTheme();
  static void playRandomGamePlayMusic(bool keepCurrentSong);
  static void stopGamePlay();
  static void stopMainTheme();
  static void stopSound(const std::string& name);
  static void setMusicActive(bool value);
  static void setFXActive(bool value);
  static void setVolume(double value);

  // Run-time values and links back to their start values (tests).
  static void reset();
};

}  // namespace moravels
