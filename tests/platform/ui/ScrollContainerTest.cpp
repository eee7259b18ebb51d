/*
 * Drives a scroll container with injected touches and a hand-stepped clock, and checks its
 * position, its scroll events and what it leaves on the clock. The fixture puts a 200 x 100
 * container on the stage with 1000 px wide content and records the scroll events in order. Touches
 * set the position at once, while flings, snaps and animated scrolls move on as the clock
 * advances, so each test mixes the two to choose the release speed. The layout tests further down
 * call the layout objects directly on plain quads, and the last one runs a layout through a
 * container.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollContainer.h"

using namespace platform;

namespace {
// Each test gets a fresh container at position 0 with vertical scrolling off, so horizontal motion
// alone is under test.
class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    sc = std::make_shared<ScrollContainer>();
    // The container must run on the fixture's clock, or advance() would not move its animations.
    sc->setAnimationClock(clock);
    sc->setSize(200, 100);
    sc->verticalScrollPolicy = ScrollContainer::ScrollPolicy::Off;
    sc->addChild(box(1000, 100));  // max horizontal position 800
    stage->addChild(sc);
    // One listener per event type appends to a single list, so tests can check the order of events
    // as well as their number.
    for (auto type : {ScrollContainer::SCROLL, ScrollContainer::SCROLL_START, ScrollContainer::SCROLL_COMPLETE})
      sc->addEventListener(type, [this, type](Event&) { events.push_back(type); });
  }
  // A horizontal drag in steps, one frame apart.
  void drag(float fromX, float toX, int steps) {
    stage->injectTouch(0, "began", fromX, 50);
    // The clock moves before each touch, which gives the drag a speed. The last step lands exactly
    // on toX, and the release is left to the caller, who may rest first.
    for (int i = 1; i <= steps; ++i) {
      advance(1.0 / 60);
      stage->injectTouch(0, "moved", fromX + (toX - fromX) * float(i) / float(steps), 50);
    }
  }
  int count(const std::string& type) const { return int(std::count(events.begin(), events.end(), type)); }
  std::shared_ptr<ScrollContainer> sc;
  std::vector<std::string> events;
};
}  // namespace

TEST_F(ScrollTest, MeasuresMaxPositionsFromTheContent) {
  EXPECT_FLOAT_EQ(800, sc->maxHorizontalScrollPosition());
  EXPECT_FLOAT_EQ(0, sc->maxVerticalScrollPosition());
  // Content of 1000 px over a viewport of 200 px gives 5 pages, and the last page starts at the
  // maximum position of 800.
  EXPECT_EQ(5, sc->horizontalPageCount());
  // The skin is stretched to the viewport and sits at child index 0, yet numChildren() leaves it
  // out.
  auto bg = box(10, 10);
  sc->setBackgroundSkin(bg);
  sc->validate();
  EXPECT_FLOAT_EQ(200, bg->width());  // covers the viewport, not the content
  EXPECT_EQ(0, sc->getChildIndex(bg.get()));
  EXPECT_EQ(1, sc->numChildren());  // content only
}

TEST_F(ScrollTest, DragFollowsTheFingerPastTheThresholdAndRestsOnASlowRelease) {
  stage->injectTouch(0, "began", 150, 50);
  stage->injectTouch(0, "moved", 145, 50);  // under the threshold: nothing moves
  EXPECT_FLOAT_EQ(0, sc->horizontalScrollPosition());
  EXPECT_FALSE(sc->isDragging());
  stage->injectTouch(0, "moved", 130, 50);  // the drag starts here, without a jump
  EXPECT_TRUE(sc->isDragging());
  EXPECT_FLOAT_EQ(0, sc->horizontalScrollPosition());
  // Scrolling counts from 130, where the drag began, and not from the first touch at 150: 130 - 80
  // = 50. The viewport moves the opposite way, to -50.
  stage->injectTouch(0, "moved", 80, 50);
  EXPECT_FLOAT_EQ(50, sc->horizontalScrollPosition());
  EXPECT_FLOAT_EQ(-50, sc->viewPort()->x);
  advance(0.5);  // the finger rests, so the release has no speed
  stage->injectTouch(0, "ended", 80, 50);
  EXPECT_FLOAT_EQ(50, sc->horizontalScrollPosition());
  EXPECT_FALSE(sc->isScrolling());
  EXPECT_EQ(1, count(ScrollContainer::SCROLL_START));
  EXPECT_EQ(1, count(ScrollContainer::SCROLL_COMPLETE));
  EXPECT_EQ(ScrollContainer::SCROLL_COMPLETE, events.back());
}

TEST_F(ScrollTest, FlingCarriesOnAndSlowsDown) {
  // Six steps of about 21.7 px, one per frame, leave the finger still moving fast when it lifts.
  drag(190, 60, 6);  // fast, to the left
  stage->injectTouch(0, "ended", 60, 50);
  float atRelease = sc->horizontalScrollPosition();
  EXPECT_TRUE(sc->isScrolling());
  // Two equal spans of 0.1 s are compared, so a smaller second distance means a falling speed.
  advance(0.1);
  float step1 = sc->horizontalScrollPosition() - atRelease;
  advance(0.1);
  float step2 = sc->horizontalScrollPosition() - atRelease - step1;
  EXPECT_GT(step1, 0);
  EXPECT_LT(step2, step1);  // decelerating
  advance(3);
  EXPECT_FALSE(sc->isScrolling());
  // The fling must carry at least 50 px beyond the release point but stay within the maximum of
  // 800.
  EXPECT_GT(sc->horizontalScrollPosition(), atRelease + 50);
  EXPECT_LE(sc->horizontalScrollPosition(), 800);
  EXPECT_EQ(1, count(ScrollContainer::SCROLL_COMPLETE));
}

TEST_F(ScrollTest, ATouchStopsAFling) {
  drag(190, 60, 6);
  stage->injectTouch(0, "ended", 60, 50);
  advance(0.1);
  stage->injectTouch(0, "began", 100, 50);
  // Read after the touch lands, so the check covers whether the fling goes on under a resting
  // finger.
  float held = sc->horizontalScrollPosition();
  advance(0.5);
  EXPECT_FLOAT_EQ(held, sc->horizontalScrollPosition());
  stage->injectTouch(0, "ended", 100, 50);
  EXPECT_FALSE(sc->isScrolling());
  // The halted fling and the still release together report one completion, not two.
  EXPECT_EQ(1, count(ScrollContainer::SCROLL_COMPLETE));
}

TEST_F(ScrollTest, ElasticEdgeGivesWayAndSnapsBack) {
  stage->injectTouch(0, "began", 50, 50);
  stage->injectTouch(0, "moved", 70, 50);
  stage->injectTouch(0, "moved", 170, 50);  // 100 px beyond the start edge
  // Beyond the edge the content follows at about a third of the finger's movement: 100 px of pull
  // gives about -33.
  EXPECT_NEAR(-33, sc->horizontalScrollPosition(), 0.5);
  // Resting takes the speed out of the release, so the motion that follows comes from the position
  // being out of range.
  advance(0.5);
  stage->injectTouch(0, "ended", 170, 50);
  EXPECT_TRUE(sc->isScrolling());
  advance(0.6);
  EXPECT_FLOAT_EQ(0, sc->horizontalScrollPosition());
  EXPECT_FALSE(sc->isScrolling());

  // Without elastic edges the same pull is held at 0.
  sc->hasElasticEdges = false;
  stage->injectTouch(0, "began", 50, 50);
  stage->injectTouch(0, "moved", 70, 50);
  stage->injectTouch(0, "moved", 170, 50);
  EXPECT_FLOAT_EQ(0, sc->horizontalScrollPosition());
  stage->injectTouch(0, "ended", 170, 50);
}

TEST_F(ScrollTest, ScrollToPositionAnimatesOnTheClockAndReportsOnce) {
  // NAN stands for the axis that is not to move; the last argument is the duration in seconds.
  sc->scrollToPosition(400, NAN, 0.5);
  EXPECT_EQ(ScrollContainer::SCROLL_START, events.at(0));
  // Halfway through the time the position must lie strictly between start and target, which leaves
  // the easing curve free.
  advance(0.25);
  float mid = sc->horizontalScrollPosition();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 400);
  advance(0.3);
  EXPECT_FLOAT_EQ(400, sc->horizontalScrollPosition());
  EXPECT_EQ(1, count(ScrollContainer::SCROLL_COMPLETE));
  // A new call replaces the motion under way; at once means no animation.
  sc->scrollToPosition(100, NAN, 0.5);
  advance(0.1);
  sc->scrollToPosition(700, NAN, 0);
  EXPECT_FLOAT_EQ(700, sc->horizontalScrollPosition());
  // If the replaced scroll to 100 were still running, this second would pull the position away
  // from 700. The empty clock shows that it was dropped.
  advance(1);
  EXPECT_FLOAT_EQ(700, sc->horizontalScrollPosition());
  EXPECT_EQ(0u, clock->size());
}

TEST_F(ScrollTest, AScrollAChildAsksForOnItsTapRunsToTheEnd) {
  auto tile = box(100, 100);
  sc->addChild(tile);
  // The scroll starts while the ending touch is still being delivered. The container's own
  // handling of that release must not cancel it, which the final position of 400 proves.
  tile->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    if (te && te->getTouch(nullptr, TouchPhase::ENDED)) sc->scrollToPosition(400, NAN, 0.5);
  });
  tap(50, 50);
  advance(1.0);
  EXPECT_FLOAT_EQ(400, sc->horizontalScrollPosition());
  EXPECT_EQ(1, count(ScrollContainer::SCROLL_COMPLETE));
}

TEST_F(ScrollTest, SnapToPagesPicksTheNextPageOnAFlickAndTheNearestOtherwise) {
  sc->snapToPages = true;
  // The finger travels 70 px at most, under half of the 200 px page, so picking the nearest page
  // would go back to 0. The speed at release leads to page 1 instead.
  drag(150, 80, 2);  // 58 px past the threshold start: a flick to the left
  stage->injectTouch(0, "ended", 80, 50);
  advance(0.6);
  EXPECT_FLOAT_EQ(200, sc->horizontalScrollPosition());
  EXPECT_EQ(1, sc->horizontalPageIndex());

  stage->injectTouch(0, "began", 150, 50);
  stage->injectTouch(0, "moved", 130, 50);
  stage->injectTouch(0, "moved", 90, 50);  // 40 px: less than half a page
  // After the rest there is no flick. The position is 200 + 40 = 240, which is nearer to 200 than
  // to 400.
  advance(0.5);
  stage->injectTouch(0, "ended", 90, 50);
  advance(0.6);
  EXPECT_FLOAT_EQ(200, sc->horizontalScrollPosition());
}

TEST_F(ScrollTest, OffPolicyAndSmallContentDoNotScroll) {
  // The vertical axis is already off from the fixture, so now neither can scroll and a 130 px drag
  // raises no event.
  sc->horizontalScrollPolicy = ScrollContainer::ScrollPolicy::Off;
  stage->injectTouch(0, "began", 150, 50);
  stage->injectTouch(0, "moved", 20, 50);
  stage->injectTouch(0, "ended", 20, 50);
  EXPECT_FLOAT_EQ(0, sc->horizontalScrollPosition());
  EXPECT_TRUE(events.empty());
}

TEST_F(ScrollTest, EmptyAreaOfTheViewportTakesTouches) {
  auto small = std::make_shared<ScrollContainer>();
  small->setSize(300, 300);
  small->x = 400;
  stage->addChild(small);
  // The container spans x 400 to 700 and y 0 to 300 and has no children, so the hit falls on the
  // container itself.
  EXPECT_EQ(small, stage->hitTest({500, 100}, true));
  // A box that cannot scroll lets touches through where it has no content.
  small->horizontalScrollPolicy = small->verticalScrollPolicy = ScrollContainer::ScrollPolicy::Off;
  EXPECT_EQ(stage, stage->hitTest({500, 100}, true));
}

TEST_F(ScrollTest, DisposeRemovesItsAnimation) {
  sc->scrollToPosition(400, NAN, 0.5);
  // Disposing in the middle of a scroll must take the animation off the clock, which would
  // otherwise go on stepping a dead container.
  sc->removeFromParent(true);
  EXPECT_EQ(0u, clock->size());
}

// --- Layouts -----------------------------------------------------------------

TEST(LayoutTest, HorizontalPlacesSideBySideWithGapAndPadding) {
  HorizontalLayout layout;
  layout.gap = 5;
  layout.paddingLeft = 10;
  layout.verticalAlign = LayoutAlign::MIDDLE;
  Layout::Items items{std::make_shared<Quad>(20, 10), std::make_shared<Quad>(30, 40)};
  // With no viewport size the result comes from the items: 10 + 20 + 5 + 30 = 65 wide and 40 high,
  // the tallest item. The 10 px item is then centred at (40 - 10) / 2 = 15, and the second starts
  // at 10 + 20 + 5 = 35.
  Point size = layout.layout(items, NAN, NAN);
  EXPECT_FLOAT_EQ(65, size.x);
  EXPECT_FLOAT_EQ(40, size.y);
  EXPECT_FLOAT_EQ(10, items[0]->x);
  EXPECT_FLOAT_EQ(15, items[0]->y);
  EXPECT_FLOAT_EQ(35, items[1]->x);
}

TEST(LayoutTest, VerticalCentresItemsByTheirBoundsEvenWithAMovedPivot) {
  VerticalLayout layout;
  layout.horizontalAlign = LayoutAlign::CENTER;
  layout.verticalAlign = LayoutAlign::MIDDLE;
  layout.setPadding(24);
  auto pivoted = std::make_shared<Quad>(96, 96);
  pivoted->pivotX = -48;  // drawn to the right of its origin
  Layout::Items items{pivoted};
  layout.layout(items, 800, 600);
  // Bounds are compared instead of x because the pivot shifts the drawn area 48 px right. Equal
  // padding cancels out, so the left edge is (800 - 96) / 2 = 352 and the top (600 - 96) / 2 =
  // 252.
  Rectangle b = pivoted->bounds();
  EXPECT_FLOAT_EQ(352, b.x);
  EXPECT_FLOAT_EQ(252, b.y);
}

TEST(LayoutTest, TiledRowsWrapAtTheViewportWidth) {
  TiledRowsLayout rows;
  rows.gap = 10;
  Layout::Items items;
  for (int i = 0; i < 5; ++i) items.push_back(std::make_shared<Quad>(50, 20));
  // Two tiles need 50 + 10 + 50 = 110 px and three need 170. Five tiles therefore fill three rows,
  // and the height is 3 * 20 + 2 * 10 = 80.
  Point size = rows.layout(items, 160, NAN);  // two 50 px tiles fit with their gap, three do not
  EXPECT_FLOAT_EQ(110, size.x);
  EXPECT_FLOAT_EQ(80, size.y);
  EXPECT_FLOAT_EQ(60, items[1]->x);
  EXPECT_FLOAT_EQ(30, items[2]->y);

  TiledColumnsLayout cols;
  Layout::Items more;
  for (int i = 0; i < 3; ++i) more.push_back(std::make_shared<Quad>(50, 20));
  // Here the count sets the tiles per column: the third tile opens a second column at x 50, and
  // the width becomes 2 * 50 = 100.
  cols.requestedCount = 2;
  Point csize = cols.layout(more, NAN, NAN);
  EXPECT_FLOAT_EQ(100, csize.x);
  EXPECT_FLOAT_EQ(20, more[1]->y);
  EXPECT_FLOAT_EQ(50, more[2]->x);
}

TEST_F(ScrollTest, LayoutOfTheContainerFollowsAChildThatResizes) {
  auto list = std::make_shared<ScrollContainer>();
  list->setLayout(std::make_shared<HorizontalLayout>());
  auto a = std::make_shared<ScrollContainer>();
  a->setSize(40, 10);
  list->addChild(a);
  list->addChild(box(30, 10));
  stage->addChild(list);
  list->validate();
  // The list has no size of its own and takes it from its children: 40 + 30 = 70.
  EXPECT_FLOAT_EQ(70, list->actualWidth());
  a->setSize(60, 10);
  // The child settles its new size before the list lays out again: 60 + 30 = 90, with the second
  // item moved to x 60.
  a->validate();
  list->validate();
  EXPECT_FLOAT_EQ(90, list->actualWidth());
  EXPECT_FLOAT_EQ(60, list->getChildAt(1)->x);
}
