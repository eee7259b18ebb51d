// Every cutscene whose scene table has been generated, entered through the real start-up and drawn through
// the offscreen renderer at two window sizes, once in each scene (when the most of its pictures stand still)
// and at its end. The pictures standing still must be drawn where their table puts them and as large, and
// the buttons where the screen's layout does. With MORAVELS_CINEMATIC_SCREENSHOTS set to a folder, the
// frames are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "../../menus/WindowWorld.h"
#include "animation/FrameClip.h"
#include "packsInfo/PacksInfo.h"
#include "screens/cinematics/Cinematic.h"
#include "screens/cinematics/CinematicScreen.h"
#include "screens/cinematics/SceneTable.h"
#include "screens/cinematics/TableScene.h"
#include "tests/support/DrawnRegions.h"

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

// Where the table has an image stand `frame` frames into its scene, when it stands still then and for two
// frames either side (so a frame's slack in when the scene began does not matter); nothing while it moves.
std::optional<ImageState> standingAt(const SceneImageContent& image, int frame) {
  auto same = [](const ImageState& a, const ImageState& b) {
    return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.alpha == b.alpha &&
           a.rotation == b.rotation;
  };
  int begin = 0;
  for (const SceneSegment& segment : image.chain) {
    const int end = begin + segment.frames;
    if (frame < end) {
      if (!same(segment.start, segment.end) || frame - begin < 2 || end - frame < 2) return std::nullopt;
      return segment.start;
    }
    begin = end;
  }
  if (frame - begin < 2) return std::nullopt;
  return image.chain.empty() ? image.initial : image.chain.back().end;
}

// The frame of a scene at which the most of its pictures stand still, the nearest to its middle among
// those, once the scene has faded in and before it ends.
int steadiestFrame(const SceneContent& table, int length) {
  const int first = int(Cinematic::FADE_SECONDS * 60) + 2;
  int best = length / 2, most = -1;
  for (int frame = first; frame <= length - 3; ++frame) {
    int standing = 0;
    for (const auto& image : table.images) standing += standingAt(image, frame).has_value();
    if (standing > most || (standing == most && std::abs(frame - length / 2) < std::abs(best - length / 2)))
      best = frame, most = standing;
  }
  return best;
}

class CutsceneRender : public menus_testing::WindowWorld, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    WindowWorld::SetUp();
    if (sceneLengths(std::get<0>(GetParam())).empty()) GTEST_SKIP() << "no scene table yet";
    const Size size = std::get<1>(GetParam());
    openWindow("cinematics", size.w, size.h);
  }
  testing_support::Drawn drawn(platform::DisplayObject& object) {
    return testing_support::lookAt(*sdl, *stage(), shot, object);
  }
  platform::Rectangle window() const { return {0, 0, float(windowWidth), float(windowHeight)}; }

  // The window box of a picture standing as the table says: the 800 x 450 stage fitted to the window's
  // height and centred across it, the art (drawn at the atlases' scale) at the table's place, scale and turn.
  platform::Rectangle placed(const FrameClip& clip, const ImageState& state) const {
    const double fit = windowHeight / 450.0, left = double(windowWidth / 2) - 400 * fit;
    const float art = float(fit / CinematicScreen::assetsScale);
    const platform::Matrix m = platform::Matrix{}
                                   .scaled(float(state.scaleX), float(state.scaleY))
                                   .rotated(float(state.rotation))
                                   .scaled(art, art)
                                   .translated(float(left + fit * state.x), float(fit * state.y));
    return m.transformRect(clip.getBounds(&clip));
  }

  // The picture stands where the table puts it, and its pixels in the frame lie there: those of a picture
  // on top of the others are its own art at its own size.
  void expectPictureAt(FrameClip& clip, const ImageState& state, bool onTop, const std::string& what) {
    const platform::Rectangle box = placed(clip, state);
    EXPECT_TRUE(testing_support::boxesMatch(clip.getBounds(nullptr), box, 1.5f))
        << what << " stands at " << testing_support::describe(clip.getBounds(nullptr)) << ", the table puts it at "
        << testing_support::describe(box);
    const platform::Rectangle shown = box.intersection(window());
    const testing_support::Drawn ink = drawn(clip);
    if (shown.width < 4 || shown.height < 4 || state.alpha < 0.5) {
      EXPECT_TRUE(ink.inkPixels == 0 || testing_support::inside(ink, box, 2, 0)) << what << " (out of sight)";
      return;
    }
    EXPECT_TRUE(testing_support::inside(ink, box)) << what;
    // Nothing covers the top picture: what changes is its own art, as large as it is drawn alone (whose
    // box counts only the opaque pixels, inside the outline's soft edge).
    if (onTop) {
      EXPECT_TRUE(testing_support::boxesMatch(ink.ink, ink.art, 6) && ink.artMatch() >= 0.8)
          << what << " shows at " << testing_support::describe(ink.ink) << " (art matching " << ink.artMatch()
          << "), drawn alone at " << testing_support::describe(ink.art);
    }
  }

  // A button of `side` pixels at (x, y), whose art fills that box.
  void expectButtonAt(platform::Button& button, double x, double y, double side, const std::string& what) {
    const platform::Rectangle box{float(x), float(y), float(side), float(side)};
    EXPECT_TRUE(testing_support::fills(drawn(button), box, 1 + 0.06f * float(side))) << what;
  }

  platform::Bitmap shot;
};

TEST_P(CutsceneRender, EachSceneDrawsItsPicturesWhereItsTablePutsThem) {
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
  ASSERT_EQ(s->screen->scenes.size(), lengths.size());
  // The loads may end while the screen's transition still runs: Replay starts the cutscene again at a
  // known moment, and each shot is timed from the moment its own scene begins.
  s->onRestart();
  const double W = size.w, H = size.h;
  int lastMoment = 0;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    const std::string name = id + " scene " + std::to_string(k + 1);
    auto* scene = dynamic_cast<TableScene*>(s->screen->scenes[k].get());
    ASSERT_TRUE(scene) << name;
    const SceneContent table = SceneTable::read(scene->levelId(), scene->className());
    const int moment = steadiestFrame(table, lengths[k]);
    lastMoment = moment;
    ASSERT_TRUE(runUntil([&] { return s->screen->currentScene == int(k); }, lengths[k] / 60.0 + 1)) << id;
    runFor(moment / 60.0);
    EXPECT_EQ(s->screen->currentScene, int(k)) << id;
    shot = frame("MORAVELS_CINEMATIC_SCREENSHOTS", id + "-scene" + std::to_string(k + 1));
    ASSERT_EQ(scene->images.size(), table.images.size()) << name;

    int standing = 0;
    // The first image of the table is drawn on top.
    for (std::size_t i = 0; i < table.images.size(); ++i)
      if (const auto state = standingAt(table.images[i], moment)) {
        expectPictureAt(*scene->images[i], *state, i == 0, name + " " + table.images[i].sequence);
        ++standing;
      }
    EXPECT_GT(standing, 0) << name << " has no picture standing still at frame " << moment;

    // While it plays, Levels, Replay and Continue sit in the bottom right corner, Continue last.
    const double b = 0.15 * H;
    expectButtonAt(*s->btnLevels, W - 3.6 * b, H - 1.2 * b, b, name + ": Levels");
    expectButtonAt(*s->btnReplay, W - 2.4 * b, H - 1.2 * b, b, name + ": Replay");
    expectButtonAt(*s->btnNext, W - 1.2 * b, H - 1.2 * b, b, name + ": Continue");
  }
  runFor((lengths.back() - lastMoment) / 60.0 + 1.2);
  EXPECT_EQ(s->screen->currentScene, int(lengths.size())) << id;
  shot = frame("MORAVELS_CINEMATIC_SCREENSHOTS", id + "-end");
  // At the end the three grow into a row across the middle, low on the screen.
  const double b = 0.25 * H, half = double(int(b) / 2), row = 0.8 * H - half, middle = double(int(W) / 2);
  expectButtonAt(*s->btnLevels, middle - 1.5 * b - 5, row, b, id + " end: Levels");
  expectButtonAt(*s->btnReplay, middle - half, row, b, id + " end: Replay");
  expectButtonAt(*s->btnNext, middle + half + 5, row, b, id + " end: Continue");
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
