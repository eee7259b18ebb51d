// The generated table and atlas of the first pack's opening cutscene against
// what the cutscene must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "../../data/TempDataFolder.h"
#include "animation/FrameClip.h"
#include "app/AssetsImporter.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/NullRenderer.h"
#include "platform/runtime/ApplicationFolder.h"
#include "screens/cinematics/CinematicClasses.h"
#include "screens/cinematics/CinematicScreen.h"
#include "screens/cinematics/TableScene.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// What one scene must hold. Entry i of segments is the chain length of entry i of images, while
// eases counts the segments of the whole scene by ease. The counts must agree: in Scene1, 11 + 2 +
// 2 + 2 = 17 segments and 14 + 3 = 17 eases.
struct Expected {
  const char* cls;
  int frames;
  std::vector<const char*> images;  // top to bottom
  std::vector<int> segments;
  std::map<std::string, int> eases;
  // Images brought in from off stage by a one-frame segment, and those that
  // also leave by one.
  std::set<std::string> cutIn, cutOut;
};

// Built on the first call and shared by the table and atlas tests, so a changed picture name has
// to be edited only here.
const std::vector<Expected>& expected() {
  static const std::vector<Expected> scenes = {
      {"Scene1",
       200,
       {"c1_abuela", "c1_ventana", "c1_moravels", "c1_fondo"},
       {11, 2, 2, 2},
       {{"linear", 14}, {"easeOut", 3}},
       {"c1_abuela"},
       {}},
      {"Scene2",
       140,
       {"scene2_abuelita", "scene2_pinata", "scene2_fondo"},
       {2, 5, 2},
       {{"linear", 7}, {"easeIn", 1}, {"easeOut", 1}},
       {"scene2_pinata"},
       {}},
      {"Scene3",
       290,
       {"scene3_orange", "scene3_apple", "scene3_mango", "scene3_abuela", "scene3_fondo"},
       {9, 9, 9, 2, 2},
       {{"linear", 29}, {"easeIn", 2}},
       {"scene3_orange", "scene3_apple", "scene3_mango"},
       {"scene3_orange", "scene3_apple", "scene3_mango"}},
      {"Scene4",
       110,
       {"scene4_abuela", "scene4_moravels", "scene4_fotos"},
       {2, 3, 3},
       {{"linear", 7}, {"easeOut", 1}},
       {},
       {}},
      {"Scene5",
       262,
       {"scene5_tolbo", "scene5_gurdo", "scene5_brixo", "scene5_fondo"},
       {4, 7, 6, 2},
       {{"linear", 15}, {"easeIn", 3}, {"easeOut", 1}},
       {"scene5_tolbo", "scene5_gurdo", "scene5_brixo"},
       {}},
  };
  return scenes;
}

const fs::path kFolder = fs::path(MORAVELS_APP_DIR) / "cinematics";

json table() {
  std::ifstream in(kFolder / "scenes" / "Pack0Level0.json");
  EXPECT_TRUE(in) << "no scene table";
  // Parsing without exceptions turns a missing or broken file into a discarded value, which the
  // caller's is_object() check then stops on.
  return json::parse(in, nullptr, false);
}

// Off the 800 x 450 stage, allowing for the picture's own size.
bool offStage(const json& s) {
  // The limits are strict and lie outside the stage: a visible picture at x = 850, y = 200 still
  // counts as on stage, and one at x = 901 does not. A fully transparent picture counts as off
  // stage wherever it is.
  const double x = s["x"], y = s["y"], alpha = s["alpha"];
  return alpha == 0 || x < -150 || x > 900 || y < -120 || y > 700;
}

TEST(Pack0Level0, TheTableHasTheScenesImagesAndChainsOfTheCutscene) {
  const json doc = table();
  ASSERT_TRUE(doc.is_object() && doc.contains("scenes"));
  const json& scenes = doc["scenes"];
  ASSERT_EQ(scenes.size(), expected().size());
  int total = 0, segments = 0;
  // Gathers names across all the scenes, so a sequence used again in a later scene is caught as
  // well as one repeated within a scene.
  std::set<std::string> sequences;
  for (std::size_t s = 0; s < scenes.size(); ++s) {
    const Expected& want = expected()[s];
    const json& scene = scenes[s];
    SCOPED_TRACE(want.cls);
    EXPECT_EQ(scene["class"], want.cls);
    EXPECT_EQ(scene["frames"], want.frames);
    total += want.frames;
    ASSERT_EQ(scene["images"].size(), want.images.size());
    std::map<std::string, int> eases;
    for (std::size_t i = 0; i < want.images.size(); ++i) {
      const json& image = scene["images"][i];
      const std::string name = want.images[i];
      SCOPED_TRACE(name);
      EXPECT_EQ(image["sequence"], name);
      EXPECT_TRUE(sequences.insert(name).second) << "a sequence serves twice";
      EXPECT_FALSE(image.value("plays", false));
      const json& chain = image["chain"];
      // Stops on a wrong length, because the checks below index the chain, starting with its first
      // segment.
      ASSERT_EQ(int(chain.size()), want.segments[i]);
      segments += int(chain.size());
      // The picture's state before its chain runs equals the chain's first state, so nothing jumps
      // when the scene begins.
      EXPECT_EQ(image["initial"], chain[0]["start"]);
      int length = 0;
      for (std::size_t k = 0; k < chain.size(); ++k) {
        const json& seg = chain[k];
        // Checked before the conversion, since reading 2.5 as an int would quietly give 2.
        ASSERT_TRUE(seg["frames"].is_number_integer());
        EXPECT_GE(seg["frames"].get<int>(), 1);
        length += seg["frames"].get<int>();
        ++eases[seg["ease"].get<std::string>()];
        for (const char* side : {"start", "end"}) {
          for (const char* key : {"x", "y", "scaleX", "scaleY", "alpha", "rotation"})
            EXPECT_TRUE(seg[side].contains(key)) << side << " lacks " << key;
          // The angle is in radians: 0.55 is about 31.5 degrees, which leaves a little slack over
          // 30.
          EXPECT_LE(std::abs(seg[side]["rotation"].get<double>()), 0.55) << "about 30 degrees at most";
        }
        if (k > 0) {
          // Each segment takes over exactly where the one before it ended. A sudden move therefore
          // needs a segment of its own, one frame long.
          EXPECT_EQ(seg["start"], chain[k - 1]["end"]) << "segment " << k;
        }
      }
      // The eleven segments of c1_abuela, for example, must add up to the 200 frames of Scene1.
      EXPECT_EQ(length, want.frames) << "every chain lasts the scene";
      // Segment 0 holds the picture off stage from start to end, and segment 1 puts it on stage
      // within one frame.
      if (want.cutIn.count(name)) {
        ASSERT_GE(chain.size(), 2u);
        EXPECT_TRUE(offStage(chain[0]["start"]) && offStage(chain[0]["end"])) << "waits off stage";
        EXPECT_EQ(chain[1]["frames"], 1) << "brought in by a one-frame segment";
        EXPECT_FALSE(offStage(chain[1]["end"]));
      }
      if (want.cutOut.count(name)) {
        bool leaves = false;
        // The search starts at 2 because segments 0 and 1 are the wait and the entrance. Any later
        // one-frame segment from on stage to off stage will do, as the picture may come and go
        // more than once.
        for (std::size_t k = 2; k < chain.size(); ++k)
          leaves = leaves || (chain[k]["frames"] == 1 && !offStage(chain[k]["start"]) && offStage(chain[k]["end"]));
        EXPECT_TRUE(leaves) << "leaves by a one-frame segment";
      }
    }
    // Comparing whole maps also catches an ease that is not expected at all.
    EXPECT_EQ(eases, want.eases);
  }
  EXPECT_EQ(total, 1002);  // 16.7 s
  // The scenes add up as 17 + 9 + 31 + 8 + 19.
  EXPECT_EQ(segments, 84);
  // The scenes add up as 4 + 3 + 5 + 3 + 4, with no name shared.
  EXPECT_EQ(sequences.size(), 19u);
}

TEST(Pack0Level0, TheAtlasHoldsEverySequenceAsOnePicture) {
  std::map<std::string, int> frames;
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    const std::string file = entry.path().filename().string();
    // The folder also holds other files, so only descriptions with this cutscene's id in their
    // name are read.
    if (file.find("Pack0Level0") == std::string::npos || entry.path().extension() != ".xml") continue;
    ++pages;
    // A page is a pair of files with the same stem, the description and its picture.
    EXPECT_TRUE(fs::exists(entry.path().parent_path() / (entry.path().stem().string() + ".png"))) << file;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str())) << file;
    auto root = doc.child("TextureAtlas");
    EXPECT_STREQ(root.attribute("isSequence").value(), "true") << file;
    for (auto seq : root.children("sequence")) {
      // The info attribute is itself JSON text, an array with one element for each frame of the
      // sequence.
      const json info = json::parse(seq.attribute("info").value(), nullptr, false);
      ASSERT_TRUE(info.is_array()) << seq.attribute("name").value();
      // Adds rather than assigns, so a sequence spread over several pages is counted in full.
      frames[seq.attribute("name").value()] += int(info.size());
    }
  }
  EXPECT_GE(pages, 1);
  std::set<std::string> wanted;
  for (const auto& scene : expected())
    for (const char* name : scene.images) wanted.insert(name);
  // Looking up a missing name adds it with a count of 0, which fails here. The size check after
  // the loop then catches sequences that no scene uses.
  for (const auto& name : wanted) EXPECT_EQ(frames[name], 1) << name;
  EXPECT_EQ(frames.size(), wanted.size());
}

// The real definition on the generated table: the scenes change on the
// frames their lengths add up to, and Replay goes back to the start.
TEST(Pack0Level0, ScenesChangeAtTheirBoundariesAndReplayStartsOver) {
  testing_data::TempDataFolder data;
  auto renderer = platform::NullRenderer::create(800, 450);
  // The renderer, the application folder, the clock and the class registrations are shared by the
  // whole process, so they are in place before the cutscene is made and are cleared at the end.
  platform::Renderer::setCurrent(renderer);
  platform::setApplicationFolder(MORAVELS_APP_DIR);
  auto clock = std::make_shared<platform::AnimationClock>();
  moravels::SingleScene::setAnimationClock(clock);
  moravels::registerCinematicClasses();
  int ends = 0;
  // The class is looked up by its full name and gives a maker. The function handed to it counts
  // how often the cutscene reports its end.
  auto cutscene = moravels::AssetsImporter::getClass<moravels::CinematicMaker>(
      "kestrova.moravels.screens.cinematics.pack0level0.Pack0Level0")([&] { ++ends; }, false);
  cutscene->init();
  std::vector<int> changes;
  int shown = 0;
  // Runs 98 frames past the end at 1002, so a further scene change or a second end report would
  // show.
  for (int frame = 1; frame <= 1100; ++frame) {
    clock->advanceTime(1.0 / 60);
    // The frame is noted after the clock has advanced, so the first change is seen on the 200th
    // step. The later ones follow from the lengths: 200 + 140 = 340, + 290 = 630, + 110 = 740, +
    // 262 = 1002.
    if (cutscene->currentScene != shown) changes.push_back(frame), shown = cutscene->currentScene;
  }
  EXPECT_EQ(changes, (std::vector<int>{200, 340, 630, 740, 1002}));
  EXPECT_EQ(ends, 1);
  // The message is evaluated only on failure, when the list has a first element to show.
  EXPECT_TRUE(data.errors.empty()) << data.errors.front();

  for (int frame = 0; frame < 90; ++frame) clock->advanceTime(1.0 / 60);  // replay early in the second pass
  cutscene->stop();
  cutscene->restart();
  auto& first = static_cast<moravels::TableScene&>(*cutscene->scenes[0]);
  EXPECT_EQ(cutscene->currentScene, 0);
  ASSERT_FALSE(first.images.empty());
  // The clock has not advanced since the restart, so this is the place the restart itself gave the
  // picture. Dividing by the art's scale turns it into stage units, where 800 is the right edge.
  EXPECT_GT(first.images[0]->x / moravels::CinematicScreen::assetsScale, 800) << "the grandmother waits off stage";
  // The cutscene is disposed while its clock is still set; clearing the shared state afterwards
  // keeps it out of later tests.
  cutscene->dispose();
  moravels::SingleScene::setAnimationClock(nullptr);
  moravels::AssetsImporter::reset();
  platform::Renderer::setCurrent(nullptr);
}

}  // namespace
