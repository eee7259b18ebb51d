// The share and colour screens drawn through the offscreen renderer at two window sizes.
#include "../RenderedScreens.h"
#include "screens/ColorScreen.h"
#include "screens/ShareScreen.h"

using namespace moravels;

namespace {

class ShareColorRender : public menus_testing::RenderedScreens {};

TEST_P(ShareColorRender, BothScreensDrawTheirControls) {
  startOnScreen();
  goTo(Moravels::SHARE);
  runFor(0.3);
  EXPECT_GT(shoot("share"), 2u);
  expectFillsItsBox(*screen<ShareScreen>()->btnBack, "share's back button");
  goTo(Moravels::COLOR);
  runFor(0.3);
  EXPECT_GT(shoot("color"), 5u);
  auto color = screen<ColorScreen>();
  // The unfinished editor's buttons sit in a scrolling column that clips them a little.
  for (const auto& button : {color->randomButton, color->saveButton}) expectInsideItsBox(*button, "colour button");
}

INSTANTIATE_TEST_SUITE_P(Windows, ShareColorRender, menus_testing::windowSizes(), menus_testing::sizeName);

}  // namespace
