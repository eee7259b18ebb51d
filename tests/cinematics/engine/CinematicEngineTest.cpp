// The scene engine on an injected animation clock, with a small scene table
// and atlas written by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "../../data/TempDataFolder.h"
#include "HeadlessSetup.h"
#include "animation/FrameClip.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/NullRenderer.h"
#include "platform/runtime/ApplicationFolder.h"
#include "screens/cinematics/Cinematic.h"
#include "screens/cinematics/CinematicScreen.h"
#include "screens/cinematics/SceneTable.h"
#include "screens/cinematics/TableScene.h"
#include "texture/AtlasDescription.h"
#include "utils/SequenceManager.h"

using namespace moravels;
using nlohmann::json;

namespace {

// The tests play cutscenes of a small fixture package by stepping an animation clock by hand, 1/60
// s at a time, and read positions, alpha, children and clock members between steps. SetUp points
// the application folder at a temporary one, writes the scene table there as JSON and registers a
// small bitmap as the atlas. The table has to be on disk before a cutscene is made, because table
// errors are reported on construction. init() then shows the first scene, advance() moves
// everything on, and completions counts the calls of the end callback.
const char* kAtlas = R"(<TextureAtlas imagePath="Fixture_0.png" isSequence="true">
  <SubTexture name="dot" x="0" y="0" width="4" height="4" length="1"/>
  <SubTexture name="blink0" x="4" y="0" width="4" height="4" length="1"/>
  <SubTexture name="blink1" x="8" y="0" width="4" height="4" length="1"/>
  <sequence name="f_dot" info='[{"name":"dot","length":1,"x":-2,"y":-4}]'/>
  <sequence name="f_blink" info='[{"name":"blink0","length":1},{"name":"blink1","length":1}]'/>
  <sequence name="f_back" info='[{"name":"dot","length":1}]'/>
</TextureAtlas>)";

// One scale serves both axes; the defaults are an upright, opaque image at full size.
json st(double x, double y, double rotation = 0, double alpha = 1, double scale = 1) {
  return {{"x", x}, {"y", y}, {"scaleX", scale}, {"scaleY", scale}, {"alpha", alpha}, {"rotation", rotation}};
}
json seg(int frames, json start, json end, const char* ease = "linear") {
  return {{"frames", frames}, {"ease", ease}, {"start", std::move(start)}, {"end", std::move(end)}};
}
json img(const char* sequence, json chain, bool plays = false) {
  // Entries of a braced list are evaluated left to right, so the start is read before the last
  // entry moves chain away; "chain" must stay last. The chain needs at least one segment.
  return {{"sequence", sequence}, {"plays", plays}, {"initial", chain[0]["start"]}, {"chain", std::move(chain)}};
}

// Scene1, 10 frames: a dot off stage for 4 frames, cut in by a one-frame
// segment, held; a blinking image that plays; the background in 4 + 6.
// Scene2, 6 frames: a dot turning from 3.1 to -3.1 rad (the long way), an
// image whose sequence the atlas lacks, the background.
json fixtureTable() {
  // Each chain adds up to the scene's 10 frames: 4 + 1 + 5, 10, and 4 + 6.
  json scene1 = {
      {"class", "Scene1"},
      {"frames", 10},
      {"images",
       json::array(
           {img("f_dot", json::array({seg(4, st(-100, 50), st(-100, 50)), seg(1, st(-100, 50), st(200, 100)),
                                      seg(5, st(200, 100), st(200, 100))})),
            img("f_blink", json::array({seg(10, st(10, 10), st(110, 10))}), true),
            img("f_back", json::array({seg(4, st(0, 0), st(0, 0)), seg(6, st(0, 0), st(40, 0), "easeOut")}))})}};
  // Again each chain fills the scene: 1 + 4 + 1, 6 and 6 frames.
  json scene2 = {{"class", "Scene2"},
                 {"frames", 6},
                 {"images", json::array({img("f_dot", json::array({seg(1, st(50, 50, 3.1), st(50, 50, 3.1)),
                                                                   seg(4, st(50, 50, 3.1), st(50, 50, -3.1)),
                                                                   seg(1, st(50, 50, -3.1), st(50, 50, -3.1))})),
                                         img("f_absent", json::array({seg(6, st(0, 0), st(10, 0))})),
                                         img("f_back", json::array({seg(6, st(0, 0, 0, 0.5), st(0, 0, 0, 1))}))})}};
  return {{"scenes", json::array({scene1, scene2})}};
}

// A cutscene of the fixture package, built the way the definitions are.
class FixtureCutscene : public Cinematic {
 public:
  // Each scene gets the cutscene's own end callback, which is how one scene's end leads to the
  // next. levelId picks the table file, so a test can point a cutscene at a broken one.
  FixtureCutscene(std::function<void()> done, std::vector<std::string> sceneNames, std::string levelId = "Fixture")
      : Cinematic(std::move(done)) {
    soundName = "fixture_music";
    for (const auto& sceneName : sceneNames)
      scenes.push_back(std::make_shared<TableScene>(levelId, sceneName, endSceneCallBack()));
  }
};

class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static state is reset before and after each test, so neither an earlier test nor this one
    // leaks into the next.
    headless::resetGameStatics();
    renderer = platform::NullRenderer::create(800, 450);
    platform::Renderer::setCurrent(renderer);
    platform::setApplicationFolder(data.path);
    // The scenes run on this clock, so time passes only through advance().
    SingleScene::setAnimationClock(clock);
    writeTable(fixtureTable().dump());
    // 16 by 4 pixels are enough for the three 4 by 4 pictures at x = 0, 4 and 8.
    auto bitmap = std::make_unique<platform::Bitmap>(16, 4, true, 0xFF336699);
    SequenceManager::registerAtlas("Fixture", std::move(bitmap), AtlasDescription::parse(kAtlas, "Fixture_0.xml"));
  }
  void TearDown() override {
    headless::resetGameStatics();
    // The folder is set for the whole process, so it is put back to the real one for other tests.
    platform::setApplicationFolder(MORAVELS_APP_DIR);
  }
  void writeTable(const std::string& text, const std::string& id = "Fixture") {
    std::filesystem::create_directories(data.path / "cinematics" / "scenes");
    std::ofstream(data.path / "cinematics" / "scenes" / (id + ".json")) << text;
  }
  std::shared_ptr<FixtureCutscene> make(std::vector<std::string> names = {"Scene1", "Scene2"},
                                        std::string levelId = "Fixture") {
    auto cutscene = std::make_shared<FixtureCutscene>([this] { ++completions; }, std::move(names), levelId);
    return cutscene;
  }
  // Steps frame by frame and not in one jump, so each scene change and one-frame segment gets its
  // own step.
  void advance(int frames) {
    for (int i = 0; i < frames; ++i) clock->advanceTime(1.0 / 60);
  }
  // The cast holds because FixtureCutscene fills its scenes with TableScene objects alone.
  static TableScene& scene(const Cinematic& c, int i) { return static_cast<TableScene&>(*c.scenes[std::size_t(i)]); }
  // Authoring units: the scene's own scale undoes the atlas scale.
  static double authored(float v) { return double(v) / CinematicScreen::assetsScale; }

  testing_data::TempDataFolder data;
  std::shared_ptr<platform::NullRenderer> renderer;
  std::shared_ptr<platform::AnimationClock> clock = std::make_shared<platform::AnimationClock>();
  int completions = 0;
};

TEST_F(Engine, ScenesFollowEachOtherAtTheSummedLengthsAndTheEndComesOnce) {
  auto cutscene = make();
  cutscene->init();
  ASSERT_EQ(cutscene->numChildren(), 1);
  EXPECT_EQ(cutscene->getChildAt(0), cutscene->scenes[0]);
  EXPECT_FLOAT_EQ(cutscene->scenes[0]->alpha, 0);  // fades in from nothing
  advance(9);
  EXPECT_EQ(cutscene->currentScene, 0);
  advance(1);  // the background's chain of Scene1 ends on its 10th frame
  EXPECT_EQ(cutscene->currentScene, 1);
  ASSERT_EQ(cutscene->numChildren(), 2);
  EXPECT_EQ(cutscene->getChildAt(1), cutscene->scenes[1]);  // added above the old one
  EXPECT_FLOAT_EQ(cutscene->scenes[1]->alpha, 0);
  advance(3);  // the cross-fade of 0.2 s overlaps the next scene
  // 0.2 s is 12 frames, so 3 of them give 3 / 12 = 0.25.
  EXPECT_NEAR(cutscene->scenes[1]->alpha, 0.25, 1e-4);
  advance(2);
  EXPECT_EQ(completions, 0);
  // The sixth frame of Scene2, after 3 + 2, ends the cutscene.
  advance(1);
  EXPECT_EQ(completions, 1);
  // One past the last scene's index once the cutscene is over.
  EXPECT_EQ(cutscene->currentScene, 2);
  auto again = cutscene;
  auto& back = *scene(*again, 1).images[2];
  const float x = back.x;
  // Two seconds past the end, in which the callback must not come again.
  advance(120);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(back.x, x);  // the last picture holds
  EXPECT_FLOAT_EQ(back.alpha, 1);
  again->restart();
  // A whole run is 10 + 6 = 16 frames.
  advance(16);
  EXPECT_EQ(completions, 2) << "called again at the next end";
}

TEST_F(Engine, ImagesFollowTheirChains) {
  auto cutscene = make();
  cutscene->init();
  TableScene& one = scene(*cutscene, 0);
  ASSERT_EQ(one.images.size(), 3u);
  auto& dot = *one.images[0];
  // Declared first is on top: added last.
  EXPECT_EQ(one.getChildAt(2), one.images[0]);
  EXPECT_EQ(one.getChildAt(0), one.images[2]);
  EXPECT_NEAR(one.scaleX, 1 / CinematicScreen::assetsScale, 1e-6);
  EXPECT_NEAR(authored(dot.x), -100, 1e-3);  // the initial state before any advance
  // The first segment is a hold of 4 frames, so the dot has not moved yet.
  advance(4);
  EXPECT_NEAR(authored(dot.x), -100, 1e-3);
  advance(1);  // the one-frame cut lands within one advance
  EXPECT_NEAR(authored(dot.x), 200, 1e-3);
  EXPECT_NEAR(authored(dot.y), 100, 1e-3);
  // The frame's draw offset from the atlas description.
  ASSERT_EQ(dot.numFrames(), 1);
  EXPECT_FLOAT_EQ(dot.getFrameDisplayObject(0)->x, -2);
  EXPECT_FLOAT_EQ(dot.getFrameDisplayObject(0)->y, -4);
  // Only the image marked as playing runs through its frames.
  auto& blink = *one.images[1];
  // A playing image is a member of the clock itself; the others are moved by their chains alone.
  EXPECT_TRUE(clock->contains(&blink));
  EXPECT_FALSE(clock->contains(&dot));
  std::set<int> shown;
  // Gathers the pictures seen over 4 frames; with two pictures at one frame each, both must turn
  // up.
  for (int i = 0; i < 4; ++i) advance(1), shown.insert(blink.currentFrame());
  EXPECT_EQ(shown, (std::set<int>{0, 1})) << "loops one picture per 1/60 s";

  // 4 + 1 + 4 + 1 = 10 frames, so Scene1 has ended and Scene2 stands at its start.
  advance(1);
  TableScene& two = scene(*cutscene, 1);
  auto& spin = *two.images[0];
  EXPECT_NEAR(spin.rotation, 3.1, 1e-4);
  advance(1);  // the hold frame
  advance(2);  // halfway through the turn
  // Two of the turn's four linear frames lead from 3.1 to the middle, 0. The short way round would
  // be near pi here.
  EXPECT_NEAR(spin.rotation, 0, 1e-3) << "turns through 0, not across pi";
  // A sequence the atlas lacks shows nothing; the others still play.
  EXPECT_EQ(two.images[1]->numFrames(), 0);
  // Three of 6 frames take the background's alpha from 0.5 to about 0.75, so it is being animated.
  EXPECT_GT(two.images[2]->alpha, 0.5f);
}

TEST_F(Engine, RestartDuringTheCrossFadeLeavesOnlyAFreshFirstScene) {
  auto cutscene = make();
  cutscene->init();
  // Copied before the restart, because restarting fills the scene's list with new images.
  auto oldImages = scene(*cutscene, 0).images;
  // Ten frames of Scene1 and 3 of the 12 frames of the fade.
  advance(13);  // both scenes are on screen, one fading out, one in
  ASSERT_EQ(cutscene->numChildren(), 2);
  cutscene->restart();
  ASSERT_EQ(cutscene->numChildren(), 1);
  EXPECT_EQ(cutscene->getChildAt(0), cutscene->scenes[0]);
  EXPECT_FLOAT_EQ(cutscene->scenes[0]->alpha, 0);
  // The second scene must be emptied as well, or its images would still be there when its turn
  // comes again.
  EXPECT_EQ(cutscene->scenes[1]->numChildren(), 0);
  EXPECT_EQ(cutscene->currentScene, 0);
  TableScene& one = scene(*cutscene, 0);
  ASSERT_EQ(one.numChildren(), 3);
  for (const auto& old : oldImages) EXPECT_FALSE(one.contains(old.get())) << "new images every start";
  EXPECT_NEAR(authored(one.images[0]->x), -100, 1e-3);  // back off stage
  advance(6);
  // The fade starts over with the restart: 6 of 12 frames give 0.5.
  EXPECT_NEAR(cutscene->scenes[0]->alpha, 0.5, 1e-4);
  advance(4);
  EXPECT_EQ(completions, 0);
  // 6 + 4 + 6 = 16 frames since the restart. An end left over from the interrupted run would have
  // raised the count earlier.
  advance(6);
  EXPECT_EQ(completions, 1);
}

TEST_F(Engine, StopFreezesEverythingAndDisposeIsSafeTwice) {
  auto cutscene = make();
  cutscene->init();
  // At frame 7 the fade, the background's move and the blinking image are all under way, so
  // anything left running would change the values saved below.
  advance(7);
  TableScene& one = scene(*cutscene, 0);
  const float backX = one.images[2]->x, blinkX = one.images[1]->x;
  const int blinkFrame = one.images[1]->currentFrame();
  const float fade = one.alpha;
  cutscene->stop();
  // Far longer than the 16 frames of the whole cutscene, so a scene change or completion would
  // show.
  advance(300);
  EXPECT_FLOAT_EQ(one.images[2]->x, backX);
  EXPECT_FLOAT_EQ(one.images[1]->x, blinkX);
  EXPECT_EQ(one.images[1]->currentFrame(), blinkFrame);
  EXPECT_FLOAT_EQ(one.alpha, fade);
  EXPECT_EQ(cutscene->currentScene, 0);
  EXPECT_EQ(completions, 0);
  // Nothing may stay registered on the clock after stop().
  EXPECT_EQ(clock->size(), 0u);

  // stop then restart is a plain restart
  cutscene->restart();
  advance(16);
  EXPECT_EQ(completions, 1);

  cutscene->dispose();
  EXPECT_TRUE(cutscene->isDisposed());
  EXPECT_TRUE(cutscene->scenes[1]->isDisposed());
  cutscene->dispose();
  // A step left on the clock could still call the completion after dispose(); the count must stay
  // at 1.
  advance(30);
  EXPECT_EQ(completions, 1);

  // A cutscene that was never started must dispose its scenes too, and accept a second call.
  auto unshown = make();
  unshown->dispose();
  EXPECT_TRUE(unshown->scenes[0]->isDisposed() && unshown->scenes[1]->isDisposed());
  unshown->dispose();
}

TEST_F(Engine, TheCompletionMayReleaseTheCutscene) {
  // Declared before it is filled so that the callback can capture it by reference and release the
  // very object that is calling it.
  std::shared_ptr<FixtureCutscene> cutscene;
  cutscene = std::make_shared<FixtureCutscene>(
      [&] {
        ++completions;
        cutscene->stop();
        cutscene->dispose();
        cutscene.reset();
      },
      std::vector<std::string>{"Scene1", "Scene2"});
  cutscene->init();
  // The end comes at frame 16; the remaining 24 steps run after the release and must not reach the
  // cutscene again.
  advance(40);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(cutscene);
}

TEST_F(Engine, AMissingOrBadTableShowsNothingAndEndsAtOnce) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const char* message;
  };
  // Each broken table is the good one with a single value changed or removed, so just that fault
  // can cause the message.
  json noEase = fixtureTable();
  noEase["scenes"][0]["images"][0]["chain"][1]["ease"] = "bounce";
  json noFrames = fixtureTable();
  noFrames["scenes"][0]["images"][2]["chain"][0]["frames"] = 0;
  json noAlpha = fixtureTable();
  noAlpha["scenes"][0]["images"][1]["initial"].erase("alpha");
  const Case cases[] = {
      {"missing file", "", "cannot be read"},
      {"not json", "{\"scenes\": [", "not valid JSON"},
      {"no scenes", "{}", "no \"scenes\""},
      {"unknown ease", noEase.dump(), "unknown ease \"bounce\""},
      {"zero frames", noFrames.dump(), "\"frames\" is not a whole number"},
      {"missing value", noAlpha.dump(), "no \"alpha\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index in the array gives the ids Broken0, Broken1 and so on. With an id of its own, the
    // missing-file case cannot find a table written for another.
    const std::string id = std::string("Broken") + std::to_string(&c - cases);
    if (!c.text.empty()) writeTable(c.text, id);
    data.errors.clear();
    completions = 0;
    auto cutscene = make({"Scene1"}, id);
    // One error per bad table, raised while the cutscene is built and before init().
    ASSERT_EQ(data.errors.size(), 1u);
    EXPECT_NE(data.errors[0].find("cinematics/scenes/" + id + ".json"), std::string::npos) << data.errors[0];
    EXPECT_NE(data.errors[0].find(c.message), std::string::npos) << data.errors[0];
    cutscene->init();
    EXPECT_EQ(cutscene->scenes[0]->numChildren(), 0);
    // With nothing to play, the scene ends on the first step, so the cutscene still completes, and
    // just once.
    advance(1);
    EXPECT_EQ(completions, 1);
    advance(10);
    EXPECT_EQ(completions, 1);
  }
  // A table without the scene's class.
  data.errors.clear();
  // Here the table is the good one from SetUp and only the class is unknown.
  auto other = make({"Scene9"});
  ASSERT_EQ(data.errors.size(), 1u);
  EXPECT_NE(data.errors[0].find("no scene \"Scene9\""), std::string::npos);
}

TEST_F(Engine, WithoutItsAtlasASceneShowsNothingButKeepsItsTime) {
  // Removes the atlas that SetUp registered but leaves the table, so the chains still exist
  // without pictures.
  SequenceManager::disposeAtlas("Fixture");
  auto cutscene = make({"Scene1"});
  cutscene->init();
  TableScene& one = scene(*cutscene, 0);
  ASSERT_EQ(one.images.size(), 3u);
  for (const auto& image : one.images) EXPECT_EQ(image->numFrames(), 0);
  // The time comes from the chains: Scene1 still takes its 10 frames.
  advance(10);
  EXPECT_EQ(completions, 1);
}

}  // namespace
