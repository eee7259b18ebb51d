/*
 * Drives buttons, toggles and the theme through touches injected into a stage. ButtonTest hands
 * out skinned buttons whose TRIGGERED events feed one shared counter, so a test reads the effect
 * of a gesture as a number. ThemeTest registers stylers that write into a list, which shows the
 * order and number of stylings. Styling is expected when a control reaches the stage, so a styler
 * has to be set before addChild().
 */
#include <stdexcept>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ToggleButton.h"

using namespace platform;

namespace {
class ButtonTest : public UiTest {
 protected:
  // The listener captures the fixture and not the button, so it doesn't keep the button alive.
  // Triggers of every button made in one test add up in `triggered`.
  std::shared_ptr<Button> makeButton(float x, float y, float w = 100, float h = 40) {
    auto b = std::make_shared<Button>();
    b->setDefaultSkin(box(w, h));
    b->x = x, b->y = y;
    b->addEventListener(ControlEvent::TRIGGERED, [this](Event&) { ++triggered; });
    return b;
  }
  int triggered = 0;
};
}  // namespace

TEST_F(ButtonTest, TapInsideTriggersOnce) {
  auto b = makeButton(10, 10);
  stage->addChild(b);
  EXPECT_FLOAT_EQ(100, b->actualWidth());  // sized by its skin
  stage->injectTouch(0, "began", 50, 30);
  EXPECT_EQ(Button::STATE_DOWN, b->currentState());
  // Still 0 while pressed: the trigger comes with the release, so the touch can still turn into a
  // drag.
  EXPECT_EQ(0, triggered);
  stage->injectTouch(0, "moved", 55, 32);  // a small slip is still a tap
  stage->injectTouch(0, "ended", 55, 32);
  EXPECT_EQ(1, triggered);
  EXPECT_EQ(Button::STATE_UP, b->currentState());
}

TEST_F(ButtonTest, NoTriggerForADragOrAReleaseOutside) {
  auto b = makeButton(10, 10, 300, 40);
  stage->addChild(b);
  // A drag that comes back over the button is no tap.
  stage->injectTouch(0, "began", 50, 30);
  // 40 px from the start, against the 5 px slip of the tap test. The button spans x 10 to 310, so
  // the touch never leaves it: distance alone has to rule out the tap, even though it ends 2 px
  // from where it began.
  stage->injectTouch(0, "moved", 90, 30);
  stage->injectTouch(0, "moved", 52, 30);
  stage->injectTouch(0, "ended", 52, 30);
  // A release beside the button.
  stage->injectTouch(0, "began", 50, 30);
  stage->injectTouch(0, "ended", 50, 200);
  // A touch that began elsewhere.
  stage->injectTouch(0, "began", 500, 500);
  stage->injectTouch(0, "ended", 50, 30);
  EXPECT_EQ(0, triggered);
}

TEST_F(ButtonTest, StatesPickTheirSkinsAndFallBackToTheDefault) {
  auto b = makeButton(0, 0);
  auto down = box(100, 40), disabled = box(100, 40), hover = box(100, 40);
  b->setDownSkin(down);
  b->setHoverSkin(hover);
  b->setDisabledSkin(disabled);
  stage->addChild(b);
  auto def = b->defaultSkin();
  EXPECT_EQ(def, b->currentSkin());
  stage->injectTouch(0, "hover", 5, 5);
  // validate() comes before each look at the skin, so the result doesn't depend on when the
  // control would update by itself.
  b->validate();
  EXPECT_EQ(hover, b->currentSkin());
  stage->injectTouch(0, "hover", 500, 500);
  b->validate();
  EXPECT_EQ(def, b->currentSkin());
  stage->injectTouch(1, "began", 5, 5);
  b->validate();
  EXPECT_EQ(down, b->currentSkin());
  stage->injectTouch(1, "ended", 5, 5);
  b->setEnabled(false);
  b->validate();
  EXPECT_EQ(disabled, b->currentSkin());
  EXPECT_EQ(1, b->numChildren());  // only the shown skin is on the button
  tap(5, 5);
  EXPECT_EQ(1, triggered);  // only the tap before it was disabled
}

TEST_F(ButtonTest, LeavingTheStageDropsEveryListener) {
  auto b = makeButton(0, 0);
  stage->addChild(b);
  tap(5, 5);
  EXPECT_EQ(1, triggered);
  // The local pointer keeps the button alive and the same object goes back on the stage. The count
  // stays at 1 because its listener is gone, so a caller that re-adds a button has to attach its
  // listeners again.
  b->removeFromParent();
  EXPECT_FALSE(b->hasEventListener(ControlEvent::TRIGGERED));
  stage->addChild(b);
  tap(5, 5);
  EXPECT_EQ(1, triggered);
}

TEST_F(ButtonTest, AHandlerMayDisposeTheButton) {
  auto b = makeButton(0, 0);
  stage->addChild(b);
  // Drops both the stage's and the test's reference while the event is still being dispatched. The
  // dispatching code must therefore hold the button itself until the handlers have returned.
  b->addEventListener(ControlEvent::TRIGGERED, [&](Event&) { b->removeFromParent(true), b.reset(); });
  tap(5, 5);
  EXPECT_FALSE(b);
  EXPECT_EQ(0, stage->numChildren());
}

TEST_F(ButtonTest, ToggleFlipsSelectionAndShowsSelectedSkins) {
  auto t = std::make_shared<ToggleButton>();
  auto off = box(30, 30), on = box(30, 30);
  t->setDefaultSkin(off);
  t->setDefaultSelectedSkin(on);
  int changes = 0;
  t->addEventListener(ControlEvent::CHANGE, [&](Event&) { ++changes; });
  stage->addChild(t);
  tap(5, 5);
  EXPECT_TRUE(t->isSelected());
  t->validate();
  EXPECT_EQ(on, t->currentSkin());
  t->setSelected(true);  // no change, no event
  tap(5, 5);
  EXPECT_FALSE(t->isSelected());
  // One change per tap, off to on and on to off; the setSelected(true) between them adds none.
  EXPECT_EQ(2, changes);
}

TEST_F(ButtonTest, ButtonInsideAScrollContainerDoesNotTriggerWhenDragged) {
  auto sc = std::make_shared<ScrollContainer>();
  sc->setAnimationClock(clock);
  sc->setSize(200, 100);
  // 400 wide in a 200 wide view leaves 200 px to scroll. The drag from 150 to 100 stays over the
  // button, so it is the scrolling that has to cancel the tap.
  auto b = makeButton(0, 0, 400, 100);
  sc->addChild(b);
  stage->addChild(sc);
  stage->injectTouch(0, "began", 150, 50);
  stage->injectTouch(0, "moved", 120, 50);
  stage->injectTouch(0, "moved", 100, 50);
  stage->injectTouch(0, "ended", 100, 50);
  EXPECT_EQ(0, triggered);
  EXPECT_GT(sc->horizontalScrollPosition(), 0);
  // A plain tap works again afterwards: the cancelled touch leaves nothing behind that blocks the
  // next one.
  tap(50, 50);
  EXPECT_EQ(1, triggered);
}

// --- Theme -------------------------------------------------------------------

namespace {
// Each styler logs kind and name, as in "Button:white link", so a wrong kind, a missed call or a
// repeated one shows up in a single comparison.
class ThemeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    theme = std::make_unique<Theme>(stage);
    theme->setStyler<Button>([this](Control& c) { styled.push_back("Button:" + c.name); });
    theme->setStyler<Check>([this](Control& c) { styled.push_back("Check:" + c.name); });
  }
  std::unique_ptr<Theme> theme;
  std::vector<std::string> styled;
};
}  // namespace

TEST_F(ThemeTest, StylesEachControlOnceByItsExactKind) {
  auto holder = std::make_shared<Sprite>();
  auto button = std::make_shared<Button>();
  button->name = "white link";
  auto toggle = std::make_shared<ToggleButton>();  // no styler of its own kind
  auto check = std::make_shared<Check>();
  holder->addChild(button);
  holder->addChild(toggle);
  holder->addChild(check);
  EXPECT_TRUE(styled.empty());  // not on the stage yet
  stage->addChild(holder);
  EXPECT_EQ((std::vector<std::string>{"Button:white link", "Check:"}), styled);
  // Coming back to the stage must not style the button a second time, so the list stays at two
  // entries.
  button->removeFromParent();
  holder->addChild(button);
  EXPECT_EQ(2u, styled.size());
  // A name is matched by whole words: "white link" has the token "link", while "lin" is only the
  // start of one.
  EXPECT_TRUE(button->hasNameToken("link"));
  EXPECT_FALSE(button->hasNameToken("lin"));
}

TEST_F(ThemeTest, StylingComesBeforeInitialisation) {
  // Logs into the same list as the styler, so the list itself gives the order of the two calls.
  struct Probe : Button {
    std::vector<std::string>* log;
    void initialize() override { log->push_back("initialize"); }
  };
  theme->setStyler<Probe>([this](Control&) { styled.push_back("style"); });
  auto p = std::make_shared<Probe>();
  // Has to be set before addChild(): `log` has no initial value, and initialize() writes through
  // it once the control is on the stage.
  p->log = &styled;
  stage->addChild(p);
  EXPECT_EQ((std::vector<std::string>{"style", "initialize"}), styled);
}

TEST_F(ThemeTest, AStylingErrorIsLoggedAndTheControlGoesOn) {
  theme->setStyler<Button>([](Control&) { throw std::runtime_error("image 'buttonUp' is missing"); });
  auto b = std::make_shared<Button>();
  b->name = "Play";
  b->setDefaultSkin(box(10, 10));
  int triggered = 0;
  b->addEventListener(ControlEvent::TRIGGERED, [&](Event&) { ++triggered; });
  stage->addChild(b);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("Play"));
  EXPECT_NE(std::string::npos, errors[0].find("buttonUp"));
  EXPECT_TRUE(b->isInitialized());
  tap(5, 5);
  EXPECT_EQ(1, triggered);
}

TEST_F(ThemeTest, ControlsOutsideTheRootOrAfterTheThemeIsGoneStayUnstyled) {
  auto otherStage = Stage::create(100, 100);
  otherStage->addChild(std::make_shared<Button>());
  // From here on the theme's own stage must no longer style what is added to it. The one check at
  // the end covers both this button and the one on the other stage.
  theme.reset();
  stage->addChild(std::make_shared<Button>());
  EXPECT_TRUE(styled.empty());
  otherStage->dispose();
}
