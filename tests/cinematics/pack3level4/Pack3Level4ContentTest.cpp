// The generated closing cutscene of the second pack: the scene table and the
// atlas, read from the application folder.
#include "../SceneTableChecks.h"

#include <cmath>

using namespace scenechecks;

namespace {

const std::string ATLAS = "Pack3Level4";

// Segments per scene are 9, 35, 12 and 7, each matched by its count of linear eases, the only ease
// in this cutscene. The third scene's background shows the picture of the second.
const std::vector<ExpectedScene> EXPECTED = {
    {"Scene1", 152, {{"scene1_abuelita", "scene1_abuelita", 7}, {"scene1_fondo", "scene1_fondo", 2}}, {{"linear", 9}}},
    {"Scene2",
     136,
     {{"scene2_fuerza", "scene2_fuerza", 15},
      {"scene2_fuerza2", "scene2_fuerza", 15},
      {"scene2_abuela", "scene2_abuela", 4},
      {"scene2_bg", "scene2_bg", 1}},
     {{"linear", 35}}},
    {"Scene3",
     195,
     {{"scene3_jarron", "scene3_jarron", 1},
      {"scene3_fuego", "scene3_fuego", 5},
      {"scene3_abuela", "scene3_abuela", 2},
      {"scene3_moravels", "scene3_moravels", 2},
      {"scene3_bg", "scene2_bg", 2}},
     {{"linear", 12}}},
    {"Scene4", 300, {{"scene4_pastel", "scene4_pastel", 4}, {"scene4_bg", "scene4_bg", 3}}, {{"linear", 7}}},
};

// Eleven sequences for 13 images, because the two force marks share one picture and scene2_bg
// serves two scenes.
const std::vector<std::string> SEQUENCES = {"scene1_abuelita", "scene1_fondo",  "scene2_fuerza", "scene2_abuela",
                                            "scene2_bg",       "scene3_jarron", "scene3_fuego",  "scene3_abuela",
                                            "scene3_moravels", "scene4_pastel", "scene4_bg"};

// Loads the cutscene once for all tests in this program part, at the first call and so after ATLAS
// has been set.
const Cutscene& cut() {
  static const Cutscene c(ATLAS);
  return c;
}

}  // namespace

TEST(Pack3Level4Table, ScenesImagesSequencesSegmentsAndEasesAreThoseOfTheCutscene) {
  // The totals are 2 + 4 + 5 + 2 images and 9 + 35 + 12 + 7 segments. They have to be changed
  // together with the rows of EXPECTED.
  expectShape(cut().table, EXPECTED, 13, 63, {{"linear", 63}});
  int frames = 0;
  for (const Scene& s : cut().table) frames += s.frames;
  EXPECT_EQ(frames, 783);
}

TEST(Pack3Level4Table, EveryChainIsContinuousFillsItsSceneAndEndsWithAHold) { expectChainFacts(cut().table); }

TEST(Pack3Level4Atlas, HoldsTheElevenSequencesOneFrameEach) {
  expectAtlasHolds(cut().atlas, SEQUENCES);
  expectSequencesInAtlas(cut().table, cut().atlas);
}

TEST(Pack3Level4Table, NothingFadesAndEveryImageStaysNearUpright) {
  for (const Scene& s : cut().table)
    for (const Image& img : s.images)
      for (const SceneSegment& seg : img.chain())
        for (const ImageState& st : {seg.start, seg.end}) {
          EXPECT_EQ(st.alpha, 1) << img.where;
          // Radians, a little under 18 degrees to either side.
          EXPECT_LE(std::abs(st.rotation), 0.31) << img.where;
        }
}

TEST(Pack3Level4Table, SceneOneRocksTheGrandmotherThreeTimesEachQuicker) {
  const Scene& s = cut().scene("Scene1");
  const Image& abuelita = s.image("scene1_abuelita");
  std::vector<SceneSegment> m = abuelita.moves();
  // Six moves and a closing hold make up the seven segments. The loop below takes the moves in
  // pairs, tilt and return, so the number must be exact.
  ASSERT_EQ(m.size(), 6u);
  for (size_t k = 0; k < 6; k += 2) {
    EXPECT_EQ(m[k].start.rotation, 0) << "rock " << k / 2 << " starts upright";
    EXPECT_NE(m[k].end.rotation, 0) << "and tilts";
    EXPECT_EQ(m[k + 1].end.rotation, 0) << "and comes back upright";
    if (k > 0) {
      // Compares the length of whole rocks: moves 2 and 3 together against 0 and 1, then 4 and 5
      // against 2 and 3. A single tilt may take longer than the one before if its return makes up
      // for it.
      EXPECT_LT(m[k].frames + m[k + 1].frames, m[k - 2].frames + m[k - 1].frames) << "each rock quicker";
    }
  }
  EXPECT_EQ(abuelita.last().rotation, 0) << "rests upright";
  EXPECT_TRUE(s.image("scene1_fondo").moves().empty()) << "a still background";
}

TEST(Pack3Level4Table, SceneTwoGathersStrengthBetweenTwoShakingForceMarks) {
  const Scene& s = cut().scene("Scene2");
  const Image& abuela = s.image("scene2_abuela");
  std::vector<SceneSegment> m = abuela.moves();
  // Squash, spring and settle; the fourth and last segment is the hold read as chain()[3] below.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_LT(m[0].end.scaleY, 1) << "squashes down";
  EXPECT_GT(m[1].end.scaleY, 1) << "springs up with a stretch";
  EXPECT_NE(m[1].end.rotation, 0) << "and a slight tilt";
  EXPECT_TRUE(same(m[2].end, m[0].start)) << "settles";
  EXPECT_TRUE(isHold(abuela.chain()[3]));

  const Image& bg = s.image("scene2_bg");
  // One single hold, so looking at its start settles that the stage is covered for the whole
  // scene.
  ASSERT_EQ(bg.chain().size(), 1u);
  EXPECT_TRUE(isHold(bg.chain()[0]));
  EXPECT_TRUE(coversStage(cut().picture(bg), bg.chain()[0].start));

  for (const char* name : {"scene2_fuerza", "scene2_fuerza2"}) {
    const Image& force = s.image(name);
    // The first segment defines both places, and the rest of the chain is measured against them.
    const ImageState first = force.chain()[0].start, second = force.chain()[0].end;
    EXPECT_FALSE(same(first, second)) << name;
    // Leaves out the final segment, the rest, which may last longer than ten frames. Of the 15
    // segments, 0 to 13 alternate: even ones leave the first place, odd ones the second. Number 13
    // therefore returns to the first place, where the mark ends.
    for (size_t k = 0; k + 1 < force.chain().size(); ++k) {
      const SceneSegment& seg = force.chain()[k];
      EXPECT_LE(seg.frames, 10) << name << ": quickly";
      EXPECT_TRUE(same(seg.start, k % 2 ? second : first)) << name << " segment " << k;
      EXPECT_TRUE(onStage(cut().picture(force), seg.end)) << name;
    }
    EXPECT_TRUE(same(force.last(), first)) << name << " ends at its first place";
  }
  EXPECT_NE(s.image("scene2_fuerza").chain()[0].start.x, s.image("scene2_fuerza2").chain()[0].start.x)
      << "each between two places of its own";
}

TEST(Pack3Level4Table, SceneThreeSlidesEveryoneLeftAndFlaresTheFire) {
  const Scene& s = cut().scene("Scene3");
  const Image& vase = s.image("scene3_jarron");
  ASSERT_EQ(vase.chain().size(), 1u);
  EXPECT_TRUE(isHold(vase.chain()[0]));
  EXPECT_LT(vase.chain()[0].start.x, 400) << "at the left";
  EXPECT_GT(vase.chain()[0].start.y, 225) << "and low";

  // A negative result is a move to the left. The checks chain up to grandmother < creatures <
  // background < 0, so what moves further left passes the slower background.
  auto drift = [&](const char* name) {
    const Image& img = s.image(name);
    return img.last().x - img.chain()[0].start.x;
  };
  EXPECT_LT(drift("scene3_abuela"), drift("scene3_moravels")) << "the grandmother a little further";
  EXPECT_LT(drift("scene3_moravels"), drift("scene3_bg"));
  EXPECT_LT(drift("scene3_bg"), 0) << "the background moves left less far";
  for (const char* name : {"scene3_abuela", "scene3_moravels", "scene3_bg"})
    EXPECT_TRUE(isHold(s.image(name).chain().back())) << name << " then stands still";

  const Image& fire = s.image("scene3_fuego");
  std::vector<int> cuts = fire.cuts();
  ASSERT_EQ(cuts.size(), 1u);
  // Whole-number arithmetic from left to right: 195 * 6 / 10 = 117, so the fire must jump in after
  // frame 117.
  EXPECT_GT(cuts[0], s.frames * 6 / 10) << "near the end";
  // Walks through every frame, as the fire must stay parked right up to the jump. The cut frame
  // itself is passed over, because the jump's segment starts at the waiting place and ends on the
  // stage.
  for (int f = 0; f < s.frames; ++f) {
    const SceneSegment& seg = fire.at(f);
    if (f < cuts[0]) {
      EXPECT_TRUE(waitsRight(cut().picture(fire), seg.start)) << "frame " << f;
    } else if (f > cuts[0]) {
      EXPECT_GT(seg.end.x, 250) << "frame " << f;
      EXPECT_LT(seg.end.x, 550) << "frame " << f;
      EXPECT_LT(seg.end.y, 225) << "frame " << f << ": in the upper middle";
    }
  }
  std::vector<SceneSegment> m = fire.moves();
  // The jump counts as a move and is m[0]; m[1] is the flare and m[2] the shrink. A wait before
  // them and a hold after them make the five segments.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_GT(m[1].end.scaleX, 1.2) << "flares up wide";
  EXPECT_GT(m[1].end.scaleY, 1.2) << "and tall";
  EXPECT_TRUE(same(m[2].end, m[1].start)) << "shrinks back to its size";
}

// The closing loop covers frames 180 to 299 (300 - 120), which is 2 s at 60 frames per second.
// Both images must be in a hold on each of those frames, so lengthening a move near the end can
// break it although the chain still fills the scene.
TEST(Pack3Level4Table, SceneFourDrawsBackFromTheCake) {
  const Scene& s = cut().scene("Scene4");
  const Image& bg = s.image("scene4_bg");
  const ImageState bgFrom = bg.chain()[0].start, bgTo = bg.last();
  EXPECT_GT(bgFrom.scaleX, 1);
  EXPECT_LT(bgTo.scaleX, 1);
  EXPECT_GT(bgTo.x, bgFrom.x) << "moving right";
  EXPECT_GT(bgTo.y, bgFrom.y) << "and down";
  for (const SceneSegment& seg : bg.chain()) EXPECT_TRUE(coversStage(cut().picture(bg), seg.end));

  const Image& cake = s.image("scene4_pastel");
  std::vector<SceneSegment> m = cake.moves();
  ASSERT_EQ(m.size(), 3u);
  // The tolerances leave room for tuning: the cake may start between 1.35 and 1.65 times its size
  // and end between 0.94 and 1.06.
  EXPECT_NEAR(m[0].start.scaleX, 1.5, 0.15);
  EXPECT_NEAR(cake.last().scaleX, 1, 0.06);
  EXPECT_GT(cake.last().x, m[0].start.x) << "moving right";
  // x must not change at all in this move, so the sideways travel is over before the last shrink
  // begins.
  EXPECT_EQ(m[2].start.x, m[2].end.x) << "the last move only shrinks";
  EXPECT_LT(m[2].end.scaleX, m[2].start.scaleX);
  EXPECT_LT(m[2].start.scaleX - m[2].end.scaleX, 0.1) << "a small shrink";

  // the picture stays still for the last 2 s
  for (const Image& img : s.images)
    for (int f = s.frames - 120; f < s.frames; ++f) ASSERT_TRUE(isHold(img.at(f))) << img.where << " frame " << f;
}
