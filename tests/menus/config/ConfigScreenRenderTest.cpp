// The settings screen drawn through the offscreen renderer. With
// MORAVELS_CONFIG_SCREENSHOTS set to a folder, each frame is written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../WindowWorld.h"
#include "display/ui/Label.h"
#include "screens/ConfigScreen.h"
#include "screens/components/AudioSettings.h"
#include "tests/support/DrawnRegions.h"
#include "utils/MultilangString.h"

using namespace moravels;

namespace {

struct Size {
  int w, h;
};

// Runs each test once per window size. The colour helpers work on a captured bitmap, so a check
// made after a tap needs a newly taken frame.
class SettingsRender : public menus_testing::WindowWorld, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    openWindow("settings", GetParam().w, GetParam().h);
  }
  // A shift of 16 gives red, 8 green and 0 blue, each from 0 to 255.
  static int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }
  // The colour of a check box above its tick.
  static std::uint32_t boxFill(const platform::Bitmap& bits, const platform::DisplayObject& box) {
    const platform::Rectangle b = box.getBounds(nullptr);
    // Samples halfway across and a fifth of the way down: a box 50 wide and high at (100, 40) is
    // read at (125, 50).
    return bits.getPixel(int(b.x + b.width / 2), int(b.y + 0.2f * b.height));
  }
  // Green must beat red by more than 40, so a pale box, whose channels lie close together, does
  // not count as green.
  static bool greenish(std::uint32_t argb) { return channel(argb, 8) > channel(argb, 16) + 40; }
};

TEST_P(SettingsRender, YellowTilesBackButtonAndTheTwoBoxesAsSaved) {
  game = std::make_unique<moravels::MoravelsMain>(sdl, platform::Application::instance());
  game->onAdded();
  // The root may still be null in the first frames, so it is tested before its state is read.
  ASSERT_TRUE(runUntil([&] { return root() && root()->chainState() == "ready"; }));
  ASSERT_TRUE(settle());
  // Set before the screen opens, so the two boxes come up in different states and one frame shows
  // both looks.
  MoravelsData::instance().setFXActive(false);
  goTo(Moravels::CONFIG);
  auto config = screen<ConfigScreen>();
  ASSERT_TRUE(config && config->audioSettings);
  runFor(0.1);
  platform::Bitmap bits = frame("MORAVELS_CONFIG_SCREENSHOTS", "config");

  // A warm yellow everywhere away from the controls.
  const std::uint32_t corner = bits.getPixel(GetParam().w - 3, GetParam().h - 3);
  EXPECT_GT(channel(corner, 16), 180);
  EXPECT_GT(channel(corner, 8), 130);
  EXPECT_LT(channel(corner, 0), 110);
  // The controls drawn in their boxes, the labels' text inside theirs.
  const auto& audio = *config->audioSettings;
  for (platform::DisplayObject* box : std::initializer_list<platform::DisplayObject*>{
           config->backButton.get(), audio.chkMusic.get(), audio.chkSfx.get()}) {
    const platform::Rectangle b = box->getBounds(nullptr);
    // The tolerance is one pixel plus 6% of the shorter side, so a box 100 by 150 may be off by 7
    // pixels.
    EXPECT_TRUE(testing_support::fills(testing_support::lookAt(*sdl, *stage(), bits, *box), b,
                                       1 + 0.06f * std::min(b.width, b.height)));
  }
  for (const auto& label : {audio.lblMusic, audio.lblSfx})
    EXPECT_TRUE(
        testing_support::inside(testing_support::lookAt(*sdl, *stage(), bits, *label), label->getBounds(nullptr)))
        << label->text();
  // Music is on (a green box), effects off (a pale box).
  EXPECT_TRUE(greenish(boxFill(bits, *config->audioSettings->chkMusic)));
  EXPECT_FALSE(greenish(boxFill(bits, *config->audioSettings->chkSfx)));
  // Not being green would also hold for a dark or missing box; strong blue rules out the yellow
  // background as well.
  EXPECT_GT(channel(boxFill(bits, *config->audioSettings->chkSfx), 0), 180);

  tap(*config->audioSettings->chkSfx);
  runFor(0.1);
  // The bitmap is a snapshot, so it has to be taken again before the box's new colour can be read.
  bits = frame("MORAVELS_CONFIG_SCREENSHOTS", "config-fx-on");
  EXPECT_TRUE(greenish(boxFill(bits, *config->audioSettings->chkSfx)));

  // The longest label, in Spanish, still fits on the screen.
  MultilangString::LANG = "es";
  // Going out and back in makes the screen open with the new language already set; the pointer is
  // then fetched again for that visit.
  goTo(Moravels::MAIN);
  goTo(Moravels::CONFIG);
  config = screen<ConfigScreen>();
  runFor(0.1);
  frame("MORAVELS_CONFIG_SCREENSHOTS", "config-es");
  const platform::Rectangle fx = config->audioSettings->lblSfx->getBounds(nullptr);
  EXPECT_EQ(config->audioSettings->lblSfx->text(), "Efectos de sonido");
  EXPECT_LE(fx.x + fx.width, float(GetParam().w));
  EXPECT_LE(fx.y + fx.height, float(GetParam().h));
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsRender, ::testing::Values(Size{1280, 720}, Size{800, 480}),
                         [](const auto& paramInfo) {
                           return std::to_string(paramInfo.param.w) + "x" + std::to_string(paramInfo.param.h);
                         });

}  // namespace
