// The menu screens drawn through the offscreen renderer at two window sizes.
// With MORAVELS_MENUS_SCREENSHOTS set to a folder, each frame is written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "../RenderedScreens.h"
#include "../SolutionKeys.h"
#include "app/Config.h"
#include "data/MoravelsRateManager.h"
#include "data/ShareManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "packsInfo/PacksInfo.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/LeakCheck.h"
#include "platform/runtime/OpenURL.h"
#include "popup/RatePopup.h"
#include "popup/WinPopUp.h"
#include "screens/GameScreen.h"
#include "screens/GameSession.h"
#include "screens/LevelsScreen.h"
#include "screens/MainScreen.h"
#include "screens/PacksScreen.h"
#include "themes/tiles/LevelItemRenderer.h"
#include "themes/tiles/PackItemRenderer.h"

using namespace moravels;

namespace {

using MenuScreensRender = menus_testing::RenderedScreens;

// Drives the real screens through an offscreen renderer, then checks both the value shoot returns
// for each frame and where controls, texts and drawn pixels lie. Each test calls startOnScreen
// before it navigates, and lets animations run out before it measures, since bounds taken midway
// would be those of a moving object. Pack, level and progress state is set through Moravels and
// MoravelsData before the screen that reads it opens. The suite is parameterized, so positions are
// checked against windowWidth or other controls, not fixed coordinates.
TEST_P(MenuScreensRender, EveryMenuScreenDrawsItsPictures) {
  startOnScreen();
  runFor(0.5);
  EXPECT_GT(shoot("kestrova"), 2u);
  goTo(Moravels::MAIN);
  runFor(3.6);
  EXPECT_GT(shoot("main"), 20u);
  {
    auto main = screen<MainScreen>();
    for (const auto& button : {main->playButton, main->configButton, main->shareButton})
      expectFillsItsBox(*button, button->name);
    // The logo hangs in the middle; the play button stands under its right half, the row of two under it.
    const platform::Rectangle logo = main->logo->getBounds(nullptr), play = main->playButton->getBounds(nullptr);
    // Bounds taken with nullptr are in stage space, so they compare directly with the window's
    // width and with each other.
    EXPECT_NEAR(logo.x + logo.width / 2, float(windowWidth) / 2, 1);
    EXPECT_NEAR(play.right(), logo.right(), 2);
    EXPECT_GE(main->configButton->getBounds(nullptr).y, play.bottom());
    EXPECT_TRUE(testing_support::inside(drawn(*main->logo), logo)) << "logo";
  }
  goTo(Moravels::PACKS);
  runFor(0.7);
  EXPECT_GT(shoot("packs"), 20u);
  {
    auto packs = screen<PacksScreen>();
    expectFillsItsBox(*packs->backButton, "packs' back button");
    expectInsideItsBox(*packs->title, "packs' title");
    expectFillsItsBox(*packs->tiles[0]->button, "first pack");
  }
  // The second pack: the longest title, on the carousel and over its map.
  tap(*screen<PacksScreen>()->tiles[1]->button);
  runFor(0.7);
  EXPECT_GT(shoot("packs-second"), 20u);
  auto& store = MoravelsData::instance();
  // Without this the first visit would leave for the opening cutscene and there would be no map to
  // draw.
  store.setFirstTimeInPack(PacksInfo::packs()[1]->packId, false);
  goTo(Moravels::LEVELS);
  runFor(0.2);
  EXPECT_GT(shoot("levels-second"), 20u);
  const auto& pack0 = PacksInfo::packs().front();
  store.setFirstTimeInPack(pack0->packId, false);
  // Entries 0 to 4 are complete, one of them with its key and another on time, so the map shows
  // tiles in differing states. An entry opens once the one before it is complete, so entry 5 is
  // open too.
  for (std::size_t i = 0; i < 5; ++i) store.setLvlComplete(pack0->levelsInfo[i]->levelId, true);
  store.setLvlKeyTaken(pack0->levelsInfo[2]->levelId, true);
  store.setLvlCompleteOnTime(pack0->levelsInfo[3]->levelId, true);
  // The carousel was last used for the second pack, so the first is made current again before its
  // map opens.
  Moravels::currentPackInfo = pack0;
  goTo(Moravels::LEVELS);
  runFor(0.2);
  EXPECT_GT(shoot("levels"), 20u);
  {
    auto levels = screen<LevelsScreen>();
    expectFillsItsBox(*levels->backButton, "levels' back button");
    expectInsideItsBox(*levels->title, "levels' title");
    // The tiles show through the map's cached drawing, their marks over them.
    for (int i : {0, 4}) {
      auto& button = *levels->tiles[std::size_t(i)]->button;
      const platform::Rectangle box = button.getBounds(nullptr);
      // The margin grows with the tile: a box 100 wide gives 1 + 7 = 8.
      EXPECT_TRUE(testing_support::shows(drawn(button), box, 1 + 0.07f * box.width)) << "level " << i + 1;
    }
  }
  goTo(Moravels::CONFIG);
  EXPECT_GT(shoot("config"), 2u);
  goTo(Moravels::CINEMATIC);
  EXPECT_GT(shoot("cinematic"), 2u);
}

TEST_P(MenuScreensRender, TheResultOfAWonLevelAndTheMapAfterIt) {
  startOnScreen();
  const auto& pack0 = PacksInfo::packs().front();
  const auto& entry = pack0->levelsInfo[1];
  // The level is opened directly, but the Levels button at the end must land on the map and not on
  // the cutscene.
  MoravelsData::instance().setFirstTimeInPack(pack0->packId, false);
  Moravels::currentPackInfo = pack0;
  // GAME is entered without a tap on a map tile, so pack and level have to be chosen by hand
  // first.
  Moravels::currentLevelInfo = entry;
  goTo(Moravels::GAME);
  auto level = screen<GameScreen>();
  // A level that fails to load ends the wait through destroyed instead of using up the 60 s; the
  // next assertion tells the two outcomes apart.
  ASSERT_TRUE(runUntil([&] { return level->gameStarted || level->destroyed; }, 60));
  ASSERT_TRUE(level->gameStarted);
  const auto script = menus_testing::solutionOf(entry->levelId);
  // The position in the script lives outside the predicate, which runs again and again until the
  // level finishes.
  std::size_t next = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        // Keys are sent according to the session's tick count, so the solution follows the
        // simulation and not the number of frames drawn. They go to the application as key events,
        // without passing through SDL.
        menus_testing::sendDueKeys(script, next, level->session()->ticks(), [](const std::string& name, bool down) {
          platform::Application::instance().dispatchEventWith(
              down ? platform::Application::KEY_DOWN : platform::Application::KEY_UP,
              platform::KeyEventData{Config::KEYBOARD_MAP.at(name)});
        });
        return level->finished;
      },
      entry->time + 10.0));
  // finished only says that the level is over; the win is checked separately.
  ASSERT_TRUE(level->gameWon);
  ASSERT_TRUE(runUntil([&] { return level->winPopup != nullptr; }, 10));
  runFor(3.5);  // every mark has landed and the buttons have grown
  EXPECT_GT(shoot("result"), 20u);
  for (const auto& button : {level->winPopup->btnReplay, level->winPopup->btnLevels, level->winPopup->btnShare})
    if (button && button->visible) expectFillsItsBox(*button, button->name);

  // The shared card, as the player's viewer would show it.
  platform::setDocumentsFolder(data.path / "documents");
  std::string caption;
  platform::Rectangle logo;
  // Stands in for the system's viewer and reads the panel while the share is under way. The logo's
  // bounds are taken relative to the card, so they can be held against CARD_SIZE whatever the
  // window's size.
  platform::setOpenURLHandler([&](const std::string&) {
    const auto& panel = ShareManager::instance();
    caption = panel->captionLine()->text();
    logo = panel->logoImage()->getBounds(panel->card().get());
    return true;
  });
  ASSERT_TRUE(level->winPopup->btnShare);
  tap(*level->winPopup->btnShare);
  // The handler captures locals by reference, so it is removed before they go out of scope.
  platform::setOpenURLHandler({});
  EXPECT_EQ(caption, "Level 1 - \"La Fiesta\": Completed!");
  EXPECT_GE(logo.x, 0);
  EXPECT_LE(logo.x + logo.width, ShareManager::CARD_SIZE);
  EXPECT_LE(logo.y + logo.height, 100);  // above the tallest picture
  const auto card = data.path / "documents" / ShareManager::FILE_PATH;
  ASSERT_TRUE(std::filesystem::exists(card));
  // With the variable unset nothing is copied. The window size in the name keeps the suite's runs
  // apart, and a card from an earlier run is overwritten.
  if (const char* folder = std::getenv("MORAVELS_MENUS_SCREENSHOTS"))
    std::filesystem::copy_file(
        card,
        std::string(folder) + "/card-" + std::to_string(windowWidth) + "x" + std::to_string(windowHeight) + ".png",
        std::filesystem::copy_options::overwrite_existing);
  runFor(0.5);
  tap(*level->winPopup->btnLevels);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Levels");
  runFor(0.2);
  EXPECT_GT(shoot("levels-after"), 20u);
}

// The rate prompt over the main menu: every control inside the frame, every
// text inside its button, the title in the frame's top band.
TEST_P(MenuScreensRender, TheRatePromptKeepsItsControlsInsideItsFrame) {
  // The events are recorded before start-up, so they already count when the main menu opens and
  // the prompt is due.
  for (int i = 0; i < 5; ++i) MoravelsRateManager::instance().addEvent();
  startOnScreen();
  goTo(Moravels::MAIN);
  runFor(3.6);
  std::shared_ptr<RatePopup> prompt;
  // The prompt is looked for among the stage's own children, not inside the screen. The cast gives
  // null for other objects, and the loop stops at the first match.
  for (int i = 0; i < stage()->numChildren() && !prompt; ++i)
    prompt = std::dynamic_pointer_cast<RatePopup>(stage()->getChildAt(i));
  ASSERT_TRUE(prompt) << "no rate prompt";
  EXPECT_GT(shoot("rate"), 10u);
  // Pixels are fetched here because the local rectangle named frame, declared further down, hides
  // this fixture method.
  const platform::Bitmap bits = frame("MORAVELS_MENUS_SCREENSHOTS", "rate");
  // Relative luminance contrast of two 0xRRGGBB colours (1 to 21).
  auto contrast = [](std::uint32_t a, std::uint32_t b) {
    // Each channel is made linear before weighting, as sRGB values are not proportional to light:
    // 128 gives about 0.216, not 0.5. The mask in channel drops the higher bits left by the
    // shifts.
    auto luminance = [](std::uint32_t c) {
      auto channel = [](std::uint32_t v) {
        const double s = double(v & 0xFF) / 255;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * channel(c >> 16) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c);
    };
    const double la = luminance(a), lb = luminance(b);
    // Larger over smaller, so the order of the arguments does not matter. White on black gives
    // 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };

  const platform::Rectangle frame = prompt->frameRectangle();
  // Half a pixel of slack on every side absorbs rounding: against an outer left edge at 100, an
  // inner one at 99.6 passes and 99.4 fails.
  auto inside = [](const platform::Rectangle& inner, const platform::Rectangle& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.right() <= outer.right() + 0.5f &&
           inner.bottom() <= outer.bottom() + 0.5f;
  };
  // Used in failure messages only; the casts cut fractions off, so a reported edge may differ from
  // the compared one by almost a pixel.
  auto text = [](const platform::Rectangle& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height));
  };
  ASSERT_TRUE(prompt->titleLabel());
  const platform::Rectangle title = prompt->titleLabel()->getBounds(nullptr);
  EXPECT_TRUE(inside(title, frame)) << "title " << text(title) << " frame " << text(frame);
  // Stricter than the check before it, which would accept a title flush with the top edge.
  EXPECT_GT(title.y, frame.y + 4) << "the title touches the frame's top edge";
  const platform::Rectangle message = prompt->message->getBounds(nullptr);
  EXPECT_TRUE(inside(message, frame)) << "message " << text(message);
  EXPECT_GE(message.y, title.bottom()) << "the message runs into the title";
  for (const auto& button : {prompt->btnRate, prompt->btnRemind, prompt->btnCancel}) {
    const platform::Rectangle box = button->getBounds(nullptr);
    EXPECT_TRUE(inside(box, frame)) << button->label() << " " << text(box) << " frame " << text(frame);
    // The label control is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(button->labelControl()) << button->label();
    const platform::Rectangle label = button->labelControl()->getBounds(nullptr);
    EXPECT_TRUE(inside(label, box)) << button->label() << " text " << text(label) << " button " << text(box);
    expectFillsItsBox(*button, button->label());
    // The skin beside the text, against the text's colour.
    const std::uint32_t skin = bits.getPixel(int(label.x) - 6, int(label.y + label.height / 2)) & 0xFFFFFF;
    // The ink comes from the label's format instead of a sampled pixel, since smoothed glyph edges
    // blend with the skin.
    const std::uint32_t ink = button->currentLabelFormat().color;
    EXPECT_GE(contrast(skin, ink), 3.0) << button->label() << " skin " << std::hex << skin << " text " << ink;
  }
}

// Runs every test of the suite once for each size in windowSizes, with sizeName supplying the
// suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Windows, MenuScreensRender, menus_testing::windowSizes(), menus_testing::sizeName);

}  // namespace
