// The share and colour screens drawn through the offscreen renderer at two window sizes.
#include "../RenderedScreens.h"

using namespace moravels;

namespace {

class ShareColorRender : public menus_testing::RenderedScreens {};

TEST_P(ShareColorRender, BothScreensDrawTheirControls) {
  startOnScreen();
  goTo(Moravels::SHARE);
  runFor(0.3);
  EXPECT_GT(shoot("share"), 2u);
  goTo(Moravels::COLOR);
  runFor(0.3);
  EXPECT_GT(shoot("color"), 5u);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShareColorRender, menus_testing::windowSizes(), menus_testing::sizeName);

}  // namespace
