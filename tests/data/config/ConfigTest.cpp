/*
 * Tests the input, language and sound decisions of Config by recording what it asks of a fake
 * sound backend and comparing the requests as text. Config is static state, so the fixture resets
 * it around each test and links it to the fake, an active flag, a viewport and a counter. A test
 * changes those members, calls Config, then compares the recorded list, in which order matters.
 * Taking the list empties it, so each comparison covers just the calls made since the previous
 * one.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "app/Config.h"
#include "tests/data/ProgressFixture.h"
#include "utils/Random.h"

using moravels::Config;
using moravels::MoravelsData;

namespace {

// Remembers what the policy asked for; a sound plays from its start until it
// is stopped or its fade-out is finished by the test.
class FakeSounds : public moravels::SoundPolicyBackend {
 public:
  void playSoundByName(const std::string& name, double volume, bool loop, int delayMs) override {
    // A looped sound at full volume reads "play Cutscene 1 loop delay -1"; the loop word is left
    // out otherwise.
    calls.push_back("play " + name + " " + num(volume) + (loop ? " loop" : "") + " delay " + std::to_string(delayMs));
    playing.insert(name);
  }
  void pauseSoundByName(const std::string& name) override {
    calls.push_back("pause " + name);
    // A paused sound counts as not playing, the same as a stopped one.
    playing.erase(name);
  }
  void stopSoundByName(const std::string& name) override {
    calls.push_back("stop " + name);
    playing.erase(name);
  }
  void stopAll() override {
    calls.push_back("stopAll");
    playing.clear();
  }
  bool isPlaying(const std::string& name) const override { return playing.count(name) > 0; }
  void fadeAndPlayTo(const std::string& name, double target, double seconds) override {
    calls.push_back("fadeIn " + name + " " + num(target) + " " + num(seconds));
    // The sound counts as playing from the start of its fade-in, so a policy call right afterwards
    // already finds it running.
    playing.insert(name);
  }
  void fadeAndStop(const std::string& name, double seconds) override {
    calls.push_back("fadeOut " + name + " " + num(seconds));  // still playing until the fade ends
  }
  void updateVolume(double multiplier) override { calls.push_back("volume " + num(multiplier)); }

  // Records nothing, because it stands for time passing and not for a request by the policy.
  void finishFade(const std::string& name) { playing.erase(name); }
  // Empties the call list but leaves `playing` alone, so sounds carry on across several checks.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  std::set<std::string> playing;

 private:
  // Stream output drops trailing zeros, giving "1" and "0.5", where std::to_string would give
  // "1.000000".
  static std::string num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
};

class ConfigTest : public testing_data::ProgressTest {
 protected:
  ConfigTest() {
    Config::reset();
    moravels::Random::reset();
    sounds = std::make_shared<FakeSounds>();
    Config::Links links;
    links.sounds = sounds;
    // The lambdas read the fixture's members when they are called, so a test can change `active`
    // or `viewport` without linking again.
    links.applicationActive = [this] { return active; };
    links.viewport = [this] { return viewport; };
    links.keyboardMapping = [this] { ++mappings; };
    Config::setLinks(links);
  }
  ~ConfigTest() override {
    Config::reset();
    moravels::Random::reset();
  }

  // The draws that follow, as uniform values.
  void scriptDraws(std::deque<double> values) {
    // The closure owns its copy of the queue and uses it up, hence `mutable`. Taking from an empty
    // deque is undefined, so a script needs at least one value for each draw that follows.
    moravels::Random::setSource([values]() mutable {
      double v = values.front();
      values.pop_front();
      return v;
    });
  }

  std::shared_ptr<FakeSounds> sounds;
  bool active = true;
  platform::Rectangle viewport{0, 0, 1280, 720};
  int mappings = 0;
};

platform::DeviceCapabilities device(const std::string& os, const std::string& touch, const std::string& keyboard,
                                    const std::string& language = "en") {
  platform::DeviceCapabilities caps;
  caps.os = os;
  caps.touchscreenType = touch;
  caps.physicalKeyboardType = keyboard;
  caps.language = language;
  return caps;
}

}  // namespace

TEST_F(ConfigTest, InputDetection) {
  struct Case {
    const char* os;
    const char* touch;
    const char* keyboard;
    float width, height;
    std::vector<std::string> inputs;
    bool desktopMap;
  };
  // Only "finger" yields Touch; "stylus" and "none" do not. The desktop key map comes with a
  // keyboard found on a desktop system, so the Linux row without a keyboard keeps the other map.
  // BlackBerry gets Keyboard in the row with a keypad and a square 720 by 720 viewport, but not in
  // the wide alphanumeric ones. Inputs are compared as an ordered list, Touch before Keyboard.
  const std::vector<Case> cases{
      {"Windows", "finger", "alphanumeric", 1280, 720, {"Touch", "Keyboard"}, true},
      // The desktop build: "linux" is a desktop, "android" the phone.
      {"Linux", "finger", "alphanumeric", 1280, 720, {"Touch", "Keyboard"}, true},
      {"Android", "finger", "alphanumeric", 1280, 720, {"Touch"}, false},
      {"BlackBerry", "finger", "keypad", 720, 720, {"Touch", "Keyboard"}, false},
      {"BlackBerry", "finger", "alphanumeric", 1280, 720, {"Touch"}, false},
      {"BlackBerry", "none", "alphanumeric", 1280, 720, {}, false},
      {"Mac OS X", "none", "keypad", 1280, 720, {"Keyboard"}, true},
      {"Linux", "stylus", "none", 1280, 720, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.os) + " " + c.touch + " " + c.keyboard);
    Config::INPUTS.clear();
    // Each case starts from the non-desktop map, so a desktop map afterwards can only come from
    // this call and not from the row before.
    Config::KEYBOARD_MAP = Config::KEYBOARD_BB;
    viewport = {0, 0, c.width, c.height};
    mappings = 0;
    Config::setAvailableInputsAndLanguage(device(c.os, c.touch, c.keyboard));
    EXPECT_EQ(Config::INPUTS, c.inputs);
    EXPECT_EQ(Config::KEYBOARD_MAP, c.desktopMap ? Config::KEYBOARD_DESKTOP : Config::KEYBOARD_BB);
    // The mapping callback runs exactly once per call, even when no input was found.
    EXPECT_EQ(mappings, 1);
  }
  EXPECT_EQ(Config::KEYBOARD_DESKTOP.at("left"), 37);
  EXPECT_EQ(Config::KEYBOARD_BB.at("left"), 72);
  EXPECT_EQ(Config::KEYBOARD_BB.at("yelba"), 82);
}

TEST_F(ConfigTest, LanguageChoice) {
  struct Case {
    const char* saved;
    const char* system;
    const char* forced;
    const char* expected;
  };
  for (auto c :
       {Case{"", "es", "", "es"}, Case{"", "fr", "", "fr"}, Case{"en", "es", "", "en"}, Case{"en", "fr", "es", "es"}}) {
    SCOPED_TRACE(std::string(c.saved) + "/" + c.system + "/" + c.forced);
    data().setSelectedLanguage(c.saved);
    Config::FORCED_LANGUAGE = c.forced;
    Config::setAvailableInputsAndLanguage(device("Linux", "finger", "alphanumeric", c.system));
    EXPECT_EQ(moravels::MultilangString::LANG, c.expected);
  }
}

TEST_F(ConfigTest, EffectsFollowTheirSwitchAndTheBackground) {
  Config::setFXActive(false);
  Config::playFx("Button", 1, true);
  EXPECT_TRUE(sounds->take().empty());

  Config::setFXActive(true);
  EXPECT_TRUE(MoravelsData::instance().isFXActive());
  // The defaults show up in the recorded text: volume 1, no loop, delay -1.
  Config::playFx("Button");
  Config::playFx("winGurdok", 0.5, false, 0);
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"play Button 1 delay -1", "play winGurdok 0.5 delay 0"}));

  active = false;
  Config::playFx("Gallo");
  // In the background an effect is still started and then paused at once, in that order; it is not
  // skipped.
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"play Gallo 1 delay -1", "pause Gallo"}));

  // Music off does not reach playFx's switch, and playMusic ignores the background.
  Config::setMusicActive(false);
  // Switching music off makes backend requests of its own, which are dropped here so that the next
  // check sees playMusic alone.
  sounds->take();
  Config::playMusic("Cutscene");
  EXPECT_TRUE(sounds->take().empty());
  Config::setMusicActive(true);
  Config::playMusic("Cutscene", 1, true);
  // `active` is still false here, yet no pause follows, unlike with playFx.
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"play Cutscene 1 loop delay -1"}));
}

TEST_F(ConfigTest, MusicOffSilencesEverythingAndStaysSaved) {
  // A looped effect is used because the music switch has to stop effects that are already running,
  // not just songs.
  Config::playFx("Button", 1, true);
  Config::setMusicActive(false);
  EXPECT_TRUE(sounds->playing.empty());
  EXPECT_FALSE(MoravelsData::instance().isMusicActive());
  sounds->take();

  Config::playMainTheme();
  Config::playRandomGamePlayMusic(false);
  EXPECT_TRUE(sounds->take().empty());
  EXPECT_EQ(Config::currentSong, "");

  Config::playFx("Button");  // effects still play
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"play Button 1 delay -1"}));
  Config::setMusicActive(true);  // starts nothing by itself
  EXPECT_TRUE(sounds->take().empty());
}

TEST_F(ConfigTest, MainThemeAndGameplaySongs) {
  Config::playMainTheme();
  // The fade-in text gives the target volume and then the seconds: the theme rises to 1, a
  // gameplay song only to 0.5, both over 4 seconds. The number after a fade-out is its seconds.
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"fadeIn MainTheme 1 4"}));
  Config::playMainTheme();  // already playing
  EXPECT_TRUE(sounds->take().empty());

  // One value for each of the three calls with false: 0.5, 0.0 and 0.99 pick the three songs
  // expected below. A call with true keeps the current song and must not draw, or the script would
  // run short.
  scriptDraws({0.5, 0.0, 0.99});
  Config::playRandomGamePlayMusic(false);
  EXPECT_EQ(Config::currentSong, "interior_noches_comprimido");
  EXPECT_EQ(sounds->take(),
            (std::vector<std::string>{"fadeOut MainTheme 0.5", "fadeIn interior_noches_comprimido 0.5 4"}));

  // Kept while it still plays; faded in again once its fade-out has ended.
  Config::playRandomGamePlayMusic(true);
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"fadeOut MainTheme 0.5"}));
  Config::stopGamePlay();
  // stopGamePlay merely asks for a fade-out, and the song counts as playing until that ends.
  // Without this line the next call would find it running and request no fade-in.
  sounds->finishFade("interior_noches_comprimido");
  Config::playRandomGamePlayMusic(true);
  // The first request comes from stopGamePlay, the other two from the call that brings the song
  // back.
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"fadeOut interior_noches_comprimido 0.5", "fadeOut MainTheme 0.5",
                                                      "fadeIn interior_noches_comprimido 0.5 4"}));

  Config::playRandomGamePlayMusic(false);
  EXPECT_EQ(Config::currentSong, "interior_sobrelasolas_comprimido");
  sounds->take();
  Config::playRandomGamePlayMusic(false);
  EXPECT_EQ(Config::currentSong, "interior_cielitolindo_comprimido");
  EXPECT_EQ(sounds->take(),
            (std::vector<std::string>{"fadeOut MainTheme 0.5", "fadeOut interior_sobrelasolas_comprimido 0.5",
                                      "fadeIn interior_cielitolindo_comprimido 0.5 4"}));

  // The menu theme fades the song out; the song's name stays.
  Config::playMainTheme();
  // Only the first request is pinned. The fake still counts the theme as playing here, since its
  // own fade-out was never finished.
  EXPECT_EQ(sounds->take().front(), "fadeOut interior_cielitolindo_comprimido 0.5");
  EXPECT_EQ(Config::currentSong, "interior_cielitolindo_comprimido");
}

TEST_F(ConfigTest, StopsAndVolume) {
  Config::stopGamePlay();  // no song chosen yet
  Config::stopSound("");
  Config::setVolume(0.5);
  // stopGamePlay has no song to fade and adds nothing, so the list begins with the request of
  // stopSound.
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"stop ", "volume 0.5"}));
  EXPECT_EQ(MoravelsData::instance().volume(), 0.5);
  Config::setMusicActive(false);
  sounds->take();
  Config::stopMainTheme();  // whatever the switches
  // The fade-out is requested even though the theme was never started and music is off.
  EXPECT_EQ(sounds->take(), (std::vector<std::string>{"fadeOut MainTheme 0.5"}));
}
