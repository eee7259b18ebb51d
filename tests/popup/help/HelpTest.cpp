#include <gtest/gtest.h>

#include <cmath>

#include "app/Config.h"
#include "tests/popup/help/HelpFixture.h"

namespace {

using moravels::Config;
using moravels::Hand;
using moravels::Help;

class HelpTest : public testing_help::HelpFixture {};

TEST_F(HelpTest, InGameLaysOutTextWidgetIconAndBandAndSlidesDown) {
  Config::INPUTS = {"Touch"};
  widget("DigTouch");
  auto help = showInGame("Dig", "Gurdok");

  EXPECT_EQ(Help::instance(), help);
  EXPECT_EQ(help->what, "Dig");
  EXPECT_EQ(help->who, "Gurdok");
  EXPECT_FALSE(help->touchable);

  // Two centred lines: the message in the big size, the restriction under it.
  const auto& message = help->messageLabel();
  const auto& restrictions = help->restrictionsLabel();
  ASSERT_TRUE(message && restrictions);
  EXPECT_EQ(message->text(), "Tap to dig");
  EXPECT_EQ(restrictions->text(), "{{btnGurdokUp}} Gurdok");
  EXPECT_EQ(message->align(), "center");
  EXPECT_EQ(restrictions->align(), "center");
  EXPECT_EQ(message->wrapWidth(), 800);
  EXPECT_EQ(message->fontSize(), 40);
  EXPECT_EQ(restrictions->fontSize(), 30);
  EXPECT_EQ(message->color(), 0xFFFFFFu);
  EXPECT_EQ(restrictions->color(), 0xDDDDDDu);
  EXPECT_TRUE(message->isDrawn());
  EXPECT_FLOAT_EQ(message->y, 0);
  EXPECT_FLOAT_EQ(restrictions->y, 40);

  // Scale: the smaller of 800 / 300 and (240 - 40) / 300; the row sits at the right edge.
  const auto& row = help->widgetRow();
  EXPECT_FLOAT_EQ(row->scaleX, 200.f / 300);
  EXPECT_FLOAT_EQ(row->scaleY, 200.f / 300);
  EXPECT_NEAR(row->x, 600, 1e-3);
  EXPECT_FLOAT_EQ(row->y, 40);
  EXPECT_EQ(row->numChildren(), 1);

  // The icon scaled alike, centred, at the top of the parent when made.
  const auto& icon = help->iconImage();
  ASSERT_TRUE(icon);
  EXPECT_FLOAT_EQ(icon->scaleX, 200.f / 300);
  EXPECT_FLOAT_EQ(icon->x, 360);
  EXPECT_FLOAT_EQ(icon->y, -105);

  // The band: from a tenth of its height above the parent's top to a
  // fifteenth below the last text line (t = 70, y0 = 105).
  const auto& band = help->band();
  ASSERT_TRUE(band);
  EXPECT_EQ(band->color(), 0x000000u);
  EXPECT_FLOAT_EQ(band->alpha, 0.33f);
  EXPECT_FLOAT_EQ(band->quadWidth(), 800);
  EXPECT_NEAR(band->quadHeight(), 210, 1e-3);
  EXPECT_NEAR(band->y, -126, 1e-3);
  EXPECT_NEAR(band->y + band->quadHeight(), 70 + 210.f / 15, 1e-3);

  ASSERT_EQ(help->numChildren(), 5);
  EXPECT_EQ(help->getChildAt(0), band);
  EXPECT_EQ(help->getChildAt(1), message);
  EXPECT_EQ(help->getChildAt(2), restrictions);
  EXPECT_EQ(help->getChildAt(3), icon);
  EXPECT_EQ(help->getChildAt(4), row);

  // Comes down an eighth of the area's y while fading in over 0.33 s.
  EXPECT_FLOAT_EQ(help->x, 0);
  EXPECT_FLOAT_EQ(help->y, 105);
  EXPECT_FLOAT_EQ(help->alpha, 0);
  advance(0.2);
  EXPECT_GT(help->y, 105);
  EXPECT_LT(help->y, 120);
  advance(0.2);
  EXPECT_FLOAT_EQ(help->y, 120);
  EXPECT_FLOAT_EQ(help->alpha, 1);
}

TEST_F(HelpTest, OneWidgetPerInputKindInOrderAlongTheLayout) {
  struct Case {
    std::vector<std::string> inputs;
    std::string topic, layout;
    std::vector<float> positions;  // along the layout axis
    unsigned rowWidth, rowHeight;
    std::string message, restriction;
  };
  const Case cases[] = {
      {{"Touch", "Keyboard"}, "Dig", "horizontal", {0, 300}, 600, 300, "Tap to dig", "{{btnGurdokUp}} Gurdok"},
      {{"Touch", "Keyboard"}, "Dig", "vertical", {0, 300}, 300, 600, "Tap to dig", "{{btnGurdokUp}} Gurdok"},
      // Without touch the touch text still shows.
      {{"Keyboard"}, "Dig", "horizontal", {0}, 300, 300, "Tap to dig", "{{btnGurdokUp}} Gurdok"},
      // No keyboard widget for Thumbs; a text with no first piece makes no message.
      {{"Touch", "Keyboard"}, "Thumbs", "horizontal", {0}, 300, 300, "", "Only this"},
  };
  widget("DigTouch");
  widget("DigKeyboard");
  widget("ThumbsTouch");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic + " " + c.layout + " " + std::to_string(c.inputs.size()));
    Config::INPUTS = c.inputs;
    auto help = Help::create(c.topic, "Gurdok", platform::Rectangle{0, 120, 800, 240}, c.layout);
    const auto& row = help->widgetRow();
    ASSERT_EQ(row->numChildren(), int(c.positions.size()));
    for (int i = 0; i < row->numChildren(); ++i) {
      const auto child = row->getChildAt(i);
      EXPECT_FLOAT_EQ(c.layout == "horizontal" ? child->x : child->y, c.positions[std::size_t(i)]);
    }
    EXPECT_EQ(help->rowWidth(), c.rowWidth);
    EXPECT_EQ(help->rowHeight(), c.rowHeight);
    EXPECT_EQ(help->messageLabel() ? help->messageLabel()->text() : "", c.message);
    ASSERT_TRUE(help->restrictionsLabel());
    EXPECT_EQ(help->restrictionsLabel()->text(), c.restriction);
    EXPECT_FLOAT_EQ(help->restrictionsLabel()->y, c.message.empty() ? 0 : 40);
    help->dispose();
  }
}

TEST_F(HelpTest, ScaleIgnoresSidesOfSizeZero) {
  struct Case {
    std::vector<std::string> inputs;
    float w, h;
    std::string align;
    float scale, rowX;
  };
  const Case cases[] = {
      // The select widget reports width 0: the height alone sets the scale (no text: 240 / 300).
      {{"Touch"}, 0, 300, "right", 0.8f, 800},
      {{"Touch"}, 0, 0, "center", 1, 400},
      {{}, 300, 300, "left", 1, 0},  // no input kinds, no widgets
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    moravels::AssetsImporter::reset();
    widget("SelectTouch", c.w, c.h);
    Config::INPUTS = c.inputs;
    auto help = Help::create("Select", "Gurdok", platform::Rectangle{0, 120, 800, 240}, "horizontal", c.align);
    const auto& row = help->widgetRow();
    EXPECT_TRUE(std::isfinite(row->scaleX));
    EXPECT_FLOAT_EQ(row->scaleX, c.scale);
    EXPECT_FLOAT_EQ(row->x, c.rowX);
    EXPECT_FALSE(help->messageLabel());
    help->dispose();
  }
}

TEST_F(HelpTest, BandWithoutIconAndNothingWhenNotAsked) {
  Config::INPUTS = {"Touch"};
  auto unknown = Help::create("Move", "Gurdok", platform::Rectangle{0, 120, 800, 240});
  EXPECT_FALSE(unknown->iconImage());
  ASSERT_TRUE(unknown->band());
  EXPECT_EQ(unknown->getChildAt(0), unknown->band());
  EXPECT_NEAR(unknown->band()->quadHeight(), 1.2 * (40 + 105), 1e-3);

  auto bare = Help::create("Dig", "Gurdok", platform::Rectangle{0, 120, 800, 240}, "horizontal", "right", false);
  EXPECT_FALSE(bare->iconImage());
  EXPECT_FALSE(bare->band());

  // With no "screens" atlas at all the band still comes.
  moravels::TextureManager::disposeAtlas("screens");
  auto noAtlas = Help::create("Dig", "Gurdok");
  EXPECT_FALSE(noAtlas->iconImage());
  EXPECT_TRUE(noAtlas->band());
  EXPECT_FLOAT_EQ(noAtlas->y, 0);  // the whole viewport: y 0
}

// Walking past two signs: the new help replaces the old one at once, whether
// the old one is still fading in, shown, or already fading out; two helps are
// never drawn together.
TEST_F(HelpTest, NewHelpReplacesTheOldOneAtOnceAndEachIsDisposedOnce) {
  Config::INPUTS = {"Touch"};
  widget("DigTouch");
  widget("MoveTouch");
  auto helpsOnStage = [this] {
    int count = 0;
    for (int i = 0; i < stage->numChildren(); ++i)
      if (std::dynamic_pointer_cast<Help>(stage->getChildAt(i))) ++count;
    return count;
  };
  struct Case {
    const char* name;
    double before;   // time shown before the next sign
    bool hideFirst;  // the creature left the first sign: its fade out runs
  };
  const Case cases[] = {{"fading in", 0.1, false}, {"shown", 1.0, false}, {"fading out", 1.0, true}};
  int expectedDisposals = 0;
  for (const auto& c : cases) {
    auto first = showInGame("Dig", "Gurdok");
    advance(c.before);
    if (c.hideFirst) {
      EXPECT_TRUE(Help::hideMatching("Dig", "Gurdok"));
      advance(0.1);
      EXPECT_GT(first->alpha, 0) << c.name;  // still on its way out
    }
    auto second = showInGame("Move", "Tolbo");
    EXPECT_EQ(Help::instance(), second) << c.name;
    EXPECT_FALSE(first->parent()) << c.name;
    EXPECT_TRUE(first->isDisposed()) << c.name;
    EXPECT_EQ(*disposals, ++expectedDisposals) << c.name;
    for (double t = 0; t < 0.5; t += 0.05) {
      EXPECT_EQ(helpsOnStage(), 1) << c.name << " at " << t;
      advance(0.05);
    }
    EXPECT_FLOAT_EQ(second->alpha, 1) << c.name;
    first->remove();  // gone already: nothing more
    second->remove();
    second->remove();
    advance(0.4);
    EXPECT_TRUE(second->isDisposed()) << c.name;
    EXPECT_EQ(*disposals, ++expectedDisposals) << c.name;
    EXPECT_EQ(stage->numChildren(), 0) << c.name;
  }
  EXPECT_FALSE(Help::instance());  // gone with its last holder
}

TEST_F(HelpTest, HideMatchingNeedsBothEmptyOrBothEqual) {
  Config::INPUTS = {"Touch"};
  const std::pair<std::string, std::string> keep[] = {
      {"Dig", "Tolbo"}, {"Jump", "Gurdok"}, {"", "Gurdok"}, {"Dig", ""}};
  const std::pair<std::string, std::string> hide[] = {{"", ""}, {"Dig", "Gurdok"}};
  for (const auto& [what, who] : keep) {
    auto help = showInGame("Dig", "Gurdok");
    EXPECT_FALSE(Help::hideMatching(what, who)) << what << "/" << who;
    EXPECT_FALSE(help->isRemoving());
    help->removeFromParent(true);
  }
  for (const auto& [what, who] : hide) {
    auto help = showInGame("Dig", "Gurdok");
    EXPECT_TRUE(Help::hideMatching(what, who)) << what << "/" << who;
    EXPECT_TRUE(help->isRemoving());
    EXPECT_FALSE(Help::hideMatching(what, who));  // already going
    advance(0.4);
    EXPECT_TRUE(help->isDisposed());
  }
  EXPECT_FALSE(Help::hideMatching("", ""));
}

TEST_F(HelpTest, DisposingTheHelpLeavesTheSharedHandAlone) {
  Hand::createInstance();
  Config::INPUTS = {"Touch"};
  moravels::AssetsImporter::registerClass<Help::WidgetMaker>(std::string(Help::WIDGET_PACKAGE) + "DigTouch",
                                                             std::function<Help::WidgetMaker>([] {
                                                               auto demo = std::make_shared<platform::Sprite>();
                                                               Hand::instance()->reset();
                                                               demo->addChild(Hand::instance());
                                                               return demo;
                                                             }));
  auto help = showInGame("Dig", "Gurdok");
  ASSERT_TRUE(help->contains(Hand::instance().get()));
  help->remove();
  advance(0.4);
  EXPECT_TRUE(help->isDisposed());
  EXPECT_FALSE(Hand::instance()->isDisposed());
  EXPECT_FALSE(Hand::instance()->parent());
  EXPECT_TRUE(Hand::instance()->fingerImage()->texture());
}

}  // namespace
