// The help browser drawn through the offscreen renderer at two window sizes.
#include "../RenderedScreens.h"
#include "popup/help/Help.h"
#include "popup/help/assets/Hand.h"
#include "screens/HelpScreen.h"

using namespace moravels;

namespace {

class HelpBrowserRender : public menus_testing::RenderedScreens {
 protected:
  // The base teardown runs first, while the shared Help and Hand instances still exist; both are
  // then dropped so that no state reaches the next window size.
  void TearDown() override {
    RenderedScreens::TearDown();
    Help::clearInstance();
    Hand::disposeInstance();
  }
};

TEST_P(HelpBrowserRender, TabsActionsAndTheDemonstrationShow) {
  startOnScreen();
  goTo(Moravels::HELP);
  runFor(1.2);
  EXPECT_GT(shoot("help-gurdok"), 20u);
  auto help = screen<HelpScreen>();
  expectFillsItsBox(*help->btnBack, "back button");
  for (const auto& tab : help->tabs) expectFillsItsBox(*tab, tab->name);
  tap(*help->tabs[3]);
  runFor(0.4);
  // Looked up only after the tab was tapped, because the tab replaces the action column. Index 2
  // is Yelba's third action, the braids.
  tap(*help->imagenes->getChildAt(2));
  runFor(1.2);
  EXPECT_GT(shoot("help-yelba-braids"), 20u);
  expectFillsItsBox(*help->tabs[3], help->tabs[3]->name);
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpBrowserRender, menus_testing::windowSizes(), menus_testing::sizeName);

}  // namespace
