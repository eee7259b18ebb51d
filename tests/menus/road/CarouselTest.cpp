// The pack carousel: snapping after a drag, taps on tiles, the totals.
#include <gtest/gtest.h>

#include "../MenusFixture.h"
#include "display/ui/Label.h"
#include "packsInfo/PacksInfo.h"
#include "screens/PacksScreen.h"
#include "screens/menus/TotalsRow.h"
#include "themes/tiles/PackItemRenderer.h"

using namespace moravels;

namespace {

TEST(CarouselSnap, NearestPageHalvesUpFlingsCarryTheChoiceAndEndsClamp) {
  struct Case {
    float scroll, lastMove;
    int page;
  } cases[] = {
      {300, 0, 1},    // round(0.56)
      {300, 30, 0},   // a step to the right carries back: round(0)
      {270, 0, 1},    // 0.5 rounds up
      {-270, 0, 0},   // -0.5 rounds up to 0
      {100, -20, 1},  // a fling to the left: round((100 + 200) / 540)
      {2000, 0, 1},   // past the last tile
      {-900, 0, 0},   // before the first
  };
  for (const auto& c : cases)
    EXPECT_EQ(PacksScreen::snapPage(c.scroll, c.lastMove, 540, 2), c.page) << c.scroll << " " << c.lastMove;
}

TEST(CarouselTotals, NumbersBelowTenGetALeadingZero) {
  EXPECT_EQ(TotalsRow::twoDigits(0), "00");
  EXPECT_EQ(TotalsRow::twoDigits(7), "07");
  EXPECT_EQ(TotalsRow::twoDigits(45), "45");
  EXPECT_EQ(TotalsRow::twoDigits(123), "123");
}

class Carousel : public menus_testing::MenusWorld {
 protected:
  std::shared_ptr<PacksScreen> openCarousel() {
    startToSplash();
    goTo(Moravels::PACKS);
    runFor(0.6);  // the row has slid in
    return screen<PacksScreen>();
  }
  platform::Point rowCentre(const PacksScreen& packs) { return centreOf(*packs.row); }
};

TEST_F(Carousel, DragSnapsToTheNearestPackAndAHeldFingerDoesNotFling) {
  auto packs = openCarousel();
  const int tw = packs->tileWidth();  // 270 at 640 x 360
  // A slow drag to the left that stops short of half a tile comes back.
  auto at = rowCentre(*packs);
  stage()->injectTouch(0, platform::TouchPhase::BEGAN, at.x, at.y);
  frame();
  for (float dx : {-20.f, -40.f, -60.f, -80.f, -80.f}) {
    stage()->injectTouch(0, platform::TouchPhase::MOVED, at.x + dx, at.y);
    frame();
  }
  stage()->injectTouch(0, platform::TouchPhase::ENDED, at.x - 80, at.y);
  runFor(0.6);
  EXPECT_EQ(packs->currentPage(), 0);
  EXPECT_FLOAT_EQ(packs->row->horizontalScrollPosition(), 0);

  // The same drag released while still moving is carried to the next pack.
  drag(at, -80, 4);
  runFor(0.6);
  EXPECT_EQ(packs->currentPage(), 1);
  EXPECT_EQ(Moravels::currentPackInfo, PacksInfo::packs()[1]);
  EXPECT_FLOAT_EQ(packs->row->horizontalScrollPosition(), float(tw));
  EXPECT_EQ(packs->title->text(), PacksInfo::packs()[1]->packName.value());
}

TEST_F(Carousel, ASecondFlickDoesNotReuseTheFirstDragsLastPosition) {
  auto packs = openCarousel();
  auto at = rowCentre(*packs);
  drag({at.x + 100, at.y}, -80, 4);
  runFor(0.6);
  ASSERT_EQ(packs->currentPage(), 1);
  // A flick of one movement, begun far from where the last drag ended.
  drag({at.x - 200, at.y}, -30, 1);
  runFor(0.6);
  EXPECT_EQ(packs->currentPage(), 1);
}

TEST_F(Carousel, TapOnASideTileCentresItAndASecondTapOpensItsMap) {
  auto packs = openCarousel();
  tap(*packs->tiles[1]->button);
  runFor(0.6);
  EXPECT_EQ(screenId(), "Packs");
  EXPECT_EQ(packs->currentPage(), 1);
  EXPECT_FLOAT_EQ(packs->row->horizontalScrollPosition(), float(packs->tileWidth()));
  EXPECT_TRUE(packs->tiles[1]->isSelected());
  EXPECT_FALSE(packs->tiles[0]->isSelected());
  tap(*packs->tiles[1]->button);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Levels");
  EXPECT_EQ(Moravels::currentPackInfo, PacksInfo::packs()[1]);
}

TEST_F(Carousel, ReopensOnTheLastPackAndShowsTotalsOverAllPacks) {
  startToSplash();
  auto& store = MoravelsData::instance();
  const auto& pack1 = PacksInfo::packs()[1];
  store.setLvlComplete(pack1->levelsInfo[1]->levelId, true);
  store.setLvlKeyTaken(pack1->levelsInfo[1]->levelId, true);
  Moravels::currentPackInfo = pack1;
  goTo(Moravels::PACKS);
  auto packs = screen<PacksScreen>();
  EXPECT_EQ(packs->currentPage(), 1);
  std::vector<std::string> texts;
  std::shared_ptr<Label> previous;
  for (const auto& child : packs->totals->children()) {
    if (auto label = std::dynamic_pointer_cast<Label>(child)) {
      texts.push_back(label->text());
      previous = label;
    } else if (previous) {
      // the generated glyphs are narrow enough that a count ends before the next icon
      const auto drawn = previous->getBounds(packs->totals.get());
      EXPECT_LT(drawn.x + drawn.width, child->x) << previous->text();
    }
  }
  const std::string all = TotalsRow::twoDigits(store.getLvlCount("", false));
  EXPECT_EQ(texts, (std::vector<std::string>{"01/" + all, "01/" + all, "00/" + all}));
}

}  // namespace
