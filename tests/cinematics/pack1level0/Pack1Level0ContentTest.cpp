// The generated piñata-party cutscene: its scene table and its atlas, read
// from the application folder as the game reads them.
#include "../SceneTableChecks.h"

#include <cmath>

using namespace scenechecks;

namespace {

constexpr double PI = 3.14159265358979323846;
// Both readTable and loadAtlas get this one name, so the scene table and the pictures it is
// measured against belong to the same cutscene.
const std::string ATLAS = "Pack1Level0";

// The confetti images play their frames; every other image shows its first.
struct PlayedImage {
  // The braces give the image name, its atlas sequence and its number of segments. Name and
  // sequence differ where images share a picture: scene1_confeti2 shows scene1_confeti, and
  // scene3_fondo shows scene1_fondo.
  ExpectedImage expected;
  // Compared for both values, so a still image that begins to play fails just as confetti that
  // stops playing does.
  bool plays;
};

// One wanted scene. Scenes and their images are compared by position, so their order here has to
// match the loaded table. The background comes last, which the atlas test relies on when it takes
// images.back().
struct Expected {
  std::string cls;
  int frames;
  std::vector<PlayedImage> images;
  // How many segments of the scene use each ease, holds included. The whole map is compared, so an
  // ease that is not listed fails too. The counts must add up to the segments of the images: in
  // Scene1, 3 + 7 = 2 + 2 + 4 + 2.
  std::map<std::string, int> eases;
};

const std::vector<Expected>& expected() {
  static const std::vector<Expected> scenes = {
      {"Scene1",
       181,
       {{{"scene1_confeti", "scene1_confeti", 2}, true},
        {{"scene1_confeti2", "scene1_confeti", 2}, true},
        {{"scene1_pinata", "scene1_pinata", 4}, false},
        {{"scene1_fondo", "scene1_fondo", 2}, false}},
       {{"easeInOut", 3}, {"linear", 7}}},
      {"Scene2",
       140,
       {{{"pinata", "scene2_pinata", 4}, false},
        {{"scene2_moravels", "scene2_moravels", 3}, false},
        {{"scene2_fondo", "scene2_fondo", 3}, false}},
       {{"easeInOut", 3}, {"easeOut", 4}, {"linear", 3}}},
      {"Scene3",
       140,
       {{{"scene3_pinata", "scene1_pinata", 5}, false},
        {{"scene3_yelba1", "scene3_yelba1", 6}, false},
        {{"scene3_yelba2", "scene3_yelba2", 5}, false},
        {{"scene3_movimiento", "scene3_movimiento", 5}, false},
        {{"scene3_fondo", "scene1_fondo", 5}, false}},
       {{"easeIn", 4}, {"easeOut", 3}, {"linear", 19}}},
  };
  return scenes;
}

// Nine sequences serve twelve images, since the second confetti, the third scene's piñata and its
// background reuse pictures of the first scene. The order here is free, because the atlas test
// compares sets.
const std::vector<std::string> ATLAS_SEQUENCES = {"scene1_confeti", "scene1_pinata",   "scene1_fondo",
                                                  "scene2_pinata",  "scene2_moravels", "scene2_fondo",
                                                  "scene3_yelba1",  "scene3_yelba2",   "scene3_movimiento"};

// Read at the first call and kept until the program ends. Tests hold references to scenes and
// images inside this vector, so it must not be rebuilt between calls.
const std::vector<Scene>& table() {
  static const std::vector<Scene> scenes = readTable(ATLAS);
  return scenes;
}

const Scene& scene(const std::string& cls) { return sceneNamed(table(), cls); }

// Loaded apart from the table and only on demand, so tests that look at segments alone do not need
// the pictures.
const LoadedAtlas& atlas() {
  static const LoadedAtlas loaded = loadAtlas(ATLAS);
  return loaded;
}

// Looks up by sequence and not by image name, because several images may share one picture. at()
// throws for a sequence the atlas lacks, so no geometry check goes on with an empty picture.
const Picture& pictureOf(const Image& img) { return atlas().pictures.at(img.content.sequence); }

// Rotation change of each moving segment, in chain order.
std::vector<double> turns(const Image& img) {
  // Plain differences, not wrapped to a half turn: from 3.0 to 3.3 gives +0.3 although the angle
  // passes PI. The sign tells the direction of the turn.
  std::vector<double> out;
  for (const SceneSegment& s : img.moves()) out.push_back(s.end.rotation - s.start.rotation);
  return out;
}

// Out, back and out again: each swing turns the other way from the one before.
void expectAlternating(const std::vector<double>& swings, const std::string& where) {
  // A product below zero needs opposite signs, so 0.2, -0.3, 0.1 passes (-0.06, -0.03), while a
  // move that does not turn gives zero and fails. Fewer than two swings compare nothing, which is
  // why callers settle the number of swings first.
  for (size_t k = 1; k < swings.size(); ++k) EXPECT_LT(swings[k] * swings[k - 1], 0) << where << " swing " << k;
}

// ---------------------------------------------------------------------------

TEST(Pack1Level0Table, ScenesImagesSequencesSegmentsAndEasesAreThoseOfTheCutscene) {
  // An ASSERT and not an EXPECT, because the loop indexes table() by the positions of expected();
  // a shorter table must end the test here.
  ASSERT_EQ(table().size(), expected().size());
  int images = 0, segments = 0, total = 0;
  std::map<std::string, int> allEases;
  for (size_t i = 0; i < expected().size(); ++i) {
    const Expected& want = expected()[i];
    const Scene& got = table()[i];
    EXPECT_EQ(got.cls, want.cls);
    EXPECT_EQ(got.frames, want.frames) << want.cls;
    total += got.frames;
    // Guards got.images[k] below in the same way.
    ASSERT_EQ(got.images.size(), want.images.size()) << want.cls;
    std::map<std::string, int> eases;
    for (size_t k = 0; k < want.images.size(); ++k) {
      const Image& img = got.images[k];
      // This local hides the function expected() for the rest of the inner loop. The outer loop's
      // calls lie outside its scope.
      const ExpectedImage& expected = want.images[k].expected;
      EXPECT_EQ(img.name, expected.name) << want.cls << " image " << k;
      EXPECT_EQ(img.content.sequence, expected.sequence) << img.where;
      EXPECT_EQ(img.content.plays, want.images[k].plays) << img.where;
      EXPECT_EQ(img.chain().size(), size_t(expected.segments)) << img.where;
      for (const SceneSegment& s : img.chain()) ++eases[s.ease];
      ++images;
      segments += static_cast<int>(img.chain().size());
    }
    EXPECT_EQ(eases, want.eases) << want.cls;
    for (auto [ease, n] : eases) allEases[ease] += n;
  }
  // The totals follow from the rows: 4 + 3 + 5 images, 10 + 10 + 26 segments and 181 + 140 + 140
  // frames. A change to a row therefore has to be carried into these numbers and into the ease
  // totals.
  EXPECT_EQ(images, 12);
  EXPECT_EQ(segments, 46);
  EXPECT_EQ(total, 461);
  EXPECT_EQ(allEases, (std::map<std::string, int>{{"linear", 29}, {"easeOut", 7}, {"easeInOut", 6}, {"easeIn", 4}}));
}

TEST(Pack1Level0Table, EveryChainStartsWhereItStandsIsContinuousAndEndsWithAHold) {
  for (const Scene& sc : table()) {
    for (const Image& img : sc.images) {
      // front() and back() below need at least one segment, so an empty chain ends the test.
      ASSERT_FALSE(img.chain().empty()) << img.where;
      EXPECT_TRUE(same(img.content.initial, img.chain().front().start)) << img.where;
      for (size_t k = 0; k < img.chain().size(); ++k) {
        const SceneSegment& s = img.chain()[k];
        EXPECT_GE(s.frames, 1) << img.where << " segment " << k;
        // Each segment must begin in the state where the one before ended. A jump is therefore a
        // segment of its own, one frame long, and not a gap between two segments.
        if (k > 0) {
          EXPECT_TRUE(same(s.start, img.chain()[k - 1].end)) << img.where << " segment " << k;
        }
        for (const ImageState& st : {s.start, s.end}) {
          EXPECT_EQ(st.alpha, 1) << img.where << " segment " << k << ": no image fades";
          // Rules out both an image shrunk to nothing and a mirrored one, which would have a
          // negative scale.
          EXPECT_GT(st.scaleX, 0) << img.where << " segment " << k;
          EXPECT_GT(st.scaleY, 0) << img.where << " segment " << k;
        }
      }
      EXPECT_EQ(img.length(), sc.frames) << img.where;
      EXPECT_TRUE(isHold(img.chain().back())) << img.where;
    }
  }
}

// Angles are in radians. The first confetti keeps within 0.5 of PI, about 2.64 to 3.64, and
// everything else within 45 degrees of upright. Its first segment must cross PI with growing
// values: 3.0 to 3.28 passes, but the same end angle written as -3.0 would mean turning back by
// 6.0, nearly a whole circle.
TEST(Pack1Level0Table, OnlyTheFirstConfettiStandsUpsideDownAndItTurnsThroughHalfATurn) {
  for (const Scene& sc : table()) {
    for (const Image& img : sc.images) {
      for (const SceneSegment& s : img.chain()) {
        for (const ImageState& st : {s.start, s.end}) {
          if (img.name == "scene1_confeti") {
            EXPECT_LT(std::abs(st.rotation - PI), 0.5) << img.where;
          } else {
            EXPECT_LT(std::abs(st.rotation), PI / 4) << img.where;
          }
        }
      }
    }
  }
  const SceneSegment& first = scene("Scene1").image("scene1_confeti").chain().front();
  EXPECT_LT(first.start.rotation, PI);
  EXPECT_GT(first.end.rotation, PI);
  EXPECT_LT(first.end.rotation - first.start.rotation, 0.6) << "a small turn, never nearly a whole one";
}

TEST(Pack1Level0Table, SceneOneSwaysThePinataUnderDriftingConfetti) {
  const Scene& s = scene("Scene1");
  const Image& pinata = s.image("scene1_pinata");
  // The piñata has four segments, so three moves leave one hold. That accounts for the scene's
  // three easeInOut segments; its hold and the other images supply the seven linear ones.
  ASSERT_EQ(turns(pinata).size(), 3u);
  expectAlternating(turns(pinata), pinata.where);
  for (const SceneSegment& seg : pinata.chain()) EXPECT_EQ(seg.ease, isHold(seg) ? "linear" : "easeInOut");
  // y grows downwards, so a top edge below zero lies above the stage and the upper end of the
  // picture is out of sight.
  EXPECT_LT(edges(pictureOf(pinata), pinata.content.initial).top, 0) << "hangs from the top";

  const Image& bg = s.image("scene1_fondo");
  EXPECT_GT(bg.last().scaleX, bg.content.initial.scaleX) << "the background zooms in";

  const Image& c1 = s.image("scene1_confeti");
  const Image& c2 = s.image("scene1_confeti2");
  EXPECT_GT(c1.last().y, c1.content.initial.y) << "the first confetti sinks";
  EXPECT_GT(c2.last().y, c2.content.initial.y) << "the second glides down";
  EXPECT_LT(c2.last().x, c2.content.initial.x) << "to the left";
  // Each confetti has two segments and the last is a hold, so element 0 is the single move it
  // makes.
  EXPECT_LT(turns(c1)[0] * turns(c2)[0], 0) << "the two turn opposite ways";
}

TEST(Pack1Level0Table, SceneTwoRaisesTheCreaturesUnderTheSwingingPinata) {
  const Scene& s = scene("Scene2");
  const Image& pinata = s.image("pinata");
  ASSERT_EQ(turns(pinata).size(), 3u);
  expectAlternating(turns(pinata), pinata.where);
  EXPECT_GT(std::abs(pinata.last().rotation), 0.1) << "stays swung out";

  const Image& creatures = s.image("scene2_moravels");
  const Image& bg = s.image("scene2_fondo");
  // A top edge at STAGE_H or beyond leaves no part of the picture on the stage. By the end that
  // edge must have climbed above three quarters of the height.
  EXPECT_GE(edges(pictureOf(creatures), creatures.content.initial).top, STAGE_H)
      << "the creatures start below the picture";
  EXPECT_LT(edges(pictureOf(creatures), creatures.last()).top, STAGE_H * 0.75) << "and end well inside it";
  // Start minus end, because y shrinks on the way up; a rise is then positive. The two checks that
  // follow give 0 < bgRise < rise.
  double rise = creatures.content.initial.y - creatures.last().y;
  double bgRise = bg.content.initial.y - bg.last().y;
  EXPECT_GT(bgRise, 0);
  EXPECT_LT(bgRise, rise) << "the background rises less far";
  for (const Image* img : {&creatures, &bg})
    for (const SceneSegment& seg : img->chain()) EXPECT_EQ(seg.ease, isHold(seg) ? "linear" : "easeOut") << img->where;
}

// The shots are told apart by parking: an image not in the shot waits right of the stage and is
// brought in or sent off by a one-frame jump at a cut. The test finds the cuts from the close-up,
// samples one frame in each shot and compares the segments that cover those frames.
TEST(Pack1Level0Table, SceneThreeCutsBetweenThreeShotsOfYelba) {
  const Scene& s = scene("Scene3");
  const Image& y1 = s.image("scene3_yelba1");
  const Image& y2 = s.image("scene3_yelba2");
  const Image& lines = s.image("scene3_movimiento");
  const Image& bg = s.image("scene3_fondo");
  const Image& pinata = s.image("scene3_pinata");
  auto shown = [](const Image& img, const ImageState& st) { return onStage(pictureOf(img), st); };
  auto waiting = [](const Image& img, const ImageState& st) { return waitsRight(pictureOf(img), st); };

  // every move made within one frame falls on one of the two cuts
  std::vector<int> cuts = y1.cuts();
  // The sample frames below index both cuts, so any other number has to stop the test.
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(y2.cuts(), cuts);
  for (const Image& img : s.images)
    for (int c : img.cuts()) EXPECT_TRUE(c == cuts[0] || c == cuts[1]) << img.where << " cuts at " << c;
  // For cuts at, say, 60 and 110 the samples are frames 30, 85 and 111. The + 1 steps past the
  // jump itself, as the segment at the cut frame is the jump and not the shot.
  const int shot1 = cuts[0] / 2, shot2 = (cuts[0] + cuts[1]) / 2, shot3 = cuts[1] + 1;
  // Compares the last shot with the middle one only: with those cuts, 140 - 111 = 29 against 111 -
  // 60 = 51.
  EXPECT_LT(s.frames - shot3, shot3 - cuts[0]) << "the third shot is the short one";

  // first shot: the close-up leans back, the motion lines stand top left
  EXPECT_TRUE(shown(y1, y1.at(shot1).start));
  // at() gives the whole segment covering the frame, so start and end below are those of the full
  // move, not the state at the sampled frame.
  EXPECT_EQ(y1.at(shot1).ease, "easeIn");
  EXPECT_LT(y1.at(shot1).end.rotation, y1.at(shot1).start.rotation) << "leans back";
  EXPECT_TRUE(waiting(y2, y2.at(shot1).start));
  const ImageState l1 = lines.at(shot1).start;
  EXPECT_TRUE(isHold(lines.at(shot1)));
  EXPECT_LT(l1.x, STAGE_W / 2);
  EXPECT_LT(l1.y, STAGE_H / 2);

  // second shot: the other picture drops from the top, the lines lower and further right
  EXPECT_TRUE(waiting(y1, y1.at(shot2).start));
  const SceneSegment& drop = y2.at(shot2);
  EXPECT_TRUE(shown(y2, drop.start));
  EXPECT_EQ(drop.ease, "easeIn");
  EXPECT_LT(drop.start.y, STAGE_H / 2);
  EXPECT_GT(drop.end.y, drop.start.y);
  const ImageState l2 = lines.at(shot2).start;
  EXPECT_GT(l2.x, l1.x);
  EXPECT_GT(l2.y, l1.y);

  // third shot: the first picture is back, larger and lower, and straightens up
  const SceneSegment& up = y1.at(shot3);
  EXPECT_EQ(up.ease, "easeOut");
  EXPECT_TRUE(shown(y1, up.start));
  EXPECT_GT(up.start.scaleX, y1.at(shot1).start.scaleX);
  EXPECT_GT(up.start.y, y1.at(shot1).start.y);
  EXPECT_GT(up.end.rotation, up.start.rotation);
  EXPECT_TRUE(waiting(y2, y2.at(shot3).start));
  EXPECT_TRUE(waiting(lines, lines.at(shot3).start));

  // the background zooms in twice and stands at its first size in the last shot
  const double firstSize = bg.content.initial.scaleX;
  EXPECT_GT(bg.at(shot1).end.scaleX, bg.at(shot1).start.scaleX);
  // Exact equality is meant: at the cut the zoom of the first shot is dropped and the second zoom
  // begins from the very same size.
  EXPECT_EQ(bg.at(shot2).start.scaleX, firstSize);
  EXPECT_GT(bg.at(shot2).end.scaleX, bg.at(shot2).start.scaleX);
  EXPECT_TRUE(isHold(bg.at(shot3)));
  EXPECT_EQ(bg.at(shot3).start.scaleX, firstSize);

  // the piñata swings one way, the other way, then hard back
  std::vector<double> swings;
  // Taken from the sampled segments and not with turns(), whose list would also contain any
  // one-frame jump at a cut.
  for (int f : {shot1, shot2, shot3}) swings.push_back(pinata.at(f).end.rotation - pinata.at(f).start.rotation);
  expectAlternating(swings, pinata.where);
  EXPECT_EQ(pinata.at(shot3).ease, "easeOut");
}

TEST(Pack1Level0Atlas, HoldsEverySequenceTheScenesShowAndTheConfettiPlays) {
  EXPECT_GE(atlas().pages, 1) << "no page of " << ATLAS << " in the application folder";
  EXPECT_TRUE(atlas().everyPageIsSequence);
  // Equality of sets works both ways: a missing sequence fails, and so does a leftover one that no
  // scene uses.
  EXPECT_EQ(atlas().sequenceNames, std::set<std::string>(ATLAS_SEQUENCES.begin(), ATLAS_SEQUENCES.end()));
  for (const std::string& name : ATLAS_SEQUENCES) {
    auto it = atlas().pictures.find(name);
    // Has to stop the test, since the iterator is dereferenced right after.
    ASSERT_NE(it, atlas().pictures.end()) << name;
    EXPECT_GE(it->second.frames, 1) << name;
    EXPECT_GT(it->second.width, 0) << name;
  }
  EXPECT_GT(atlas().pictures.at("scene1_confeti").frames, 1);
  expectSequencesInAtlas(table(), atlas());
}

TEST(Pack1Level0Atlas, BackgroundsCoverTheStageThroughoutTheirMotion) {
  for (const Scene& sc : table()) {
    // The background is the last image in each of the three scenes.
    const Image& bg = sc.images.back();
    for (const SceneSegment& seg : bg.chain())
      for (const ImageState& st : {seg.start, seg.end}) EXPECT_TRUE(coversStage(pictureOf(bg), st)) << bg.where;
  }
}

}  // namespace
