/*
 * Checks where two-letter codes place an object's pivot, and which size counts: the texture for an
 * image, the skin for a button, the scaled size for other objects. It also covers the size of the
 * box image.
 */
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "utils/PivotChanger.h"

using moravels::PivotChanger;

TEST(PivotChanger, CodesOnAnImageUseItsTexture) {
  platform::Renderer::setCurrent(platform::NullRenderer::create());
  auto image = std::make_shared<platform::Image>(platform::Texture::empty(64, 33));
  image->scaleX = 3;  // an image's own size is not what counts
  // Letter case does not matter, an unknown code such as X means the middle, and T alone keeps x
  // centred. Halves are cut to whole pixels: 33 / 2 gives 16.
  struct Case {
    const char* code;
    float px, py;
  } cases[] = {{"br", 64, 33}, {"MC", 32, 16}, {"TL", 0, 0}, {"tr", 64, 0}, {"BL", 0, 33},
               {"X", 32, 16},  {"", 32, 16},   {"T", 32, 0}, {"mr", 64, 16}};
  for (auto c : cases) {
    // Changing the pivot must leave the position alone, so x is set to a value that would show a
    // shift.
    image->x = 100;
    PivotChanger::change(*image, c.code);
    EXPECT_FLOAT_EQ(image->pivotX, c.px) << c.code;
    EXPECT_FLOAT_EQ(image->pivotY, c.py) << c.code;
    EXPECT_FLOAT_EQ(image->x, 100) << c.code;
  }
  platform::Renderer::setCurrent(nullptr);
}

TEST(PivotChanger, OtherObjectsUseTheirScaledSizeCutToWholePixels) {
  auto quad = std::make_shared<platform::Quad>(25.5f, 11);
  quad->scaleX = 2;  // 51 wide in its parent
  // The default is the centre: 51 / 2 and 11 / 2 are cut to 25 and 5.
  PivotChanger::change(*quad);
  EXPECT_FLOAT_EQ(quad->pivotX, 25);
  EXPECT_FLOAT_EQ(quad->pivotY, 5);
}

#include "utils/SizeBox.h"

TEST(SizeBox, ImageIsOnePixelLargerThanTheFrame) {
  platform::Renderer::setCurrent(platform::NullRenderer::create());
  EXPECT_FLOAT_EQ(moravels::SizeBox::create()->width(), 101);
  auto box = moravels::SizeBox::create(40, 20);
  EXPECT_FLOAT_EQ(box->width(), 41);
  EXPECT_FLOAT_EQ(box->height(), 21);
  platform::Renderer::setCurrent(nullptr);
}

#include "platform/ui/Button.h"

TEST(PivotChanger, ButtonUsesItsDefaultSkin) {
  auto button = std::make_shared<platform::Button>();
  // The button is given no size of its own, so the pivot can only come from this 40 by 21 skin.
  button->setDefaultSkin(std::make_shared<platform::Quad>(40, 21));
  PivotChanger::change(*button, PivotChanger::BOTTOM_RIGHT);
  EXPECT_FLOAT_EQ(button->pivotX, 40);
  EXPECT_FLOAT_EQ(button->pivotY, 21);
}
