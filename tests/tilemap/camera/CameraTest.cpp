/*
 * Checks how a requested focus point becomes layer positions: clamping to the scroll bounds,
 * slower movement of the far layer, timed moves and panning. Each test first calls loadSized to
 * get a loaded, drawn map, then moves the focus and reads back the focus point and layer offsets.
 * Timed moves advance only when the test steps the animation clock.
 */
#include <cmath>

#include "../TilemapFixture.h"

namespace moravels::testing {
namespace {

class CameraTest : public TilemapTest {
 protected:
  // The map from SetUp has a fixed 200 by 120 view, so another one is created for the wanted view
  // before the level is loaded into it.
  void loadSized(float viewW, float viewH, int columns, int rows, int farW, int farH) {
    map = IrregularTilemap::createInstance({0, 0, viewW, viewH});
    LevelLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    layout.farWidth = farW;
    layout.farHeight = farH;
    load(layout);
    map->draw();
  }
  float layerX(unsigned i) const { return map->tileLayers()[i]->x; }
  float layerY(unsigned i) const { return map->tileLayers()[i]->y; }
};

TEST_F(CameraTest, BoundsClampTheFocusAndTheFarLayerFollowsWithParallax) {
  loadSized(746.67f, 420, 105, 62, 1000, 600);  // 2100 x 1240
  const auto& b = map->scrollBounds();
  // Half the view is cut to whole pixels: 746.67 / 2 gives 373.
  EXPECT_EQ(b.left(), 373);
  EXPECT_EQ(b.top(), 210);
  EXPECT_NEAR(b.right(), 373 + 2100 - 746.67, 0.01);
  map->focusTo(0, 0);
  EXPECT_EQ(map->focusPoint().x, 373);
  EXPECT_EQ(layerX(1), 0);
  EXPECT_EQ(layerX(0), 0);
  map->focusTo(5000, 5000);
  // The right bound is 373 + 2100 - 746.67 = 1726.33, cut to 1726; the near layers then sit at 373
  // - 1726 = -1353.
  EXPECT_EQ(map->focusPoint().x, 1726);
  EXPECT_EQ(map->focusPoint().y, 1030);
  for (unsigned i = 1; i < 7; ++i) EXPECT_EQ(layerX(i), -1353);
  // The ratio of the two scrollable widths, 253.33 / 1353.33 or about 0.187, brings the far
  // layer's right edge to the view's edge just as the level's own edge arrives.
  const double mx = (1000 - 746.67) / (2100 - 746.67);
  EXPECT_NEAR(layerX(0), -1353 * mx, 0.01);
  EXPECT_NEAR(layerX(0), -(1000 - 746.67), 1.0);
}

TEST_F(CameraTest, NarrowLevelsAreCentredAndEqualWidthsDoNotScroll) {
  loadSized(746.67f, 420, 35, 30, 700, 600);  // 700 wide: narrower than the view
  // The spare width is split evenly and cut: (746.67 - 700) / 2 gives 23.
  EXPECT_EQ(map->offsetX(), 23);
  map->focusTo(600, 300);
  EXPECT_EQ(map->focusPoint().x, 373);
  EXPECT_EQ(layerX(3), 23);
  EXPECT_NEAR(layerX(0), 23 * map->layerBoxes[0].multiplierX, 1e-3);

  loadSized(700, 420, 35, 30, 700, 600);  // exactly as wide as the view
  // With equal widths that ratio would be 0 / 0, so the multiplier has to be set to zero or the
  // layer positions would stop being numbers.
  EXPECT_EQ(map->layerBoxes[0].multiplierX, 0);
  for (int x : {0, 350, 9000}) {
    map->focusTo(x, 300);
    for (unsigned i = 0; i < 7; ++i) EXPECT_EQ(layerX(i), 0) << x;
    EXPECT_TRUE(std::isfinite(layerY(0)));
  }
}

TEST_F(CameraTest, TweensEaseAndStopWhenClampedOnBothAxes) {
  loadSized(746.67f, 420, 105, 62, 1000, 600);
  map->focusTo(373, 210);
  map->focusTo(1000, 500, 1);
  animation->advanceTime(0.5);
  EXPECT_NEAR(map->focusPoint().x, (373 + 1000) / 2, 1);
  EXPECT_NEAR(map->focusPoint().y, (210 + 500) / 2, 1);
  animation->advanceTime(0.5);
  EXPECT_EQ(map->focusPoint().x, 1000);
  EXPECT_EQ(animation->size(), 0u);

  map->focusTo(-500, -500, 1);
  animation->advanceTime(0.9);
  // On the way from (1000, 500) to (-500, -500) the path passes the left bound 373 at 42 percent
  // and the top bound 210 at 29 percent, so by 0.9 seconds nothing is left to move.
  EXPECT_EQ(animation->size(), 0u) << "clamped on both axes: the tween is dropped";
  map->focusTo(1000, 500);
  map->focusTo(-500, 800, 1);
  animation->advanceTime(0.9);
  EXPECT_EQ(animation->size(), 1u) << "clamped on one axis only: it runs on";
  // Takes the total past the one second duration, so y reaches 800 while x stays held at the
  // bound.
  animation->advanceTime(0.2);
  EXPECT_EQ(map->focusPoint().x, 373);
  EXPECT_EQ(map->focusPoint().y, 800);
}

TEST_F(CameraTest, PanningMovesTheFocusAndLeavesTheScrollFlagSet) {
  loadSized(746.67f, 420, 105, 62, 1000, 600);
  map->focusTo(800, 600);
  EXPECT_FALSE(map->isUserScrolling);
  map->onScrollActive(true);
  map->onScrollMove({30, -20});
  // The picture follows the finger, so the focus moves the opposite way: 800 - 30 = 770 and 600 +
  // 20 = 620.
  EXPECT_EQ(map->focusPoint().x, 770);
  EXPECT_EQ(map->focusPoint().y, 620);
  map->onScrollActive(false);
  EXPECT_TRUE(map->isUserScrolling);
}

TEST_F(CameraTest, ASecondDrawAddsNothing) {
  loadSized(746.67f, 420, 105, 62, 1000, 600);
  auto layer = std::dynamic_pointer_cast<platform::Sprite>(map->tileLayers()[2]);
  ASSERT_TRUE(layer);
  // One child before and after the second draw shows that the layer's content is not added again.
  EXPECT_EQ(layer->numChildren(), 1);
  map->draw();
  EXPECT_EQ(layer->numChildren(), 1);
  EXPECT_TRUE(map->tileLayers()[5]->touchable);
  EXPECT_FALSE(map->tileLayers()[2]->touchable);
}

}  // namespace
}  // namespace moravels::testing
