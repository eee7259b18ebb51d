// The help browser on the real start-up: tabs, action columns, the help
// pop-up it shows in its panel, and what leaving releases.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "../MenusFixture.h"
#include "app/Config.h"
#include "popup/help/Help.h"
#include "popup/help/assets/Hand.h"
#include "screens/HelpScreen.h"
#include "utils/MultilangString.h"

using namespace moravels;

namespace {

class HelpBrowser : public menus_testing::MenusWorld {
 protected:
  // Help and Hand keep static instances that outlive a screen, so they are cleared after the world
  // is torn down and each test starts without them.
  void TearDown() override {
    MenusWorld::TearDown();
    Help::clearInstance();
    Hand::disposeInstance();
  }
  std::shared_ptr<HelpScreen> open() {
    startToSplash();
    goTo(Moravels::MAIN);
    goTo(Moravels::HELP);
    return screen<HelpScreen>();
  }
  // Gives the column's children from top to bottom. A child that is not a Button becomes a null
  // entry, which the callers would dereference. The list is a snapshot and goes stale when a tab
  // rebuilds the column.
  static std::vector<std::shared_ptr<platform::Button>> actionButtons(const HelpScreen& help) {
    std::vector<std::shared_ptr<platform::Button>> buttons;
    for (int i = 0; i < help.imagenes->numChildren(); ++i)
      buttons.push_back(std::dynamic_pointer_cast<platform::Button>(help.imagenes->getChildAt(i)));
    return buttons;
  }
  // Help pop-ups on the screen that are not on their way out.
  static int shownPopUps(const HelpScreen& help) {
    // Looks at direct children only, and skips a pop-up that is already being removed, so a
    // replacement in progress still counts as one.
    int n = 0;
    for (int i = 0; i < help.numChildren(); ++i)
      if (auto popup = std::dynamic_pointer_cast<Help>(help.getChildAt(i)); popup && !popup->isRemoving()) ++n;
    return n;
  }
};

TEST_F(HelpBrowser, OpensOnGurdokMovingInThePanelWithBothWidgetsInARow) {
  auto help = open();
  ASSERT_TRUE(help);
  ASSERT_NE(help->currentAccion(), nullptr);
  EXPECT_EQ(help->currentMoravel()->moravel, "Gurdok");
  EXPECT_EQ(help->currentAccion()->ayuda, "Move");
  ASSERT_TRUE(help->help);
  EXPECT_EQ(help->help->what, "Move");
  EXPECT_EQ(help->help->who, "Gurdok");
  EXPECT_EQ(help->help->parent().get(), help.get());
  EXPECT_EQ(help->numChildren() - 1, help->getChildIndex(help->help.get()));  // on top
  EXPECT_EQ(help->help->iconImage(), nullptr);

  // The panel: right of the action column, under the tabs, and the pop-up's area.
  const float m = float(int(Moravels::VIEWPORT.height / 12));
  // Unlike m, the padding is not cut to whole pixels. At a height of 360 both are 30 and q is (360
  // - 60) / 4 = 75, which puts the panel at (105, 90); at a height of 500 m is 41 but the padding
  // 41.67.
  const float padding = Moravels::VIEWPORT.height / 12;
  const float q = (Moravels::VIEWPORT.height - 2 * padding) / 4;
  EXPECT_FLOAT_EQ(help->shadow->x, padding + q);
  EXPECT_FLOAT_EQ(help->shadow->y, padding + 2 * m);
  const platform::Rectangle panel = help->shadow->getBounds(help.get());
  EXPECT_FLOAT_EQ(help->help->area().width, panel.width);
  EXPECT_FLOAT_EQ(help->help->area().height, panel.height);
  EXPECT_FLOAT_EQ(help->help->area().x, panel.x);
  EXPECT_FLOAT_EQ(help->help->area().y, panel.y);
  // The row is centred by its scaled width and then cut to a whole pixel: a panel of 500 with a
  // scaled row of 401 gives 49, not 49.5.
  EXPECT_EQ(help->help->widgetRow()->x,
            float(int((panel.width - help->help->rowWidth() * help->help->widgetRow()->scaleX) / 2)));

  // A wide panel: touch then keyboard, side by side.
  ASSERT_EQ(Config::INPUTS, (std::vector<std::string>{"Touch", "Keyboard"}));
  const auto& row = help->help->widgetRow();
  ASSERT_EQ(row->numChildren(), 2);
  EXPECT_EQ(row->getChildAt(0)->x, 0);
  EXPECT_GT(row->getChildAt(1)->x, 0);
  EXPECT_EQ(row->getChildAt(1)->y, 0);

  ASSERT_EQ(help->tabs.size(), 4u);
  // Each tab carries its own index as an int; any_cast throws if another type was stored, which
  // fails the test.
  for (std::size_t i = 0; i < help->tabs.size(); ++i) EXPECT_EQ(std::any_cast<int>(help->tabs[i]->storedValue), int(i));
  EXPECT_EQ(help->tabs[2]->name, "brixo");
  EXPECT_TRUE(Hand::instance());
}

TEST_F(HelpBrowser, EachTabRebuildsItsColumnAndEachButtonShowsItsTopic) {
  auto help = open();
  ASSERT_TRUE(help);
  // Pictures and topics run in parallel, one entry per action button from top to bottom, so both
  // must have the same length.
  struct Case {
    int tab;
    const char* who;
    std::vector<std::string> pictures, topics;
  };
  // The screen opens on tab 0, so the order 1, 3, 2, 0 makes each tap a real change of character
  // and ends back on Gurdok.
  const std::vector<Case> cases = {
      {1, "Tolbo", {"helpTolboPush", "helpTolboClimb"}, {"Move", "Climb"}},
      {3, "Yelba", {"helpYelbaWalk", "helpYelbaJump", "helpYelbaBraids"}, {"Move", "Jump", "Braids"}},
      {2, "Brixo", {"helpBrixoWalk", "helpBrixoClimb", "helpBrixoBridge"}, {"Move", "Climb", "Bridge"}},
      {0, "Gurdok", {"helpGurdokPush", "helpGurdokDig"}, {"Move", "Dig"}},
  };
  const float m = float(int(Moravels::VIEWPORT.height / 12));
  const float q = help->actionButtonSide();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    // Start from the last action, so the column and cursor must come back to the first.
    tap(*actionButtons(*help).back());
    runFor(0.3);
    tap(*help->tabs[std::size_t(c.tab)]);
    // The cursor positions below are compared exactly, so the cursors need time to finish moving
    // first.
    runFor(0.3);
    EXPECT_EQ(help->currentMoravel()->moravel, c.who);
    EXPECT_EQ(help->currentAccion()->index, 0);
    // Tabs are 2 * m wide: with m at 30 and the panel at x 105, tab 3 puts the cursor at 285.
    EXPECT_EQ(help->cursorMoravel->x, float(int(help->shadow->x + 2 * m * float(c.tab))));
    EXPECT_EQ(help->cursorAccion->y, float(int(help->shadow->y)));
    const auto buttons = actionButtons(*help);
    ASSERT_EQ(buttons.size(), c.pictures.size());
    for (std::size_t j = 0; j < buttons.size(); ++j) {
      EXPECT_EQ(std::any_cast<int>(buttons[j]->storedValue), int(j));
      EXPECT_EQ(buttons[j]->y, q * float(j));
      EXPECT_EQ(help->currentMoravel()->acciones[j].imagen, c.pictures[j]);
      EXPECT_TRUE(buttons[j]->defaultSkin()) << c.pictures[j];
    }
    for (std::size_t j = 0; j < buttons.size(); ++j) {
      // The button is looked up again for each tap, so the tap goes to what the column holds at
      // that moment.
      tap(*actionButtons(*help)[j]);
      runFor(0.3);
      EXPECT_EQ(help->help->what, c.topics[j]);
      EXPECT_EQ(help->help->who, c.who);
      EXPECT_EQ(help->cursorAccion->y, float(int(help->shadow->y + q * float(j))));
      EXPECT_EQ(shownPopUps(*help), 1);
    }
  }
  // A second tap on the shown action makes its pop-up anew; the old one goes at once.
  auto before = help->help;
  tap(*actionButtons(*help)[0]);
  // The old pop-up is still held by the test, so its address cannot be reused and the comparison
  // proves that a new object was made. No time is run after the tap, so the swap may not wait for
  // a fade.
  EXPECT_NE(help->help, before);
  EXPECT_TRUE(before->isDisposed());
  EXPECT_EQ(before->parent(), nullptr);
  EXPECT_EQ(shownPopUps(*help), 1);
}

TEST_F(HelpBrowser, OfferedTopicsHaveTextsAndNeverSelect) {
  auto help = open();
  ASSERT_TRUE(help);
  for (const auto& entry : help->moravels)
    for (const auto& accion : entry.acciones) {
      EXPECT_NE(accion.ayuda, "Select");
      // The text key is built from the topic, so Move looks up HelpMoveTouch. A topic added
      // without such a text fails here.
      EXPECT_FALSE(MultilangString::getValueFrom("Help" + accion.ayuda + "Touch").empty()) << accion.ayuda;
    }
}

TEST_F(HelpBrowser, TouchAloneShowsOneWidgetScaledToThePanel) {
  startToSplash();
  goTo(Moravels::MAIN);
  // Has to come before the screen opens, because the first pop-up and its widgets are made on
  // entry.
  Config::INPUTS = {"Touch"};
  goTo(Moravels::HELP);
  auto help = screen<HelpScreen>();
  ASSERT_TRUE(help && help->help);
  const auto& popup = *help->help;
  ASSERT_EQ(popup.widgetRow()->numChildren(), 1);
  const float s = popup.widgetRow()->scaleX;
  const float textHeight = popup.messageLabel() ? float(popup.messageLabel()->textHeight()) : 0;
  // The row reports its size unscaled, and one factor applies to both sides, so its proportions
  // are kept.
  const float w = float(popup.rowWidth()) * s, h = float(popup.rowHeight()) * s;
  EXPECT_LE(w, popup.area().width + 0.01f);
  // The message shares the panel's height with the row, so only what the text leaves is available;
  // with no label that is the full height.
  EXPECT_LE(h, popup.area().height - textHeight + 0.01f);
  // It fills the panel along one side.
  EXPECT_TRUE(std::abs(w - popup.area().width) < 0.01f || std::abs(h - (popup.area().height - textHeight)) < 0.01f);
  EXPECT_GT(s, 0);
}

TEST_F(HelpBrowser, ANarrowPanelStacksTheWidgets) {
  platform::Application::instance().setStageSize(480, 480);
  startToSplash();
  goTo(Moravels::MAIN);
  goTo(Moravels::HELP);
  auto help = screen<HelpScreen>();
  ASSERT_TRUE(help && help->help);
  const platform::Rectangle panel = help->shadow->getBounds(help.get());
  // Stacking is expected only when the panel is narrower than it is high, so the premise is
  // checked before the widgets' places.
  ASSERT_LT(panel.width, panel.height);
  const auto& row = help->help->widgetRow();
  ASSERT_EQ(row->numChildren(), 2);
  EXPECT_EQ(row->getChildAt(1)->x, 0);
  EXPECT_GT(row->getChildAt(1)->y, 0);
}

TEST_F(HelpBrowser, BackLeavesOnceAndReleasesPopUpsCursorsAndHand) {
  auto help = open();
  ASSERT_TRUE(help);
  // A new pop-up fading in (the one it replaced gone at once) and both cursors moving when Back comes.
  std::weak_ptr<Help> replaced = help->help;
  tap(*help->tabs[3]);
  // Expiry, not just removal from the screen, shows that nobody still owns the replaced pop-up.
  // The test keeps weak pointers for the same reason: a strong one would hold the object alive.
  EXPECT_TRUE(replaced.expired());
  std::weak_ptr<platform::DisplayObject> cursor = help->cursorMoravel, screenAlive = help;
  std::vector<std::weak_ptr<Help>> popups;
  for (int i = 0; i < help->numChildren(); ++i)
    if (auto popup = std::dynamic_pointer_cast<Help>(help->getChildAt(i))) popups.push_back(popup);
  ASSERT_EQ(popups.size(), 1u);
  // An alpha below 1 proves the fade is still running, which is the state Back has to cope with.
  EXPECT_LT(popups[0].lock()->alpha, 1);

  auto back = help->btnBack;
  tap(*back);
  EXPECT_FALSE(back->hasEventListener(platform::ControlEvent::TRIGGERED));
  help->onBack();  // the back key too: the navigator is busy, nothing more happens
  // The test's own strong pointers must go before the transition ends, or the screen and its
  // button could not expire below.
  help.reset();
  back.reset();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Main");
  runFor(0.5);
  EXPECT_TRUE(screenAlive.expired());
  EXPECT_TRUE(cursor.expired());
  for (const auto& popup : popups) EXPECT_TRUE(popup.expired());
  // The hand is shared between visits: leaving detaches it from the screen but does not destroy
  // it.
  ASSERT_TRUE(Hand::instance());
  EXPECT_EQ(Hand::instance()->parent(), nullptr);
}

TEST_F(HelpBrowser, EveryVisitStartsOnGurdok) {
  auto help = open();
  ASSERT_TRUE(help);
  tap(*help->tabs[2]);
  // Lets go of the old screen, so the checks below can only read the one fetched after coming
  // back.
  help.reset();
  goTo(Moravels::MAIN);
  goTo(Moravels::HELP);
  help = screen<HelpScreen>();
  ASSERT_TRUE(help);
  EXPECT_EQ(help->currentMoravel()->moravel, "Gurdok");
  EXPECT_EQ(help->help->what, "Move");
}

}  // namespace
