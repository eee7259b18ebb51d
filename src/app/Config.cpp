/*
 * Holds the settings, derives the text language and the kinds of input from the device, and passes
 * sound requests on according to the player's settings in MoravelsData. The rest of the game is
 * reached through Links, any of which may be unset. Detection fills INPUTS and KEYBOARD_MAP and
 * then has the key bindings rebuilt. Main theme and gameplay songs take turns: starting one fades
 * the other out, and currentSong remembers which gameplay song was chosen.
 */
#include "app/Config.h"

#include <algorithm>
#include <cctype>

#include "data/MoravelsData.h"
#include "utils/MultilangString.h"
#include "utils/Random.h"

namespace moravels {

const std::string Config::BB10 = "bb10";
const std::string Config::ANDROID = "android";
const std::string Config::IOS = "ios";
// Statics of one file are initialised from top to bottom, so ANDROID has to stand above this copy.
const std::string Config::OS = Config::ANDROID;
const std::string Config::CURSOR = "auto";
const bool Config::LOAD_COMPRESSED = true;
const bool Config::LOAD_PNG = false;
bool Config::SHOW_KESTROVA = true;
bool Config::SHOW_AD = false;
std::string Config::FORCED_LANGUAGE;
const std::string Config::GET_URL = "https://moravels.example.org/";

const Config::KeyMap Config::KEYBOARD_BB{{"up", 85},    {"down", 78},  {"left", 72},  {"right", 75}, {"gurdok", 81},
                                         {"tolbo", 87}, {"brixo", 69}, {"yelba", 82}, {"pause", 80}};
const Config::KeyMap Config::KEYBOARD_DESKTOP{{"up", 38},    {"down", 40},   {"left", 37},
                                              {"right", 39}, {"gurdok", 81}, {"tolbo", 87},
                                              {"brixo", 69}, {"yelba", 82},  {"pause", 80}};

int Config::FRAME_RATE = 60;
std::vector<std::string> Config::INPUTS;
// A copy as well: KEYBOARD_BB must be defined earlier in this file.
Config::KeyMap Config::KEYBOARD_MAP = Config::KEYBOARD_BB;
bool Config::recoveringFromLostContext = false;
std::string Config::screenIdToRecover;
std::string Config::currentSong;

const std::string Config::MAIN_THEME = "MainTheme";
const std::vector<std::string> Config::GAMEPLAY_SONGS{"interior_sobrelasolas_comprimido", "interior_noches_comprimido",
                                                      "interior_cielitolindo_comprimido"};

namespace {

std::string lower(std::string text) {
  // std::tolower is undefined for negative values, hence the unsigned char for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

Config::Links& Config::links() {
  static Links bound;
  return bound;
}

void Config::setLinks(Links bound) { links() = std::move(bound); }

void Config::reset() {
  SHOW_KESTROVA = true;
  SHOW_AD = false;
  FORCED_LANGUAGE.clear();
  FRAME_RATE = 60;
  INPUTS.clear();
  KEYBOARD_MAP = KEYBOARD_BB;
  recoveringFromLostContext = false;
  screenIdToRecover.clear();
  currentSong.clear();
  links() = Links{};
}

// ---- detection ------------------------------------------------------------

void Config::setAvailableInputsAndLanguage() { setAvailableInputsAndLanguage(platform::deviceCapabilities()); }

void Config::setAvailableInputsAndLanguage(const platform::DeviceCapabilities& device) {
  const std::string os = lower(device.os);

  // The player's saved choice comes before the device's language, and a forced language overrides
  // both.
  std::string language = MoravelsData::instance().selectedLanguage();
  if (language.empty()) language = device.language;
  if (!FORCED_LANGUAGE.empty()) language = FORCED_LANGUAGE;
  MultilangString::LANG = language;

  if (device.touchscreenType == "finger") INPUTS.push_back("Touch");

  // Port decision: the rule that denied the keyboard to systems named
  // "linux" was meant for Android phones, whose runtime name held "linux".
  // Here Android reports "android" and a desktop "linux", so the rule is
  // applied to "android" and a desktop gets the arrow keys.
  const char* systemWithoutKeyboard = "android";
  if (device.physicalKeyboardType == "alphanumeric" || device.physicalKeyboardType == "keypad") {
    if (contains(os, "blackberry")) {
      platform::Rectangle viewport = links().viewport ? links().viewport() : platform::Rectangle{};
      // On this system a keyboard counts only with a square viewport: 720 by 720 gets KEYBOARD_BB,
      // 768 by 1280 gets no keyboard.
      if (viewport.width == viewport.height) {
        INPUTS.push_back("Keyboard");
        KEYBOARD_MAP = KEYBOARD_BB;
      }
    } else if (!contains(os, systemWithoutKeyboard)) {
      INPUTS.push_back("Keyboard");
      KEYBOARD_MAP = KEYBOARD_DESKTOP;
    }
  }

  // Must come last, as the bindings are built from the KEYBOARD_MAP chosen above.
  if (links().keyboardMapping) links().keyboardMapping();
}

// ---- sound policy ---------------------------------------------------------

void Config::playFx(const std::string& name, double volume, bool loop, int delay) {
  if (!MoravelsData::instance().isFXActive()) return;
  auto& sounds = links().sounds;
  if (!sounds) return;
  sounds->playSoundByName(name, volume, loop, delay);
  // Started in the background: it waits with the other paused sounds.
  if (links().applicationActive && !links().applicationActive()) sounds->pauseSoundByName(name);
}

void Config::playMusic(const std::string& name, double volume, bool loop, int delay) {
  if (!MoravelsData::instance().isMusicActive()) return;
  if (auto& sounds = links().sounds) sounds->playSoundByName(name, volume, loop, delay);
}

void Config::playMainTheme() {
  if (!MoravelsData::instance().isMusicActive()) return;
  // This fades the song but leaves currentSong set, so playRandomGamePlayMusic(true) can bring the
  // same one back after the theme.
  stopGamePlay();
  auto& sounds = links().sounds;
  // Asking again while the theme plays, for instance on moving between menus, does not start it
  // over.
  if (sounds && !sounds->isPlaying(MAIN_THEME)) sounds->fadeAndPlayTo(MAIN_THEME, 1, 4);
}

void Config::playRandomGamePlayMusic(bool keepCurrentSong) {
  if (!MoravelsData::instance().isMusicActive()) return;
  stopMainTheme();
  auto& sounds = links().sounds;
  // On the first call there is no song to keep, so even with the flag set a random one is picked
  // below.
  if (keepCurrentSong && !currentSong.empty()) {
    if (sounds && !sounds->isPlaying(currentSong)) sounds->fadeAndPlayTo(currentSong, 0.5, 4);
    return;
  }
  // Has to run before currentSong is overwritten, or the old song could no longer be faded by
  // name.
  stopGamePlay();
  int last = static_cast<int>(GAMEPLAY_SONGS.size()) - 1;
  // With three songs `last` is 2, and the clamp keeps the index within 0 to 2 whatever GetInt
  // returns.
  currentSong = GAMEPLAY_SONGS[std::clamp(Random::GetInt(last), 0, last)];
  if (sounds) sounds->fadeAndPlayTo(currentSong, 0.5, 4);
}

void Config::stopGamePlay() {
  if (currentSong.empty()) return;
  if (auto& sounds = links().sounds) sounds->fadeAndStop(currentSong, 0.5);
}

void Config::stopMainTheme() {
  if (auto& sounds = links().sounds) sounds->fadeAndStop(MAIN_THEME, 0.5);
}

void Config::stopSound(const std::string& name) {
  if (auto& sounds = links().sounds) sounds->stopSoundByName(name);
}

void Config::setMusicActive(bool value) {
  // Switching music on starts nothing here; the next play request does.
  if (!value)
    if (auto& sounds = links().sounds) sounds->stopAll();
  MoravelsData::instance().setMusicActive(value);
}

void Config::setFXActive(bool value) { MoravelsData::instance().setFXActive(value); }

void Config::setVolume(double value) {
  // The value is stored even when no sound registry is bound.
  MoravelsData::instance().setVolume(value);
  if (auto& sounds = links().sounds) sounds->updateVolume(value);
}

}  // namespace moravels
