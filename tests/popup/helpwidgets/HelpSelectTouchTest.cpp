#include <gtest/gtest.h>

#include "app/Config.h"
#include "platform/ui/Button.h"
#include "popup/help/HelpKeyboardWidgets.h"
#include "popup/help/HelpSelectTouch.h"
#include "screens/GameScreen.h"
#include "tests/popup/help/HelpFixture.h"

namespace {

using moravels::Config;
using moravels::Hand;
using moravels::Help;
using moravels::helpwidgets::HelpSelectTouch;

// The select help on a game screen whose creature buttons stand where the
// heads-up display puts them.
class HelpSelectTouchTest : public testing_help::HelpFixture {
 protected:
  void SetUp() override {
    HelpFixture::SetUp();
    Hand::createInstance();
    game = std::make_shared<moravels::GameScreen>();
    game->btnGurdok = button(12, 372);
    game->btnTolbo = button(133, 372);
    stage->addChild(game);
  }
  void TearDown() override {
    game.reset();
    HelpFixture::TearDown();
  }
  static std::shared_ptr<platform::Button> button(float x, float y) {
    auto b = std::make_shared<platform::Button>();
    b->setSize(108, 86);
    b->x = x;
    b->y = y;
    return b;
  }
  std::shared_ptr<Help> show() {
    auto help = Help::create("Select", "Gurdok", platform::Rectangle{0, 120, W, 240});
    game->addChild(help);
    return help;
  }
  // The topmost select widget among the children.
  static std::shared_ptr<HelpSelectTouch> selectOn(const std::shared_ptr<platform::DisplayObjectContainer>& parent) {
    const auto& kids = parent->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (auto select = std::dynamic_pointer_cast<HelpSelectTouch>(*it)) return select;
    return nullptr;
  }

  std::shared_ptr<moravels::GameScreen> game;
};

TEST_F(HelpSelectTouchTest, PointsAtTolboThenGurdokFromAboveTheGameScreen) {
  Config::INPUTS = {"Touch", "Keyboard"};
  const auto& hand = Hand::instance();
  hand->setFingerScaleX(1.5f);
  hand->setFingerScaleY(1.5f);
  auto help = show();

  // It takes no width: the keyboard widget stands at the start of the row.
  const auto& row = help->widgetRow();
  EXPECT_EQ(help->rowWidth(), 300u);
  ASSERT_EQ(row->numChildren(), 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<moravels::helpwidgets::HelpSelectKeyboard>(row->getChildAt(0)));
  EXPECT_FLOAT_EQ(row->getChildAt(0)->x, 0);

  // It moved itself onto the game screen, topmost, at the origin, unscaled, holding the hand.
  auto select = selectOn(game);
  ASSERT_TRUE(select);
  EXPECT_EQ(game->getChildIndex(select.get()), game->numChildren() - 1);
  EXPECT_FLOAT_EQ(select->x, 0);
  EXPECT_FLOAT_EQ(select->scaleX, 1);
  EXPECT_FLOAT_EQ(select->reportedWidth(), 0);
  EXPECT_EQ(hand->parent(), select);
  EXPECT_FLOAT_EQ(hand->fingerScaleX(), row->scaleX);
  EXPECT_FLOAT_EQ(hand->fingerScaleY(), row->scaleY);

  // From the centre to three quarters across each button, half way down, pressing only the picture.
  struct Sample {
    double t;
    float x, y;
    bool touching;
  };
  const Sample samples[] = {{0.2, 400, 240, false}, {1.5, 133 + 81, 372 + 43, false}, {1.8, 214, 415, true},
                            {2.2, 214, 415, false}, {3.4, 12 + 81, 415, false},       {3.8, 93, 415, true},
                            {4.5, 93, 415, false},  {5.45, 400, 240, false}};
  double elapsed = 0;
  for (const auto& s : samples) {
    advance(s.t - elapsed);
    elapsed = s.t;
    EXPECT_NEAR(hand->fingerX(), s.x, 1e-3) << s.t;
    EXPECT_NEAR(hand->fingerY(), s.y, 1e-3) << s.t;
    EXPECT_EQ(hand->touching(), s.touching) << s.t;
  }
  EXPECT_FALSE(game->btnTolbo->isDisposed());

  // When the pop-up goes, so does the widget, and the hand has its old scale.
  help->remove();
  advance(0.4);
  EXPECT_TRUE(help->isDisposed());
  EXPECT_FALSE(selectOn(game));
  EXPECT_TRUE(select->isDisposed());
  EXPECT_FALSE(hand->isDisposed());
  EXPECT_FLOAT_EQ(hand->fingerScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(hand->fingerScaleY(), 1.5f);
  // A move under way ends; no state follows.
  advance(2);
  const float x = hand->fingerX(), y = hand->fingerY();
  advance(6);
  EXPECT_FLOAT_EQ(hand->fingerX(), x);
  EXPECT_FLOAT_EQ(hand->fingerY(), y);
  EXPECT_FALSE(hand->touching());
}

TEST_F(HelpSelectTouchTest, OverlappingSelectHelpsGiveTheHandItsFirstScaleBack) {
  Config::INPUTS = {"Touch"};
  const auto& hand = Hand::instance();
  auto first = show();
  auto firstSelect = selectOn(game);
  advance(0.5);
  auto second = show();  // the first fades out meanwhile
  ASSERT_NE(selectOn(game), firstSelect);
  EXPECT_EQ(hand->parent(), selectOn(game));
  EXPECT_NE(hand->fingerScaleX(), 1);
  advance(0.4);
  EXPECT_TRUE(first->isDisposed());
  EXPECT_TRUE(firstSelect->isDisposed());
  EXPECT_EQ(hand->parent(), selectOn(game));  // the second one's
  second->remove();
  advance(0.4);
  EXPECT_FALSE(selectOn(game));
  EXPECT_FLOAT_EQ(hand->fingerScaleX(), 1);
  EXPECT_FLOAT_EQ(hand->fingerScaleY(), 1);
}

TEST_F(HelpSelectTouchTest, GoesWithTheGameScreenAndShowsNothingElsewhere) {
  Config::INPUTS = {"Touch"};
  auto help = show();
  auto select = selectOn(game);
  ASSERT_TRUE(select);
  game->removeFromParent(false);
  EXPECT_TRUE(select->isDisposed());
  EXPECT_FALSE(selectOn(game));
  EXPECT_FLOAT_EQ(Hand::instance()->fingerScaleX(), 1);

  // Straight on the stage there are no buttons to point at: it stays empty in the row.
  auto elsewhere = Help::create("Select", "Gurdok", platform::Rectangle{0, 120, W, 240});
  stage->addChild(elsewhere);
  ASSERT_EQ(elsewhere->widgetRow()->numChildren(), 1);
  auto idle = std::dynamic_pointer_cast<HelpSelectTouch>(elsewhere->widgetRow()->getChildAt(0));
  ASSERT_TRUE(idle);
  EXPECT_EQ(idle->numChildren(), 0);
  EXPECT_FALSE(selectOn(stage));
  elsewhere->removeFromParent(true);
}

}  // namespace
