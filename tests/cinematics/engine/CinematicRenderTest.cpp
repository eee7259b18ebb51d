// Every cutscene whose scene table has been generated, entered through the
// real start-up and drawn through the offscreen renderer at two window sizes,
// in the middle of each scene and at its end. With
// MORAVELS_CINEMATIC_SCREENSHOTS set to a folder, the frames are kept there.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "../../menus/WindowWorld.h"
#include "packsInfo/PacksInfo.h"
#include "screens/cinematics/Cinematic.h"
#include "screens/cinematics/CinematicScreen.h"

using namespace moravels;

namespace {

struct Size {
  int w, h;
};
using Param = std::tuple<std::string, Size>;

// The frame lengths of the cutscene's scenes in play order, from the tables.
std::vector<int> sceneLengths(const std::string& id) {
  std::vector<std::string> packages = {id};
  if (id == "Pack2Level0") packages.insert(packages.begin(), "Pack1Level0");
  std::vector<int> lengths;
  for (const auto& package : packages) {
    std::ifstream in(std::string(MORAVELS_APP_DIR) + "/cinematics/scenes/" + package + ".json");
    if (!in) return {};
    auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.contains("scenes")) return {};
    for (const auto& scene : table["scenes"]) lengths.push_back(scene.value("frames", 0));
  }
  return lengths;
}

class CutsceneRender : public menus_testing::WindowWorld, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    if (sceneLengths(std::get<0>(GetParam())).empty()) GTEST_SKIP() << "no scene table yet";
    const Size size = std::get<1>(GetParam());
    openWindow("cinematics", size.w, size.h);
  }
  std::size_t colours(const platform::Bitmap& bits) const {
    const Size size = std::get<1>(GetParam());
    std::set<std::uint32_t> found;
    for (int y = 0; y < size.h; y += 6)
      for (int x = 0; x < size.w; x += 6) found.insert(bits.getPixel(x, y));
    return found.size();
  }
};

TEST_P(CutsceneRender, EachSceneDrawsItsPictures) {
  const auto& [id, size] = GetParam();
  const std::vector<int> lengths = sceneLengths(id);
  game = std::make_unique<MoravelsMain>(sdl, platform::Application::instance());
  game->onAdded();
  ASSERT_TRUE(runUntil([&] { return root() && root()->chainState() == "ready"; }));
  ASSERT_TRUE(settle());
  for (const auto& pack : PacksInfo::packs())
    for (const auto& entry : pack->levelsInfo)
      if (entry->levelId == id) Moravels::currentPackInfo = pack, Moravels::currentLevelInfo = entry;
  goTo(Moravels::CINEMATIC);
  auto s = screen<CinematicScreen>();
  ASSERT_TRUE(s);
  ASSERT_TRUE(runUntil([&] { return s->started(); }, 5));
  ASSERT_TRUE(s->screen);
  // The cutscene may start while the screen's transition still runs: each
  // shot is timed from the moment its own scene begins.
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    ASSERT_TRUE(runUntil([&] { return s->screen->currentScene == int(k); }, lengths[k] / 60.0 + 1)) << id;
    runFor(lengths[k] / 2 / 60.0);
    EXPECT_EQ(s->screen->currentScene, int(k)) << id;
    const auto bits = frame("MORAVELS_CINEMATIC_SCREENSHOTS", id + "-scene" + std::to_string(k + 1));
    EXPECT_GT(colours(bits), 12u) << id << " scene " << k + 1 << " looks empty";
  }
  runFor(lengths.back() / 2 / 60.0 + 1.2);
  EXPECT_EQ(s->screen->currentScene, int(lengths.size())) << id;
  frame("MORAVELS_CINEMATIC_SCREENSHOTS", id + "-end");
}

INSTANTIATE_TEST_SUITE_P(Cutscenes, CutsceneRender,
                         ::testing::Combine(::testing::Values("Pack0Level0", "Pack1Level0", "Pack2Level0",
                                                              "Pack3Level4"),
                                            ::testing::Values(Size{1280, 720}, Size{800, 480})),
                         [](const ::testing::TestParamInfo<Param>& paramInfo) {
                           return std::get<0>(paramInfo.param) + "_" + std::to_string(std::get<1>(paramInfo.param).w) +
                                  "x" + std::to_string(std::get<1>(paramInfo.param).h);
                         });

}  // namespace
