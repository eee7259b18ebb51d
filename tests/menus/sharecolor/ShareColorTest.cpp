// The share placeholder and the unfinished colour editor, entered by id.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../MenusFixture.h"
#include "app/Config.h"
#include "app/SoundPolicyBackend.h"
#include "screens/ColorScreen.h"
#include "screens/ShareScreen.h"
#include "utils/SoundManager.h"

using namespace moravels;

namespace {

// Notes the music calls; a name counts as playing once faded in.
class RecordingSounds : public SoundPolicyBackend {
 public:
  // Logs the name alone and leaves the playing set as it is, so a sound started this way still
  // reads as not playing.
  void playSoundByName(const std::string& name, double, bool, int) override { calls.push_back("play " + name); }
  void pauseSoundByName(const std::string& name) override { calls.push_back("pause " + name); }
  void stopSoundByName(const std::string& name) override { calls.push_back("stop " + name); }
  // Like pause and stop above, this leaves the playing set unchanged; of these overrides just the
  // two fades alter it.
  void stopAll() override { calls.push_back("stopAll"); }
  bool isPlaying(const std::string& name) const override { return playing.count(name) != 0; }
  // The name enters the set at once, not after the given seconds. A fade of MainTheme to 1 over 4
  // seconds logs "fadeIn MainTheme 1 4".
  void fadeAndPlayTo(const std::string& name, double target, double seconds) override {
    calls.push_back("fadeIn " + name + " " + fmt(target) + " " + fmt(seconds));
    playing.insert(name);
  }
  void fadeAndStop(const std::string& name, double seconds) override {
    calls.push_back("fadeOut " + name + " " + fmt(seconds));
    playing.erase(name);
  }
  void updateVolume(double) override {}

  // std::to_string writes six decimals, so 0.5 comes as "0.500000" and is cut to "0.5", while 4
  // goes through "4." to "4". The point stops the trimming, so 10 keeps its own zero.
  static std::string fmt(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::vector<std::string> calls;
  std::set<std::string> playing;
};

class ShareAndColor : public menus_testing::MenusWorld {
 protected:
  void toMain() {
    startToSplash();
    goTo(Moravels::MAIN);
  }
  // Puts a fresh recorder in the shared config links. Its log starts empty, so call it after the
  // steps whose sounds should not be compared.
  std::shared_ptr<RecordingSounds> recordSounds() {
    auto sounds = std::make_shared<RecordingSounds>();
    Config::links().sounds = sounds;
    return sounds;
  }
  // The editor's rows are laid out in fixed pixels: a phone-sized stage holds them all.
  std::shared_ptr<ColorScreen> openColor() {
    // The size is set before the app starts up, so the screens are built for it.
    platform::Application::instance().setStageSize(800, 480);
    toMain();
    goTo(Moravels::COLOR);
    return screen<ColorScreen>();
  }
  // Sends the key to the application, not to a screen, then waits for any screen change to finish.
  void pressBackKey() {
    platform::Application::instance().dispatchEventWith(platform::Application::BACK_BUTTON, {}, false);
    ASSERT_TRUE(settle());
  }
};

// Each case lists the exact calls in order: the game music fades out first, and the theme fades in
// just when it is not playing yet. With music off, no call at all may be made.
TEST_F(ShareAndColor, ShareSwitchesToTheMainThemeOnlyWhenNeeded) {
  struct Case {
    const char* what;
    bool music, themePlaying;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"theme off", true, false, {"fadeOut GamePlay 0.5", "fadeIn MainTheme 1 4"}},
      {"theme already on", true, true, {"fadeOut GamePlay 0.5"}},
      {"music switched off", false, false, {}},
  };
  toMain();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Switched before the new recorder goes in, so a call caused by the switch cannot end up in
    // the log compared below.
    MoravelsData::instance().setMusicActive(c.music);
    auto sounds = recordSounds();
    // Marks the theme as playing without a log entry, so a fade-in found later must come from the
    // share screen.
    if (c.themePlaying) sounds->playing.insert(Config::MAIN_THEME);
    goTo(Moravels::SHARE);
    EXPECT_EQ(sounds->calls, c.calls);
    auto share = screen<ShareScreen>();
    ASSERT_TRUE(share && share->btnBack && share->background);
    // Index 0 is drawn first, which keeps the background beneath the other children.
    EXPECT_EQ(share->getChildIndex(share->background.get()), 0);
    // Back to the main screen, so that the next case enters the share screen anew. Sounds made
    // here come after the comparison.
    goTo(Moravels::MAIN);
  }
}

TEST_F(ShareAndColor, ShareKeepsTheRealMainThemePlayingUnrestarted) {
  toMain();
  auto theme = SoundManager::getSoundByName(Config::MAIN_THEME);
  ASSERT_TRUE(theme);
  runFor(0.5);
  ASSERT_TRUE(theme->isPlaying());
  // Counts mixer playbacks by substring, so a name inside a longer path matches too. A higher
  // count betrays a second start even when isPlaying() is true both before and after.
  auto starts = [&] {
    int n = 0;
    for (const auto& playback : mixer->playbacks())
      if (playback.sound.find(Config::MAIN_THEME) != std::string::npos) ++n;
    return n;
  };
  const int before = starts();
  goTo(Moravels::SHARE);  // "GamePlay" is no sound of ours: that step is skipped
  runFor(1);
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_EQ(starts(), before);
  EXPECT_TRUE(screen<ShareScreen>()->btnBack);
}

TEST_F(ShareAndColor, ShareBackLeavesOnceByButtonOrKey) {
  toMain();
  goTo(Moravels::SHARE);
  auto share = screen<ShareScreen>();
  // A copy of the pointer, so the button can still be asked after the tap has begun the leave.
  auto back = share->btnBack;
  tap(*back);
  // Checked before settling: the listener goes with the first tap, so a second tap during the
  // change has nothing to trigger.
  EXPECT_FALSE(back->hasEventListener(platform::ControlEvent::TRIGGERED));
  // A direct second call while the first leave is under way must neither fail nor lead elsewhere.
  share->onBack();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Main");

  goTo(Moravels::SHARE);
  pressBackKey();
  EXPECT_EQ(screenId(), "Main");
}

TEST_F(ShareAndColor, ColorOptionsSumTheirFlagsAndNothingElseActs) {
  auto color = openColor();
  ASSERT_TRUE(color);
  EXPECT_EQ(color->currentState, "brixo");
  EXPECT_EQ(color->modifierFlags, 0u);
  ASSERT_EQ(color->checks.size(), 6u);
  // Each box is named after its bit in decimal: box 0 is "1", box 3 is "8", box 5 is "32".
  for (std::size_t i = 0; i < color->checks.size(); ++i) EXPECT_EQ(color->checks[i]->name, std::to_string(1u << i));

  // A missing name records a failure and falls back to the first box, as a reference must be
  // returned; the size check above guarantees that one exists.
  auto check = [&](std::uint32_t flag) -> platform::Check& {
    for (const auto& c : color->checks)
      if (c->name == std::to_string(flag)) return *c;
    ADD_FAILURE() << "no check box " << flag;
    return *color->checks.front();
  };
  struct Step {
    std::uint32_t tapped, flags;
  };
  // The steps build on each other from 0: 1, then 1 + 8 = 9, 9 - 1 = 8, 8 + 32 = 40, 40 - 8 = 32,
  // and 32 - 32 = 0. Order therefore matters.
  for (const Step& step : {Step{1, 1}, Step{8, 9}, Step{1, 8}, Step{32, 40}, Step{8, 32}, Step{32, 0}}) {
    tap(check(step.tapped));
    EXPECT_EQ(color->modifierFlags, step.flags) << "after tapping " << step.tapped;
  }

  // Leaves one flag set, so the checks below would notice a creature, random or save tap that
  // cleared or changed the options.
  tap(check(4));
  tap(*color->creatureButtons[1]);
  EXPECT_EQ(color->currentState, "tolbo");
  tap(*color->randomButton);
  tap(*color->saveButton);
  EXPECT_EQ(color->currentState, "tolbo");
  EXPECT_EQ(color->modifierFlags, 4u);
  EXPECT_EQ(color->moravelContainer->numChildren(), 1);  // the empty preview panel

  // No way out: the back key does nothing here.
  pressBackKey();
  EXPECT_EQ(screenId(), "Color");
}

TEST_F(ShareAndColor, ColorLaysOutItsPanelRowAndOptions) {
  auto color = openColor();
  ASSERT_TRUE(color);
  const float W = Moravels::VIEWPORT.width, H = Moravels::VIEWPORT.height;
  const auto panel = color->moravelContainer->getBounds(color.get());
  // The width is cut to whole pixels: a viewport 800 wide gives 266, not 266.67.
  EXPECT_FLOAT_EQ(panel.width, float(int(W / 3)));
  EXPECT_FLOAT_EQ(panel.height, float(int(H - 250)));
  // The creature row sits under the panel, the options to its right, top first.
  const auto row = color->creatureRow->getBounds(color.get());
  EXPECT_GE(row.y, panel.y + panel.height);
  std::vector<std::string> tokens;
  for (const auto& button : color->creatureButtons) {
    tokens.push_back(button->name);
    const auto b = button->getBounds(color.get());
    // Half a pixel of slack on each side absorbs rounding from the scaled buttons.
    EXPECT_GE(b.x, panel.x - 0.5f);
    EXPECT_LE(b.x + b.width, panel.x + panel.width + 0.5f);
    EXPECT_LE(b.height, ColorScreen::CREATURE_ROW_HEIGHT + 0.5f);
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"brixo", "tolbo", "gurdok", "yelba"}));
  // Starts above the stage; the strict comparison then forces every box below the one before.
  // After the loop it holds the last box's top, which the button row must also clear.
  float lastY = -1;
  for (const auto& c : color->checks) {
    const auto box = c->getBounds(color.get());
    EXPECT_GT(box.x, panel.x + panel.width);
    EXPECT_GT(box.y, lastY);
    lastY = box.y;
  }
  const auto buttons = color->buttonRow->getBounds(color.get());
  EXPECT_GT(buttons.y, lastY);
  EXPECT_FLOAT_EQ(color->saveButton->x, 100);
  EXPECT_FLOAT_EQ(color->randomButton->scaleX, 0.6f);
}

}  // namespace
