// Style tokens to skins, formats and click sounds.
#include <gtest/gtest.h>

#include "../../data/TempDataFolder.h"
#include "HeadlessSetup.h"
#include "app/Config.h"
#include "app/Moravels.h"
#include "data/MoravelsData.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"
#include "themes/MoravelsTheme.h"
#include "utils/TextureManager.h"

using namespace moravels;
using Style = MoravelsTheme::ButtonStyle;

namespace {

// Checks the theme at two levels. The ThemeRules tests turn a name into a style with static
// functions and need no stage, so tables of names and expected values are enough. The ThemedStage
// tests put buttons on a stage watched by a live theme: a button is styled when it is added, and
// its trigger travels through the sound settings to a recording backend. Sizes follow from the
// module of 60, the same one that the 720 px viewport gives.
constexpr int kModule = 60;

// A skin that is not set becomes "-", so the tables can state its absence as plain text.
std::string imageOf(const std::optional<MoravelsTheme::Skin>& skin) { return skin ? skin->image : "-"; }

TEST(ThemeRules, ButtonsFromTheirTokensAndNames) {
  struct Case {
    const char* name;
    std::string defaultSkin, hover, disabled;
    std::optional<float> height;
    std::uint32_t labelColor;
    float labelSize;
    bool underline;
    const char* click;
  };
  // Names are split into tokens, and case matters: "Back" selects a skin of its own, while "back"
  // has none and changes the click sound. The order of tokens does not decide: in "yellow white"
  // the first colour wins. An empty height means that the style sets none.
  const Case cases[] = {
      {"", "buttonUp", "buttonHover", "buttonDisabled", 60, 0x331111, 45, false, "Button"},
      {"white link small", "linkUp", "linkHover", "-", 60, 0xEEEEEE, 30, true, "Button"},
      {"Back", "buttonBackUp", "buttonBackHover", "-", std::nullopt, 0x331111, 45, false, "Button"},
      {"back", "-", "-", "-", std::nullopt, 0x331111, 45, false, "ButtonBack"},
      {"Facebook", "buttonFacebookUp", "buttonFacebookHover", "buttonDisabled", 60, 0x331111, 45, false, "Button"},
      {"Continue", "buttonContinueUp", "buttonContinueHover", "buttonContinueDisabled", std::nullopt, 0x331111, 45,
       false, "Button"},
      {"yelba", "btnYelbaUp", "btnYelbaHover", "btnYelbaDisabled", std::nullopt, 0x331111, 45, false, "Button"},
      {"level big", "levelBack", "-", "levelBackDisabled", std::nullopt, 0x331111, 60, false, "Button"},
      {"close small extra", "buttonUp", "buttonHover", "buttonDisabled", 60, 0x331111, 90, false, "ButtonBack"},
      {"yellow white", "buttonUp", "buttonHover", "buttonDisabled", 60, 0xEECC00, 45, false, "Button"},
      {"cursor", "cursor", "-", "-", std::nullopt, 0x331111, 45, false, "Button"},
  };
  for (const Case& c : cases) {
    const Style s = MoravelsTheme::buttonStyleFor(c.name, kModule);
    EXPECT_EQ(imageOf(s.defaultSkin), c.defaultSkin) << c.name;
    EXPECT_EQ(imageOf(s.hover), c.hover) << c.name;
    EXPECT_EQ(imageOf(s.disabled), c.disabled) << c.name;
    EXPECT_EQ(s.height, c.height) << c.name;
    EXPECT_EQ(s.defaultLabel.color, c.labelColor) << c.name;
    EXPECT_EQ(s.defaultLabel.size, c.labelSize) << c.name;
    EXPECT_EQ(s.defaultLabel.underline, c.underline) << c.name;
    EXPECT_EQ(s.clickSound, c.click) << c.name;
  }
  const Style back = MoravelsTheme::buttonStyleFor("Back", kModule);
  EXPECT_FLOAT_EQ(back.defaultSkin->scaleX, 0.5f);
  // The table covers only the default label, so the colours of other states are checked here by
  // sample.
  EXPECT_EQ(MoravelsTheme::buttonStyleFor("white link small", kModule).disabledLabel.color, 0x999999u);
  EXPECT_EQ(MoravelsTheme::buttonStyleFor("yellow white", kModule).hoverDownLabel.color, 0xFFDD00u);
  const Style pack = MoravelsTheme::buttonStyleFor("pack", kModule);
  // The pack button takes its picture from an atlas of its own choice, "screens".
  EXPECT_EQ(pack.defaultSkin->atlas, "screens");
  EXPECT_EQ(imageOf(pack.selectedDown), "packBackSelected");
  EXPECT_EQ(MoravelsTheme::buttonStyleFor("color", kModule).padding[3], 0);
}

TEST(ThemeRules, KitLabelsFromTheirTokens) {
  struct Case {
    const char* name;
    std::uint32_t color;
    float size;
    const char* align;
    float alpha;
  };
  // Fixed priorities settle conflicts here too: "title" keeps its white against "yellow",
  // "alignRight" beats "alignLeft", and "extra" gives 90 although "big" comes later. A size token
  // still overrides the size of a title, as "popupTitle small" shows with 30.
  for (Case c : {Case{"", 0x999999, 45, "left", 1}, Case{"title yellow", 0xFFFFFF, 60, "center", 0.9f},
                 Case{"popupTitle small", 0x110000, 30, "center", 1},
                 Case{"error red alignRight alignLeft", 0xCC3333, 45, "right", 1},
                 Case{"white extra big", 0xFFFFFF, 90, "left", 1}}) {
    auto s = MoravelsTheme::labelStyleFor(c.name, kModule);
    EXPECT_EQ(s.format.color, c.color) << c.name;
    EXPECT_EQ(s.format.size, c.size) << c.name;
    EXPECT_EQ(s.format.align, c.align) << c.name;
    EXPECT_FLOAT_EQ(s.alpha, c.alpha) << c.name;
    EXPECT_EQ(s.format.font, "Regular");
  }
}

// Records only the names of started sounds, in order, and ignores everything else. It reports
// nothing as playing, so no sound looks as if it were already running.
class RecordingSounds : public SoundPolicyBackend {
 public:
  void playSoundByName(const std::string& name, double, bool, int) override { played.push_back(name); }
  void pauseSoundByName(const std::string&) override {}
  void stopSoundByName(const std::string&) override {}
  void stopAll() override {}
  bool isPlaying(const std::string&) const override { return false; }
  void fadeAndPlayTo(const std::string&, double, double) override {}
  void fadeAndStop(const std::string&, double) override {}
  void updateVolume(double) override {}
  std::vector<std::string> played;
};

class ThemedStage : public ::testing::Test {
 protected:
  // The order matters: statics are cleared first, then viewport and sound link are set, and the
  // theme comes last because it needs the finished stage.
  void SetUp() override {
    headless::resetGameStatics();
    platform::Renderer::setCurrent(platform::NullRenderer::create(64, 64));
    Moravels::VIEWPORT = {0, 0, 1280, 720};
    sounds = std::make_shared<RecordingSounds>();
    Config::Links links;
    links.sounds = sounds;
    Config::setLinks(links);
    stage = platform::Stage::create(1280, 720);
    theme = std::make_unique<MoravelsTheme>(stage);
  }
  void TearDown() override {
    // The theme goes first, while the stage and the statics it worked with still exist.
    theme.reset();
    headless::resetGameStatics();
  }
  std::shared_ptr<platform::Button> button(const std::string& name) {
    auto b = std::make_shared<platform::Button>();
    // The name must be set before the button joins the stage, because styling happens at that
    // moment and reads it.
    b->name = name;
    stage->addChild(b);
    return b;
  }
  // Gathers the logged errors. As a member it exists before SetUp runs, so messages from the first
  // styling are caught.
  testing_data::TempDataFolder data;
  std::shared_ptr<RecordingSounds> sounds;
  std::shared_ptr<platform::Stage> stage;
  std::unique_ptr<MoravelsTheme> theme;
};

TEST_F(ThemedStage, ButtonsClickThroughTheEffectsSwitchAndMissingImagesAreLogged) {
  auto plain = button("");
  auto back = button("back");
  EXPECT_TRUE(plain->isStyled());
  // No atlas is registered: the missing skins are named, the button goes on.
  EXPECT_FALSE(data.errors.empty());
  // The first button added has the empty name, so the first message concerns its default skin.
  EXPECT_NE(data.errors.front().find("buttonUp"), std::string::npos);
  plain->dispatchEventWith(platform::ControlEvent::TRIGGERED);
  back->dispatchEventWith(platform::ControlEvent::TRIGGERED);
  EXPECT_EQ(sounds->played, (std::vector<std::string>{"Button", "ButtonBack"}));
  // The switch is read at each click, not when the button is styled: a button styled earlier falls
  // silent at once, and the count stays at 2.
  Config::setFXActive(false);
  plain->dispatchEventWith(platform::ControlEvent::TRIGGERED);
  EXPECT_EQ(sounds->played.size(), 2u);
}

TEST_F(ThemedStage, AButtonThatLeftTheStageStaysSilentAndUnstyled) {
  auto b = button("link");
  int handled = 0;
  b->addEventListener(platform::ControlEvent::TRIGGERED, [&](platform::Event&) { ++handled; });
  // Leaving the stage drops the listeners for good, both the theme's click sound and the test's
  // own handler. Adding the button again does not bring them back.
  b->removeFromParent();
  const auto errorsBefore = data.errors.size();
  stage->addChild(b);
  // With no atlas registered, another styling would log its missing skins again, so an unchanged
  // count shows that none took place.
  EXPECT_EQ(data.errors.size(), errorsBefore);  // not styled again
  b->dispatchEventWith(platform::ControlEvent::TRIGGERED);
  EXPECT_EQ(handled, 0);
  EXPECT_TRUE(sounds->played.empty());
}

}  // namespace
