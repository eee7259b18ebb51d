/*
 * Checks the boxes computed from a size, a padding and an offset, and the anchor points of a
 * rectangle.
 */
#include <gtest/gtest.h>

#include "utils/CompositionRectangle.h"

using moravels::CompositionRectangle;
using moravels::ExtendedRectangle;
using platform::Point;
using platform::Rectangle;

// The padding comes off both sides: 800 - 2 x 40 = 720. The module matches a twelfth of each side,
// rounded down: 800 / 12 gives 66.
TEST(CompositionRectangle, BoxPaddedAndModule) {
  CompositionRectangle box(800, 480, 40);
  EXPECT_EQ(static_cast<Rectangle>(box.padded()), (Rectangle{40, 40, 720, 400}));
  EXPECT_EQ(box.module(), (Rectangle{0, 0, 66, 40}));
  EXPECT_FLOAT_EQ(box.main().center(), 400);
  EXPECT_FLOAT_EQ(box.main().middle(), 240);
}

TEST(CompositionRectangle, SizesRoundHalvesUpAndRecompute) {
  CompositionRectangle box(799.5, 100, 10, 5, 6);
  EXPECT_EQ(static_cast<Rectangle>(box.main()), (Rectangle{5, 6, 800, 100}));
  box.setPadding(20);  // waits for the next size change
  EXPECT_FLOAT_EQ(box.padded().x, 15);
  // Now padding 20 takes effect: x is 5 + 20 = 25, and the height is 240 - 40 = 200.
  box.setHeight(240.4);
  EXPECT_EQ(static_cast<Rectangle>(box.padded()), (Rectangle{25, 26, 760, 200}));
  EXPECT_EQ(box.module(), (Rectangle{0, 0, 66, 20}));
}

TEST(CompositionRectangle, GettersHandOutTheStoredBoxes) {
  CompositionRectangle box(100, 100);
  // Writes through the returned reference, so callers can change the stored box.
  box.padded().x = 50;
  EXPECT_FLOAT_EQ(box.padded().x, 50);
}

TEST(ExtendedRectangle, Points) {
  ExtendedRectangle r(10, 20, 100, 50);
  EXPECT_EQ(r.middleCenter(), (Point{60, 45}));
  EXPECT_EQ(r.bottomCenter(), (Point{60, 70}));
  EXPECT_EQ(r.topCenter(), (Point{60, 20}));
  EXPECT_EQ(r.middleLeft(), (Point{10, 45}));
  EXPECT_EQ(r.middleRight(), (Point{110, 45}));
}
