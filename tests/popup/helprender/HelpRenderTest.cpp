// The help pop-up of every topic raised in a shipped level, drawn through the
// offscreen renderer at two window sizes, with touch alone and with touch and
// keyboard. With MORAVELS_HELP_SCREENSHOTS set to a folder, each frame is
// written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../../menus/WindowWorld.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "packsInfo/PacksInfo.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/LeakCheck.h"
#include "popup/help/Help.h"
#include "popup/help/assets/Hand.h"
#include "screens/GameScreen.h"
#include "screens/GameSession.h"
#include "tests/support/DrawnRegions.h"

using namespace moravels;

namespace {

struct Size {
  int w, h;
};

class HelpRender : public menus_testing::WindowWorld, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    openWindow("help", GetParam().w, GetParam().h);
  }
  std::shared_ptr<GameScreen> enterLevel(const std::string& id) {
    game = std::make_unique<MoravelsMain>(sdl, platform::Application::instance());
    game->onAdded();
    if (!runUntil([&] { return root() && root()->chainState() == "ready"; }) || !settle()) return nullptr;
    for (const auto& pack : PacksInfo::packs())
      for (const auto& level : pack->levelsInfo)
        if (level->levelId == id) Moravels::currentLevelInfo = level, Moravels::currentPackInfo = pack;
    root()->gotoScreen(Moravels::GAME);
    if (!settle()) return nullptr;
    auto play = screen<GameScreen>();
    if (!play || !runUntil([&] { return play->gameStarted || play->destroyed; }) || !play->gameStarted) return nullptr;
    runFor(1.0);
    return play;
  }
  platform::Bitmap shoot(const std::string& name) { return frame("MORAVELS_HELP_SCREENSHOTS", "help-" + name); }
  // Pixels that differ between two frames in a coarse sample of a rectangle.
  static int changed(const platform::Bitmap& a, const platform::Bitmap& b, platform::Rectangle area) {
    int count = 0;
    for (int y = std::max(0, int(area.y)); y < std::min(a.height(), int(area.y + area.height)); y += 4)
      for (int x = std::max(0, int(area.x)); x < std::min(a.width(), int(area.x + area.width)); x += 4)
        count += a.getPixel(x, y) != b.getPixel(x, y);
    return count;
  }
};

TEST_P(HelpRender, EveryTopicShowsItsDemonstrationInTheLevel) {
  auto play = enterLevel("Pack3Level6");
  ASSERT_TRUE(play) << "the level did not start";
  const Size size = GetParam();
  const platform::Bitmap bare = shoot("none");
  struct Topic {
    const char* what;
    const char* who;
  };
  const Topic topics[] = {{"Move", "Gurdok"}, {"MoveLeft", "Gurdok"}, {"Select", "Gurdok"}, {"Push", "Gurdok"},
                          {"Dig", "Gurdok"},  {"Bridge", "Brixo"},    {"Jump", "Yelba"},    {"Braids", "Yelba"},
                          {"Climb", "Tolbo"}, {"Switch", "Tolbo"},    {"Scroll", "Gurdok"}, {"Thumbs", "Gurdok"}};
  const std::vector<std::vector<std::string>> inputSets = {{"Touch"}, {"Touch", "Keyboard"}};
  for (const auto& inputs : inputSets) {
    Config::INPUTS = inputs;
    const std::string kinds = inputs.size() == 1 ? "touch" : "both";
    for (const auto& topic : topics) {
      SCOPED_TRACE(std::string(topic.what) + " " + kinds);
      play->session()->showHelp(topic.what, topic.who);
      auto help = Help::instance();
      ASSERT_TRUE(help);
      runFor(1.3);  // faded in, the demonstration under way
      const auto frameBits = shoot(std::string(topic.what) + "-" + kinds);

      // The text, and the widgets where the row stands (the select hand roams the screen).
      const auto& row = help->widgetRow();
      const platform::Rectangle rowArea = row->getBounds(nullptr);
      EXPECT_GT(changed(bare, frameBits, {0, help->y, float(size.w), 30}), 20) << "no text";
      const std::string what = topic.what;
      // Thumbs shows nothing; the select hand leaves the row, so with touch alone the row is empty.
      if (what != "Thumbs" && !(what == "Select" && inputs.size() == 1)) {
        EXPECT_GT(changed(bare, frameBits, rowArea), 20) << "no widget drawn";
      }
      // The topic's text inside its label's box, the icon inside its own.
      for (platform::DisplayObject* part :
           std::initializer_list<platform::DisplayObject*>{help->messageLabel().get(), help->iconImage().get()}) {
        if (!part || !part->visible) continue;
        EXPECT_TRUE(testing_support::inside(testing_support::lookAt(*sdl, *stage(), frameBits, *part),
                                            part->getBounds(nullptr)))
            << (part == help->messageLabel().get() ? "text" : "icon");
      }
      const bool handShown = what != "Thumbs";
      EXPECT_EQ(bool(Hand::instance()->stage()), handShown);

      play->session()->hideHelp("", "");
      runFor(0.5);
      EXPECT_TRUE(help->isDisposed());
    }
  }
}

TEST_P(HelpRender, PassingASecondSignShowsOnlyItsHelp) {
  auto play = enterLevel("Pack3Level6");
  ASSERT_TRUE(play) << "the level did not start";
  Config::INPUTS = {"Touch", "Keyboard"};
  auto helpsShown = [&] {
    int n = 0;
    for (int i = 0; i < play->numChildren(); ++i) n += std::dynamic_pointer_cast<Help>(play->getChildAt(i)) != nullptr;
    return n;
  };
  play->session()->showHelp("Dig", "Gurdok");
  runFor(1.3);
  // The creature walks off the first sign and straight on to the next one.
  play->session()->hideHelp("Dig", "Gurdok");
  runFor(0.1);
  play->session()->showHelp("Jump", "Yelba");
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(helpsShown(), 1) << "frame " << i;
    runFor(0.05);
  }
  shoot("replaced");
  EXPECT_EQ(Help::instance()->what, "Jump");
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelpRender, ::testing::Values(Size{1280, 720}, Size{800, 480}),
                         [](const auto& paramInfo) {
                           return std::to_string(paramInfo.param.w) + "x" + std::to_string(paramInfo.param.h);
                         });

}  // namespace
