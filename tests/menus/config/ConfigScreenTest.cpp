// The settings screen: its layout on several viewports, what the two check
// boxes do to the music, the click and the saved record, and leaving it.
#include <gtest/gtest.h>

#include <filesystem>

#include "../MenusFixture.h"
#include "display/ui/Label.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/records/RecordStore.h"
#include "screens/ConfigScreen.h"
#include "screens/components/AudioSettings.h"
#include "utils/SoundManager.h"
#include "utils/SoundObject.h"

using namespace moravels;

namespace {

class SettingsWorld : public menus_testing::MenusWorld {
 protected:
  void useViewport(int width, int height) {
    renderer = platform::NullRenderer::create(width, height);
    platform::Renderer::setCurrent(renderer);
    platform::Application::instance().setStageSize(width, height);
  }
  // Splash, main menu (the theme is playing), then the settings.
  std::shared_ptr<ConfigScreen> openSettings() {
    startToSplash();
    goTo(Moravels::MAIN);
    goTo(Moravels::CONFIG);
    return screen<ConfigScreen>();
  }
  // Playbacks of a sound started so far (loading starts and halts each once).
  int starts(const std::string& name) const {
    int n = 0;
    for (const auto& p : mixer->playbacks())
      if (std::filesystem::path(p.sound).stem() == name) ++n;
    return n;
  }
  // Names of what is heard now.
  std::vector<std::string> heard() const {
    std::vector<std::string> names;
    for (const auto& p : mixer->sounding()) names.push_back(std::filesystem::path(p.sound).stem());
    return names;
  }
  using Names = std::vector<std::string>;
  static std::shared_ptr<SoundObject> theme() { return SoundManager::getSoundByName("MainTheme"); }
  // The switches as a fresh start reads them from the data folder.
  std::pair<bool, bool> savedSwitches() {
    platform::RecordStore::reset();
    platform::RecordStore::setDataFolder(data.path);
    MoravelsData::resetInstance();
    auto& record = MoravelsData::instance();
    return {record.isMusicActive(), record.isFXActive()};
  }
};

struct Viewport {
  int w, h;
};

class SettingsLayout : public SettingsWorld, public ::testing::WithParamInterface<Viewport> {};

TEST_P(SettingsLayout, BackAndPanelFollowTheViewportHeight) {
  const auto [w, h] = GetParam();
  useViewport(w, h);
  auto config = openSettings();
  ASSERT_TRUE(config && config->audioSettings && config->backButton);
  const float W = float(w), H = float(h);
  const int pHeight = int(H - H / 6);
  const float scale = float(pHeight >> 1) / 300;

  EXPECT_FLOAT_EQ(config->backButton->x, float(int(H / 12) >> 1));
  EXPECT_FLOAT_EQ(config->backButton->y, float(int(H / 12) >> 1));
  EXPECT_FLOAT_EQ(config->backButton->explicitWidth(), 1.75f * H / 12);

  const auto& panel = *config->audioSettings;
  EXPECT_FLOAT_EQ(panel.scaleX, scale);
  EXPECT_FLOAT_EQ(panel.scaleY, scale);
  EXPECT_FLOAT_EQ(panel.x, float((w - (pHeight >> 1)) >> 1));
  EXPECT_FLOAT_EQ(panel.y, H / 12 + float(pHeight >> 2));
  // Rows 120 units apart, labels 80 units right of their boxes, on the stage too.
  auto at = [](const platform::DisplayObject& o) { return o.getBounds(nullptr); };
  EXPECT_NEAR(at(*panel.chkSfx).y - at(*panel.chkMusic).y, 120 * scale, 0.01);
  EXPECT_NEAR(at(*panel.lblMusic).x - at(*panel.chkMusic).x, 80 * scale, 0.01);
  EXPECT_NEAR(at(*panel.lblSfx).y - at(*panel.chkSfx).y, 5 * scale, 0.01);
  EXPECT_EQ(panel.lblMusic->text(), "Music");
  EXPECT_EQ(panel.lblSfx->text(), "Sound FX");
  EXPECT_EQ(panel.lblSfx->fontSize(), Label::sizeFor(Label::EXTRA));

  // The tiled background fills the viewport behind everything.
  ASSERT_TRUE(config->background);
  EXPECT_EQ(config->getChildIndex(config->background.get()), 0);
  const platform::Rectangle covered = config->background->getBounds(nullptr);
  EXPECT_FLOAT_EQ(covered.x, 0);
  EXPECT_FLOAT_EQ(covered.y, 0);
  EXPECT_FLOAT_EQ(covered.width, W);
  EXPECT_FLOAT_EQ(covered.height, H);
}

INSTANTIATE_TEST_SUITE_P(Viewports, SettingsLayout,
                         ::testing::Values(Viewport{640, 360}, Viewport{800, 480}, Viewport{1280, 720}),
                         [](const auto& paramInfo) {
                           return std::to_string(paramInfo.param.w) + "x" + std::to_string(paramInfo.param.h);
                         });

TEST_F(SettingsWorld, TheBackgroundIsTheYellowTileCutByTwoPixelsEvenOnASecondVisit) {
  openSettings();
  auto atlas = TextureManager::getAtlas("screens");
  const platform::Rectangle tile = *atlas->getRegion("backgroundYellow");
  goTo(Moravels::MAIN);
  goTo(Moravels::CONFIG);
  const auto page = atlas->getOwnerFrom("backgroundYellow");
  const platform::Rectangle* cropped = page->getRegion("croppedBk");
  ASSERT_TRUE(cropped);
  EXPECT_FLOAT_EQ(cropped->x, tile.x + 2);
  EXPECT_FLOAT_EQ(cropped->y, tile.y + 2);
  EXPECT_FLOAT_EQ(cropped->width, tile.width - 4);
  EXPECT_FLOAT_EQ(cropped->height, tile.height - 4);
}

TEST_F(SettingsWorld, EnteringKeepsARunningThemeAndIsSilentWithMusicOff) {
  startToSplash();
  goTo(Moravels::MAIN);
  mixer->pump();                      // the theme sounds once its samples are decoded
  ASSERT_EQ(starts("MainTheme"), 1);  // the menu's: loading's start and halt never reached a channel
  const int themeStarts = starts("MainTheme");
  goTo(Moravels::CONFIG);
  auto config = screen<ConfigScreen>();
  ASSERT_TRUE(theme() && theme()->isPlaying());
  EXPECT_EQ(starts("MainTheme"), themeStarts);
  EXPECT_TRUE(config->audioSettings->chkMusic->isSelected());
  EXPECT_TRUE(config->audioSettings->chkSfx->isSelected());

  // Music off, saved: the next visit shows it and plays nothing.
  tap(*config->audioSettings->chkMusic);
  tap(*config->backButton);
  ASSERT_TRUE(settle());
  runFor(0.5);
  const std::size_t started = mixer->playbacks().size();
  goTo(Moravels::CONFIG);
  config = screen<ConfigScreen>();
  runFor(0.5);
  EXPECT_FALSE(config->audioSettings->chkMusic->isSelected());
  EXPECT_TRUE(config->audioSettings->chkSfx->isSelected());
  EXPECT_EQ(mixer->playbacks().size(), started);
  EXPECT_FALSE(theme()->isPlaying());
}

TEST_F(SettingsWorld, EnteringStartsTheThemeWhenItIsNotPlaying) {
  startToSplash();
  goTo(Moravels::MAIN);
  SoundManager::stopSoundByName("MainTheme");
  goTo(Moravels::CONFIG);
  ASSERT_TRUE(theme()->isPlaying());
  runFor(4.1);
  EXPECT_DOUBLE_EQ(theme()->volume(), 1);
}

// One switch flipped from a given saved state: what is heard and what is kept.
struct Flip {
  const char* name;
  bool music, fx;   // saved before the screen opens
  bool tapMusic;    // otherwise the effects box
  bool themeAfter;  // the theme sounds afterwards
  bool click;       // the click is heard
};

class SettingsSwitch : public SettingsWorld, public ::testing::WithParamInterface<Flip> {};

TEST_P(SettingsSwitch, IsHeardAtOnceAndSaved) {
  const Flip f = GetParam();
  startToSplash();
  MoravelsData::instance().setMusicActive(f.music);
  MoravelsData::instance().setFXActive(f.fx);
  goTo(Moravels::MAIN);
  goTo(Moravels::CONFIG);
  auto panel = screen<ConfigScreen>()->audioSettings;
  const int themeStarts = starts("MainTheme"), clicks = starts("Button");

  tap(f.tapMusic ? *panel->chkMusic : *panel->chkSfx);
  runFor(0.2);  // the click waits 100 ms
  const bool music = f.tapMusic ? !f.music : f.music, fx = f.tapMusic ? f.fx : !f.fx;
  EXPECT_EQ(panel->chkMusic->isSelected(), music);
  EXPECT_EQ(panel->chkSfx->isSelected(), fx);
  ASSERT_TRUE(theme());
  EXPECT_EQ(theme()->isPlaying(), f.themeAfter);
  EXPECT_EQ(starts("Button") - clicks, f.click ? 1 : 0);
  if (f.tapMusic && !music) {
    EXPECT_EQ(heard(), f.click ? Names{"Button"} : Names{});  // everything else stopped
  }
  if (f.tapMusic && music) {
    // From its beginning, rising from silence over 4 s.
    EXPECT_EQ(starts("MainTheme") - themeStarts, 1);
    EXPECT_LT(theme()->volume(), 0.05);
    runFor(2);
    EXPECT_GT(theme()->volume(), 0.1);
    EXPECT_LT(theme()->volume(), 0.5);
    runFor(2.1);
    EXPECT_DOUBLE_EQ(theme()->volume(), 1);
  }
  EXPECT_EQ(savedSwitches(), std::make_pair(music, fx));
}

INSTANTIATE_TEST_SUITE_P(Flips, SettingsSwitch,
                         ::testing::Values(Flip{"MusicOffWithEffects", true, true, true, false, true},
                                           Flip{"MusicOffWithoutEffects", true, false, true, false, false},
                                           Flip{"MusicOnWithEffects", false, true, true, true, true},
                                           Flip{"MusicOnWithoutEffects", false, false, true, true, false},
                                           Flip{"EffectsOn", true, false, false, true, true},
                                           Flip{"EffectsOff", true, true, false, true, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(SettingsWorld, MusicOnRestartsAThemeThatWasStillPlaying) {
  auto panel = openSettings()->audioSettings;
  runFor(1);
  // Switched off and on again: the theme starts over, from silence.
  tap(*panel->chkMusic);
  const int before = starts("MainTheme");
  tap(*panel->chkMusic);
  EXPECT_EQ(starts("MainTheme"), before + 1);
  EXPECT_LT(theme()->volume(), 0.05);
}

TEST_F(SettingsWorld, BackLeavesOnceAndTheScreenLeavesNothingBehind) {
  auto config = openSettings();
  auto back = config->backButton;
  std::weak_ptr<AudioSettings> panel = config->audioSettings;
  tap(*back);
  EXPECT_FALSE(back->hasEventListener(platform::ControlEvent::TRIGGERED));
  ASSERT_TRUE(root()->isTransitionActive());
  // The key during the fade changes nothing either.
  platform::Application::instance().dispatchEventWith(platform::Application::BACK_BUTTON);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Main");
  auto main = screen<MainScreen>();
  runFor(1);
  EXPECT_EQ(screen<MainScreen>(), main);
  EXPECT_TRUE(config->isDisposed());
  EXPECT_EQ(config->numChildren(), 0);
  config.reset();
  back.reset();
  EXPECT_TRUE(panel.expired());
}

TEST_F(SettingsWorld, TheHardwareBackKeyReturnsToTheMainMenu) {
  openSettings();
  platform::Application::instance().dispatchEventWith(platform::Application::BACK_BUTTON);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Main");
}

TEST_F(SettingsWorld, EitherSizeSetterScalesThePanelAsAWhole) {
  startToSplash();
  auto panel = AudioSettings::create("MainTheme");
  panel->setHeight(150);
  EXPECT_FLOAT_EQ(panel->scaleX, 0.5f);
  EXPECT_FLOAT_EQ(panel->scaleY, 0.5f);
  panel->setWidth(450);
  EXPECT_FLOAT_EQ(panel->scaleX, 1.5f);
  EXPECT_FLOAT_EQ(panel->scaleY, 1.5f);
  // Building it plays nothing.
  runFor(0.2);
  EXPECT_EQ(heard(), Names{});
}

}  // namespace
