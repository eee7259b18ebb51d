/*
 * Checks the pop-up framework through a probe class that exposes its protected parts: placement,
 * entry animation, closing, fades, disposal and touch blocking. A pop-up is built with
 * PopUpBase::make, either with an entry timeline, which becomes ready as the clock advances, or
 * without one, when it is ready on return. Readiness is the turning point: the container and close
 * button appear then. The 800 x 480 viewport of the fixture underlies the expected numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Config.h"
#include "popup/PopUp.h"
#include "popup/PopUpTop.h"
#include "popup/WorkingProgressBar.h"
#include "tests/popup/PopUpFixture.h"

namespace {

using moravels::PopUp;
using moravels::PopUpBase;
using moravels::PopUpTop;

// Exposes the framework's parts and counts its own popUpReady.
class ProbePopUp : public PopUp {
 public:
  using PopUp::bg;
  using PopUp::closeButton;
  using PopUp::container;
  using PopUp::containerRectangle;
  using PopUp::lbTitle;
  using PopUp::padding;
  using PopUp::PopUp;
  int readyCalls = 0;
  bool containerShownWhenReady = false;

 protected:
  // The base version runs first, so the flag records whether the container has been attached by
  // the time a subclass can rely on it.
  void popUpReady() override {
    ++readyCalls;
    PopUp::popUpReady();
    containerShownWhenReady = container->parent() != nullptr;
  }
};

class PopUpTest : public testing_popup::PopUpFixture {};

TEST_F(PopUpTest, LayoutFollowsTheViewport) {
  auto p = PopUpBase::make<ProbePopUp>("", false, 600, 400);
  EXPECT_EQ(p->titleHeight, 30u);  // 480 / 16
  EXPECT_EQ(p->padding, 15u);      // 480 / 32
  // The frame is centred in the viewport: (800 - 600) / 2 = 100 and (480 - 400) / 2 = 40.
  const auto& r = p->frameRectangle();
  EXPECT_EQ(r.x, 100);
  EXPECT_EQ(r.y, 40);
  EXPECT_EQ(r.width, 600);
  EXPECT_EQ(r.height, 400);
  EXPECT_EQ(p->container->x, 100);
  EXPECT_EQ(p->container->y, 64);  // int(40 + 0.8 * 30)
  // One padding inside the frame: 100 + 15 = 115. The height gives up the 30 px title band and two
  // paddings of 15, leaving 340.
  EXPECT_EQ(p->containerRectangle.x, 115);
  EXPECT_EQ(p->containerRectangle.height, 400 - 30 - 30);
  // Bottom to top: overlay, frame; the container comes when ready.
  ASSERT_EQ(p->numChildren(), 2);
  EXPECT_EQ(p->getChildAt(0), p->overlayQuad());
  EXPECT_EQ(p->getChildAt(1), p->bg);
  EXPECT_EQ(p->overlayQuad()->width(), W);
  EXPECT_EQ(p->overlayQuad()->height(), H);

  // A title stands a padding inside the frame's top edge, one band high, and the content starts below it.
  auto titled = PopUpBase::make<ProbePopUp>("Title", false, 600, 400);
  ASSERT_EQ(titled->numChildren(), 3);
  EXPECT_EQ(titled->getChildAt(2), titled->lbTitle);
  EXPECT_EQ(titled->lbTitle->fontSize(), 30);
  EXPECT_EQ(titled->lbTitle->x, 115);
  // The container starts at 85 and reaches down to 440, so it is 355 high; two paddings of 15
  // leave 325 for the content.
  EXPECT_EQ(titled->container->y, 40 + 15 + 30);
  EXPECT_EQ(titled->container->y + titled->container->height(), 440);  // the frame's bottom
  EXPECT_EQ(titled->containerRectangle.height, 355 - 30);
}

TEST_F(PopUpTest, EntryTimeline) {
  auto p = PopUpBase::make<ProbePopUp>("Title", true, 600, 400);
  struct Step {
    double at;  // seconds since construction
    float overlay, frameWidth, frameX, frameAlpha, titleY;
    bool ready;
  };
  // A value of -1 skips that check at that moment. The starting frame is 600 / 8 = 75 wide and
  // centred at 100 + (600 - 75) / 2 = 362.5, which the 0.5 tolerance accepts as 363. The title
  // drops one 30 px band, from 25 to its place at 40 + 15 = 55.
  const Step steps[] = {
      {0.0, 0.0f, 75, 363, 0, 25, false},   // frame an eighth wide, centred; title a band higher
      {0.2, -1, 75, 363, 0, -1, false},     // frame still waits
      {0.3, 0.75f, -1, -1, -1, 55, true},   // overlay done: ready, title in place
      {0.5, 0.75f, 600, 100, 1, 55, true},  // frame open
  };
  double t = 0;
  for (const auto& s : steps) {
    // The times in the table count from construction, so the clock moves by the difference from
    // the last row; the first row sees the untouched start state.
    advance(s.at - t);
    t = s.at;
    SCOPED_TRACE(s.at);
    if (s.overlay >= 0) {
      EXPECT_NEAR(p->overlayQuad()->alpha, s.overlay, 1e-4);
    }
    if (s.frameWidth >= 0) {
      EXPECT_NEAR(p->bg->width(), s.frameWidth, 0.5);
    }
    if (s.frameX >= 0) {
      EXPECT_NEAR(p->bg->x, s.frameX, 0.5);
    }
    if (s.frameAlpha >= 0) {
      EXPECT_NEAR(p->bg->alpha, s.frameAlpha, 1e-4);
    }
    if (s.titleY >= 0) {
      EXPECT_NEAR(p->lbTitle->y, s.titleY, 0.5);
    }
    EXPECT_EQ(p->isReady(), s.ready);
    EXPECT_EQ(p->closeButton != nullptr, s.ready);
  }
  // The clock ran on past the moment of readiness, so a repeated call would show up here.
  EXPECT_EQ(p->readyCalls, 1);
  EXPECT_TRUE(p->containerShownWhenReady);
  // The close button sits centred on the frame's top-right corner.
  EXPECT_EQ(p->closeButton->x, 700);
  // The corner is at 100 + 600 = 700 and 40, and the pivot is half of the 60 px button picture.
  EXPECT_EQ(p->closeButton->y, 40);
  EXPECT_EQ(p->closeButton->pivotX, 30);
  // The last child is drawn on top, so nothing covers the button.
  EXPECT_EQ(p->getChildAt(p->numChildren() - 1), p->closeButton);
}

TEST_F(PopUpTest, WithoutTweenReadyWhenMadeAndTheConcreteReadyRuns) {
  auto p = PopUpBase::make<ProbePopUp>("", false, 300, 200, false);
  // A virtual call made inside the base constructor would not reach the probe's override. A count
  // of 1 means that make() announces readiness once the whole object exists.
  EXPECT_EQ(p->readyCalls, 1);
  EXPECT_TRUE(p->containerShownWhenReady);
  EXPECT_EQ(p->overlayQuad()->alpha, 0.75f);
  EXPECT_EQ(p->bg->alpha, 1);
  EXPECT_NEAR(p->bg->width(), 300, 0.01);
  EXPECT_EQ(p->bg->x, 250);
  EXPECT_EQ(p->lbTitle, nullptr);  // an empty title makes no label
  // The frame's top is (480 - 200) / 2 = 140, so the container starts at 164.
  EXPECT_EQ(p->container->y, int(140 + 0.8 * 30));
  EXPECT_EQ(clock()->size(), 0u);
}

TEST_F(PopUpTest, CloseAnnouncesAndLeavesTheParentWithoutDisposal) {
  auto p = PopUpBase::make<ProbePopUp>("T", true, 600, 400, false);
  stage->addChild(p);
  int closes = 0;
  p->addEventListener(PopUp::CLOSE, [&](platform::Event&) { ++closes; });
  // The trigger event is sent straight to the button, so the result does not depend on hit
  // testing. The button exists already because this pop-up has no entry animation.
  p->closeButton->dispatchEventWith(platform::ControlEvent::TRIGGERED);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(p->parent(), nullptr);
  // Closing just detaches the pop-up, so whoever holds it decides when to dispose of it.
  EXPECT_FALSE(p->isDisposed());
}

TEST_F(PopUpTest, ShowAndRemoveFades) {
  auto p = PopUpBase::make<ProbePopUp>("T");
  p->showAndRemove(p, true, stage);
  EXPECT_EQ(p->parent(), stage);
  EXPECT_EQ(p->alpha, 0);
  // The fade in takes 0.4 s: half the opacity after 0.2 s and all of it after another 0.2 s.
  advance(0.2);
  EXPECT_NEAR(p->alpha, 0.5, 1e-3);
  advance(0.2);
  EXPECT_NEAR(p->alpha, 1, 1e-6);

  p->showAndRemove(p, false);
  // Fading out takes the same 0.4 s. At 0.38 s the pop-up is still on the stage, and at 0.43 s it
  // has been removed.
  advance(0.38);
  EXPECT_EQ(p->parent(), stage);  // still fading
  advance(0.05);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_FALSE(p->isDisposed());

  // show() fades in over 1 s, out over 0.5 s, without adding or removing.
  auto q = std::make_shared<platform::Quad>(10, 10);
  q->alpha = 0;
  p->show(q);
  advance(1);
  EXPECT_NEAR(q->alpha, 1, 1e-6);
  p->show(q, false);
  advance(0.5);
  EXPECT_NEAR(q->alpha, 0, 1e-6);
  EXPECT_EQ(q->parent(), nullptr);
}

TEST_F(PopUpTest, DisposedBeforeItsFadesEndRunsNoCallback) {
  auto p = PopUpBase::make<ProbePopUp>("T");
  p->showAndRemove(p, true, stage);
  auto child = std::make_shared<platform::Quad>(5, 5);
  p->addChild(child);
  // By now the entry timeline, the pop-up's fade in and the child's fade out are all pending.
  p->showAndRemove(child, false);
  advance(0.1);
  p->removeFromParent(true);
  // One second is longer than each of these would need, so a leftover callback would have had time
  // to run.
  advance(1);
  EXPECT_EQ(p->readyCalls, 0);
  EXPECT_EQ(clock()->size(), 0u);
}

TEST_F(PopUpTest, DisposeChildrenTakesOverlayAndFrameToo) {
  auto p = PopUpBase::make<ProbePopUp>("T", true, 600, 400, false);
  // Keeps the frame reachable after the children are disposed of, whatever the pop-up does with
  // its own pointer.
  auto frame = p->bg;
  p->disposeChildren();
  EXPECT_EQ(p->numChildren(), 0);
  EXPECT_TRUE(frame->isDisposed());
  EXPECT_TRUE(p->overlayQuad()->isDisposed());
}

TEST_F(PopUpTest, OverlayBlocksTouchesEvenWhenTransparent) {
  auto below = std::make_shared<platform::Quad>(W, H);
  stage->addChild(below);
  auto p = PopUpBase::make<ProbePopUp>("T");
  stage->addChild(p);
  // No time has passed, so the overlay is still fully transparent, but it must win the hit over
  // the quad lying beneath it.
  EXPECT_EQ(p->overlayQuad()->alpha, 0);
  EXPECT_EQ(stage->hitTest({5, 5}, true), p->overlayQuad());
}

TEST_F(PopUpTest, TopPopUpStandsCentredWhileAdvertsAreOff) {
  for (bool ads : {false, true}) {
    // Set before both pop-ups are made, so they are built under the same setting.
    moravels::Config::SHOW_AD = ads;
    auto top = PopUpBase::make<PopUpTop>("T", false, 500, 300, false);
    auto centred = PopUpBase::make<PopUp>("T", false, 500, 300, false);
    SCOPED_TRACE(ads);
    EXPECT_EQ(top->frameRectangle().x, centred->frameRectangle().x);
    EXPECT_EQ(top->frameRectangle().y, ads ? 3 : centred->frameRectangle().y);
    // The centred top is (480 - 300) / 2 = 90. With adverts on the frame moves up to 3, and yDiff
    // holds the distance moved, 87.
    EXPECT_EQ(top->yDiff, ads ? 90 - 3 : 0);
  }
}

// The loading bar: gear over a bar twice its width, a dark overlay that
// blocks touches, and every showing starting at 0.
TEST_F(PopUpTest, WorkingProgressBarStartsEachShowingAtZero) {
  auto below = std::make_shared<platform::Quad>(W, H);
  stage->addChild(below);
  auto loading = PopUpBase::make<moravels::WorkingProgressBar>();
  EXPECT_FLOAT_EQ(loading->overlayQuad()->alpha, 0.75f);
  EXPECT_FLOAT_EQ(loading->bar()->width(), 192);
  EXPECT_FLOAT_EQ(loading->bar()->minimum(), 0);
  EXPECT_FLOAT_EQ(loading->bar()->maximum(), 100);
  const auto holder = loading->spinner()->parent();  // inside the container, under the gear
  ASSERT_TRUE(holder && holder == loading->bar()->parent());
  // Being next in child order, the bar is drawn directly after the gear.
  EXPECT_EQ(holder->getChildIndex(loading->bar().get()), holder->getChildIndex(loading->spinner().get()) + 1);

  stage->addChild(loading);
  EXPECT_EQ(stage->hitTest({5, 5}, true), loading->overlayQuad());
  // Progress must be away from 0 before the bar is taken off, or the reset could not be seen. It
  // is read again after the second showing, so either leaving or returning may do the reset.
  loading->setProgress(60);
  EXPECT_FLOAT_EQ(loading->progress(), 60);
  loading->removeFromParent();
  stage->addChild(loading);
  EXPECT_FLOAT_EQ(loading->progress(), 0);
}

}  // namespace
