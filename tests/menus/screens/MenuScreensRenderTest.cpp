// The menu screens drawn through the offscreen renderer at two window sizes.
// With MORAVELS_MENUS_SCREENSHOTS set to a folder, each frame is written
// there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "../MenusFixture.h"
#include "packsInfo/PacksInfo.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/SdlRenderer.h"
#include "platform/runtime/LeakCheck.h"

using namespace moravels;

namespace {

struct Size {
  int w, h;
};

class MenuScreensRender : public menus_testing::MenusWorld, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    MenusWorld::SetUp();
    platform::SdlRenderer::prepareHints();
    const Size size = GetParam();
    try {
      sdl = platform::SdlRenderer::create({.title = "menus", .width = size.w, .height = size.h, .hidden = true});
    } catch (const platform::RenderError& e) {
      GTEST_SKIP() << "no offscreen GL renderer on this machine: " << e.what();
    }
    platform::keepLoadedLibrariesForLeakCheck();
    platform::Renderer::setCurrent(sdl);
    platform::Application::instance().setStageSize(size.w, size.h);
  }
  void TearDown() override {
    if (!sdl) return MenusWorld::TearDown();
    game.reset();
    platform::Renderer::setCurrent(nullptr);
    sdl.reset();
    MenusWorld::TearDown();
  }
  // Distinct colours in a coarse sample of the frame; writes it when asked.
  std::size_t shoot(const std::string& name) {
    const Size size = GetParam();
    platform::Bitmap frameBits = sdl->readPixels(*stage(), {0, 0, float(size.w), float(size.h)});
    if (const char* folder = std::getenv("MORAVELS_MENUS_SCREENSHOTS"))
      frameBits.encodePng(std::string(folder) + "/" + name + "-" + std::to_string(size.w) + "x" +
                          std::to_string(size.h) + ".png");
    std::set<std::uint32_t> colours;
    for (int y = 0; y < size.h; y += 16)
      for (int x = 0; x < size.w; x += 16) colours.insert(frameBits.getPixel(x, y));
    return colours.size();
  }
  std::shared_ptr<platform::SdlRenderer> sdl;
};

TEST_P(MenuScreensRender, EveryMenuScreenDrawsItsPictures) {
  game = std::make_unique<moravels::MoravelsMain>(sdl, platform::Application::instance());
  game->onAdded();
  ASSERT_TRUE(runUntil([&] { return root() && root()->chainState() == "ready"; }));
  ASSERT_TRUE(settle());
  runFor(0.5);
  EXPECT_GT(shoot("kestrova"), 2u);
  goTo(Moravels::MAIN);
  runFor(3.6);
  EXPECT_GT(shoot("main"), 20u);
  goTo(Moravels::PACKS);
  runFor(0.7);
  EXPECT_GT(shoot("packs"), 20u);
  auto& data = MoravelsData::instance();
  const auto& pack0 = PacksInfo::packs().front();
  data.setFirstTimeInPack(pack0->packId, false);
  for (std::size_t i = 0; i < 5; ++i) data.setLvlComplete(pack0->levelsInfo[i]->levelId, true);
  data.setLvlKeyTaken(pack0->levelsInfo[2]->levelId, true);
  data.setLvlCompleteOnTime(pack0->levelsInfo[3]->levelId, true);
  Moravels::currentPackInfo = pack0;
  goTo(Moravels::LEVELS);
  runFor(0.2);
  EXPECT_GT(shoot("levels"), 20u);
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuScreensRender, ::testing::Values(Size{1280, 720}, Size{800, 480}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
