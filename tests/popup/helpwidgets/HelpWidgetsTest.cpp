/*
 * Checks the help demonstrations one by one, mostly outside the pop-up: where the shared hand is,
 * which keys are down, and how long both go on after a dispose. Tables give samples at rising
 * times; make() builds a widget from its registered class name, runTo() moves the clock to each
 * sample, and the hand or the keys are compared with the row. The touch widgets all work on the
 * single Hand instance, so what one leaves behind can reach the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/AssetsImporter.h"
#include "app/Config.h"
#include "popup/help/HelpBase.h"
#include "popup/help/HelpKeyboardWidgets.h"
#include "popup/help/HelpTouchWidgets.h"
#include "popup/help/HelpWidgetClasses.h"
#include "popup/help/assets/Key.h"
#include "tests/popup/help/HelpFixture.h"

namespace {

using moravels::Config;
using moravels::Hand;
using moravels::Help;
using moravels::Key;
using moravels::helpwidgets::HelpBase;

class HelpWidgetsTest : public testing_help::HelpFixture {
 protected:
  void SetUp() override {
    HelpFixture::SetUp();
    // Has to follow the base SetUp, which resets the registry and would wipe these makers; the
    // same call disposes the hand, so that is created afterwards too.
    moravels::registerHelpWidgetClasses();
    Hand::createInstance();
  }

  // A widget made by its class name, as the pop-up makes it.
  static std::shared_ptr<HelpBase> make(const std::string& topicAndKind) {
    // getClass gives the maker and the last brackets run it. The cast yields null for a widget
    // that is no HelpBase, which is why callers in the tables assert the result.
    auto made = moravels::AssetsImporter::getClass<Help::WidgetMaker>(Help::WIDGET_PACKAGE + topicAndKind)();
    return std::dynamic_pointer_cast<HelpBase>(made);
  }

  // Runs the animation clock up to `t` seconds after the start.
  void runTo(double t) {
    // Advances by the difference only: runTo(0.1) and then runTo(0.4) moves the clock by 0.3.
    // Times must therefore rise within one widget.
    advance(t - elapsed);
    elapsed = t;
  }
  // Seconds counted since the widget under test was made. The clock itself is not turned back, so
  // a loop over widgets sets this to 0 before each new one.
  double elapsed = 0;
};

// Where the hand should be at a moment of the loop: exact, or strictly
// inside a range while it moves.
struct HandAt {
  double t;
  // Lowest and highest value allowed, in either order; two equal ends ask for that exact value.
  std::pair<float, float> x, y;
  bool touching;
};
HandAt at(double t, float x, float y, bool touching) { return {t, {x, x}, {y, y}, touching}; }
HandAt moving(double t, std::pair<float, float> x, std::pair<float, float> y, bool touching) {
  return {t, x, y, touching};
}

void expectWithin(float value, std::pair<float, float> range, const char* axis) {
  // Equal ends cannot go through the strict comparisons below, as no value lies between 120 and
  // 120. A moving sample can thus still pin one axis, as the vertical drags do with x.
  if (range.first == range.second)
    EXPECT_NEAR(value, range.first, 1e-3) << axis;
  else {
    EXPECT_GT(value, std::min(range.first, range.second)) << axis;
    EXPECT_LT(value, std::max(range.first, range.second)) << axis;
  }
}

TEST_F(HelpWidgetsTest, TouchDemonstrationsFollowTheirChoreographyAndLoopFromAJump) {
  struct Case {
    std::string widget;
    unsigned fingers;
    std::vector<HandAt> samples;  // the last one lies in the second loop
  };
  // Shared by four widgets. The finger goes down the screen from y 50 towards 200 while pressed
  // and returns unpressed, so at 1.6 it is still low but no longer touching.
  const std::vector<HandAt> dig = {
      at(0.1, 120, 50, false), at(0.4, 120, 50, true), moving(1.0, {120, 120}, {51, 199}, true),
      // Lifted on the way back up: no trail.
      moving(1.6, {120, 120}, {150, 200}, false), moving(3.0, {120, 120}, {60, 190}, false), at(4.6, 120, 50, false)};
  const Case cases[] = {
      {"MoveTouch",
       1,
       {at(0.1, 50, 200, false), at(0.3, 50, 200, true), moving(1.4, {60, 199}, {200, 200}, true),
        at(2.6, 200, 200, true), at(3.7, 200, 200, false), at(4.75, 50, 200, false)}},
      {"MoveLeftTouch",
       1,
       {at(0.1, 200, 200, false), at(0.3, 200, 200, true), moving(1.4, {190, 51}, {200, 200}, true),
        at(2.6, 50, 200, true), at(3.7, 50, 200, false), at(4.75, 200, 200, false)}},
      {"JumpTouch",
       1,
       {at(0.1, 120, 200, false), moving(0.6, {120, 120}, {76, 199}, true), at(1.1, 120, 75, false),
        at(1.85, 120, 200, false)}},
      {"ClimbTouch",
       1,
       {at(0.3, 120, 200, false), moving(0.9, {120, 120}, {76, 199}, true), at(1.6, 120, 75, true),
        at(2.6, 120, 75, false), at(3.35, 120, 200, false)}},
      {"DigTouch", 1, dig},
      {"SwitchTouch", 1, dig},
      {"BraidsTouch", 1, dig},
      {"BridgeTouch", 1, dig},
      // Released at the end of the drag and back at the start in the same instant.
      {"PushTouch",
       1,
       {at(0.1, 50, 200, false), at(0.5, 50, 200, true), moving(1.7, {51, 179}, {200, 200}, true),
        at(3.0, 180, 200, true), at(3.6, 50, 200, false)}},
      // The way home is a tweened leg, not a jump.
      {"ScrollTouch",
       2,
       {at(0.5, 50, 100, false), at(1.5, 50, 100, true), at(2.4, 50, 100, true), moving(3.0, {51, 109}, {51, 99}, true),
        moving(4.0, {111, 169}, {51, 99}, true), moving(6.0, {51, 109}, {101, 149}, true), at(6.8, 50, 100, true),
        at(7.1, 50, 100, false)}},
  };
  const auto& hand = Hand::instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widget);
    // The previous demonstration leaves the hand elsewhere, pressed.
    hand->setFingerX(7);
    // Two fingers are set on purpose, so a widget showing one finger passes only if it sets the
    // count itself.
    hand->setFingers(2);
    hand->setTouching(true);
    elapsed = 0;
    auto widget = make(c.widget);
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->touchable);
    EXPECT_EQ(hand->parent(), widget);
    EXPECT_FLOAT_EQ(widget->reportedWidth(), 300);
    EXPECT_FLOAT_EQ(widget->reportedHeight(), 300);
    // The hand is read only at these moments, so a change of timing between two samples goes
    // unnoticed.
    for (const auto& s : c.samples) {
      SCOPED_TRACE(s.t);
      runTo(s.t);
      expectWithin(hand->fingerX(), s.x, "x");
      expectWithin(hand->fingerY(), s.y, "y");
      EXPECT_EQ(hand->touching(), s.touching);
      EXPECT_EQ(hand->fingers(), c.fingers);
    }
    widget->dispose();
    // A move under way outlives its widget's dispose. Without the purge it could go on steering
    // the shared hand during the next case.
    clock()->purge();
  }
}

// The drag runs from x 50 to 200 and is caught midway. It still arrives at 200, but the release
// that would follow never comes, so the finger stays pressed.
TEST_F(HelpWidgetsTest, DisposeStopsTheLoopButLetsAMoveEndAndLeavesTheHand) {
  auto widget = make("MoveTouch");
  const auto& hand = Hand::instance();
  runTo(1.0);  // half way through the drag
  widget->dispose();
  // Long enough for several rounds, as the loop is back at its start by 4.75; a loop still running
  // would not rest at 200 and pressed.
  runTo(20);
  EXPECT_FLOAT_EQ(hand->fingerX(), 200);
  EXPECT_TRUE(hand->touching());  // no release, no new loop
  EXPECT_FALSE(hand->isDisposed());
  EXPECT_FALSE(hand->parent());
  // The hand is shared by all touch widgets, so a widget must let go of it without disposing it or
  // its picture.
  EXPECT_TRUE(hand->fingerImage()->texture());
}

TEST_F(HelpWidgetsTest, TheNewestTouchWidgetTakesTheHandAndThumbsLeavesIt) {
  auto dig = make("DigTouch");
  runTo(1.0);
  auto push = make("PushTouch");
  const auto& hand = Hand::instance();
  EXPECT_EQ(hand->parent(), push);
  EXPECT_FALSE(hand->touching());
  dig->dispose();  // the old one going does not take it back
  EXPECT_EQ(hand->parent(), push);

  // The count was not restarted for the push widget, so this is one second into its own loop, in
  // the middle of its pressed drag. That makes the later check for an unpressed hand mean
  // something.
  runTo(2.0);
  const float x = hand->fingerX();
  auto thumbs = make("ThumbsTouch");
  EXPECT_EQ(thumbs->numChildren(), 0);
  EXPECT_EQ(hand->parent(), push);
  EXPECT_FLOAT_EQ(hand->fingerX(), x);
  EXPECT_FALSE(hand->touching());  // reset all the same
  push->dispose();
  // With the push widget gone too, no later step may press the hand again.
  runTo(10);
  EXPECT_FALSE(hand->touching());
}

TEST_F(HelpWidgetsTest, KeyboardDemonstrationsPressTheMappedKeys) {
  // Chosen before any widget is made, because the caps are compared with this map as soon as they
  // exist.
  Config::KEYBOARD_MAP = Config::KEYBOARD_DESKTOP;
  struct Cap {
    std::string mapKey;
    float x;
  };
  struct Case {
    std::string widget;
    std::vector<Cap> caps;
    // Each row needs one flag for each cap, in the order of the caps: two for the move widgets,
    // four for select. The check below indexes the flags by cap, so a shorter row would be read
    // past its end.
    std::vector<std::pair<double, std::vector<bool>>> pressed;  // the last one lies in the second loop
  };
  const std::vector<std::pair<double, std::vector<bool>>> tap = {
      {0.1, {false}}, {0.5, {true}}, {0.85, {false}}, {1.1, {false}}, {1.6, {true}}};
  const std::vector<std::pair<double, std::vector<bool>>> hold = {{0.1, {false}}, {1.0, {true}}, {2.35, {false}}};
  // The keys take turns: the first cap is down at 1.0, both are up at 2.35, and the second is down
  // at 3.5.
  const std::vector<std::pair<double, std::vector<bool>>> turns = {
      {0.1, {false, false}}, {1.0, {true, false}}, {2.35, {false, false}}, {3.5, {false, true}}, {4.6, {false, false}}};
  const Case cases[] = {
      {"MoveKeyboard", {{"right", 220}, {"left", 80}}, turns},
      {"MoveLeftKeyboard", {{"right", 220}, {"left", 80}}, turns},  // the right key first too
      {"JumpKeyboard", {{"up", 150}}, tap},
      {"ClimbKeyboard", {{"up", 150}}, hold},
      {"DigKeyboard", {{"down", 150}}, hold},
      {"SwitchKeyboard", {{"down", 150}}, hold},
      {"BraidsKeyboard", {{"down", 150}}, tap},
      {"BridgeKeyboard", {{"down", 150}}, tap},
      {"PushKeyboard", {{"right", 150}}, hold},
      {"SelectKeyboard",
       {{"gurdok", 5}, {"tolbo", 80}, {"brixo", 155}, {"yelba", 230}},
       {{0.1, {false, false, false, false}},
        {0.6, {true, false, false, false}},
        {1.1, {false, false, false, false}},
        {1.6, {false, true, false, false}},
        {2.1, {false, false, false, false}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widget);
    elapsed = 0;
    auto widget = make(c.widget);
    ASSERT_TRUE(widget);
    // Has to stop the test on a mismatch, since the loop below fetches a child for each expected
    // cap.
    ASSERT_EQ(widget->numChildren(), int(c.caps.size()));
    std::vector<std::shared_ptr<Key>> keys;
    for (std::size_t i = 0; i < c.caps.size(); ++i) {
      auto key = std::dynamic_pointer_cast<Key>(widget->getChildAt(int(i)));
      ASSERT_TRUE(key);
      EXPECT_EQ(key->code(), Config::KEYBOARD_MAP.at(c.caps[i].mapKey));
      EXPECT_FLOAT_EQ(key->x, c.caps[i].x);
      EXPECT_FLOAT_EQ(key->y, 150);
      // Four caps share the room here: they are 75 apart, which is the width of 70 and a gap of 5.
      // Equal scales keep the picture's proportions.
      if (c.widget == "SelectKeyboard") {
        EXPECT_NEAR(key->width(), 70, 1e-3);
        EXPECT_FLOAT_EQ(key->scaleY, key->scaleX);
      }
      EXPECT_FALSE(key->pressed());
      keys.push_back(key);
    }
    for (const auto& [t, down] : c.pressed) {
      runTo(t);
      for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i]->pressed(), down[i]) << "t " << t << " cap " << i;
    }
    widget->dispose();
    clock()->purge();
  }

  // The caps follow the map the input detection chose.
  Config::KEYBOARD_MAP = Config::KEYBOARD_BB;
  auto letters = make("DigKeyboard");
  EXPECT_EQ(std::dynamic_pointer_cast<Key>(letters->getChildAt(0))->code(), Config::KEYBOARD_BB.at("down"));
  letters->dispose();
}

TEST_F(HelpWidgetsTest, ScrollKeyboardIsEmptyAndTakesNoRoom) {
  auto widget = make("ScrollKeyboard");
  EXPECT_EQ(widget->numChildren(), 0);
  EXPECT_FLOAT_EQ(widget->reportedWidth(), 0);
  EXPECT_FLOAT_EQ(widget->reportedHeight(), 0);

  // Beside the touch widget in the pop-up it adds nothing to the row.
  Config::INPUTS = {"Touch", "Keyboard"};
  // The row is the sum of the widths and the larger of the heights, so 300 + 0 gives 300 and 300
  // beside 0 stays 300. The empty widget is still a child of the row.
  auto help = Help::create("Scroll", "Gurdok", platform::Rectangle{0, 120, 800, 240});
  EXPECT_EQ(help->rowWidth(), 300u);
  EXPECT_EQ(help->rowHeight(), 300u);
  ASSERT_EQ(help->widgetRow()->numChildren(), 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<moravels::helpwidgets::HelpScrollTouch>(help->widgetRow()->getChildAt(0)));
  help->dispose();
  widget->dispose();
}

TEST_F(HelpWidgetsTest, EveryTopicHasItsWidgetsByName) {
  const char* topics[] = {"Move", "MoveLeft", "Select", "Push",   "Dig",    "Bridge",
                          "Jump", "Braids",   "Climb",  "Switch", "Scroll", "Thumbs"};
  for (const char* topic : topics) {
    for (const char* kind : {"Touch", "Keyboard"}) {
      const std::string name = std::string(Help::WIDGET_PACKAGE) + topic + kind;
      // Twelve topics in two kinds make 24 names, and 23 of them must be registered;
      // ThumbsKeyboard must not be.
      EXPECT_EQ(moravels::AssetsImporter::isRegistered(name), std::string(topic) + kind != "ThumbsKeyboard") << name;
    }
  }
  // Braids and Bridge are the dig itself.
  EXPECT_TRUE(std::dynamic_pointer_cast<moravels::helpwidgets::HelpDigTouch>(make("BraidsTouch")));
  EXPECT_TRUE(std::dynamic_pointer_cast<moravels::helpwidgets::HelpDigTouch>(make("BridgeTouch")));
  // Switch moves the hand just as the dig does but has a class of its own.
  EXPECT_FALSE(std::dynamic_pointer_cast<moravels::helpwidgets::HelpDigTouch>(make("SwitchTouch")));

  // A maker already there (a test's stand-in) is kept.
  moravels::AssetsImporter::reset();
  widget("DigTouch", 10, 10);
  moravels::registerHelpWidgetClasses();
  auto kept = moravels::AssetsImporter::getClass<Help::WidgetMaker>(std::string(Help::WIDGET_PACKAGE) + "DigTouch")();
  // The fake is a plain quad, so a failing cast shows that the second registration did not replace
  // it.
  EXPECT_FALSE(std::dynamic_pointer_cast<HelpBase>(kept));
}

TEST_F(HelpWidgetsTest, BackdropIsTheShadowCutByTwoPixelsStretchedBehind) {
  std::string xml =
      "<TextureAtlas imagePath='shadow.png'><SubTexture name='shadow' x='10' y='20' width='64' height='64'/>"
      "</TextureAtlas>";
  // Uses the atlas name the fixture has already filled, this time with a page that holds only the
  // shadow.
  moravels::TextureManager::createAtlas("interfaz", platform::Bitmap(128, 128),
                                        moravels::AtlasDescription::parse(xml, "shadow"));
  auto widget = HelpBase::make<moravels::helpwidgets::HelpDigKeyboard>(true);
  // Child 0 is drawn first, which puts the backdrop behind the key.
  auto back = std::dynamic_pointer_cast<platform::Image>(widget->getChildAt(0));
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->width(), 300, 1e-3);
  EXPECT_NEAR(back->height(), 300, 1e-3);
  // Two pixels go from each side: the region at 10, 20 with sides of 64 becomes 12, 22 with sides
  // of 60. Drawn at 300, it is stretched five times.
  const auto& region = back->texture()->region();
  EXPECT_FLOAT_EQ(region.x, 12);
  EXPECT_FLOAT_EQ(region.y, 22);
  EXPECT_FLOAT_EQ(region.width, 60);
  EXPECT_FLOAT_EQ(region.height, 60);
  // Without the argument there is none.
  auto bare = HelpBase::make<moravels::helpwidgets::HelpDigKeyboard>();
  // The first child is now the key, which is not an image, so the cast gives null.
  EXPECT_FALSE(std::dynamic_pointer_cast<platform::Image>(bare->getChildAt(0)));
  widget->dispose();
  bare->dispose();
}

}  // namespace
