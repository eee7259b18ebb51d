// The generated opening cutscene of the second pack (its own four scenes):
// the scene table and the atlas, read from the application folder.
#include "../SceneTableChecks.h"

#include <cmath>

using namespace scenechecks;

namespace {

const std::string ATLAS = "Pack2Level0";
// PI / 6 is 0.523599, so this is rounded slightly up and a turn of exactly thirty degrees still
// passes the "at most" check.
constexpr double THIRTY_DEGREES = 0.5236;

// Each row gives the scene, its frames, its images as name, sequence and number of segments, and
// the segments per ease. The last two must agree: in Scene2, 3 * 7 + 25 + 2 + 4 + 2 = 54 segments,
// and 4 + 50 = 54 eases.
const std::vector<ExpectedScene> EXPECTED = {
    {"Scene1",
     45,
     {{"scene1_front", "scene1_front", 5}, {"scene1_crash", "scene1_crash", 2}, {"scene1_bg", "scene1_bg", 4}},
     {{"easeOut", 1}, {"linear", 10}}},
    {"Scene2",
     152,
     {{"scene2_estrella1", "scene2_estrella1", 7},
      {"scene2_estrella2", "scene2_estrella1", 7},
      {"scene2_estrella3", "scene2_estrella1", 7},
      {"scene2_dolor", "scene2_dolor", 25},
      {"scene2_moravels", "scene2_moravels", 2},
      {"scene2_pinata", "scene2_pinata", 4},
      {"scene2_bg", "scene2_bg", 2}},
     {{"easeInOut", 4}, {"linear", 50}}},
    {"Scene3",
     180,
     {{"scene3_estrella1", "scene2_estrella1", 14},
      {"scene3_estrella2", "scene2_estrella1", 14},
      {"scene3_estrella3", "scene2_estrella1", 14},
      {"scene3_bule", "scene3_bule", 6},
      {"scene3_venda", "scene3_venda", 6},
      {"scene3_menta", "scene3_menta", 6},
      {"scene3_abuela", "scene3_abuela", 2},
      {"scene3_fondo", "scene3_fondo", 2}},
     {{"linear", 64}}},
    {"Scene4",
     272,
     {{"scene4_yelba", "scene4_yelba", 7},
      {"scene4_tolbo", "scene4_tolbo", 7},
      {"scene4_gurdo", "scene4_gurdo", 8},
      {"scene4_brixo", "scene4_brixo", 7},
      {"scene4_bg", "scene4_bg", 3}},
     {{"linear", 32}}},
};

// Eighteen sequences for 23 images: the six stars of the second and third scenes all show
// scene2_estrella1.
const std::vector<std::string> SEQUENCES = {
    "scene1_front",  "scene1_crash", "scene1_bg",    "scene2_estrella1", "scene2_dolor", "scene2_moravels",
    "scene2_pinata", "scene2_bg",    "scene3_bule",  "scene3_venda",     "scene3_menta", "scene3_abuela",
    "scene3_fondo",  "scene4_yelba", "scene4_tolbo", "scene4_gurdo",     "scene4_brixo", "scene4_bg"};

// Built at the first call from a test and then shared, so the references that tests take to
// scenes, images and pictures stay valid until the program ends.
const Cutscene& cut() {
  static const Cutscene c(ATLAS);
  return c;
}

// Scale changes of the moving segments, in order.
std::vector<double> zooms(const Image& img) {
  // Only the horizontal scale is read. A negative value means the image shrinks, that is, the view
  // draws back.
  std::vector<double> out;
  for (const SceneSegment& s : img.moves()) out.push_back(s.end.scaleX - s.start.scaleX);
  return out;
}
// Signed change of angle for each moving segment. Holds are left out, so neighbouring values are
// swings that follow each other even if the image rested between them.
std::vector<double> turns(const Image& img) {
  std::vector<double> out;
  for (const SceneSegment& s : img.moves()) out.push_back(s.end.rotation - s.start.rotation);
  return out;
}

// n closed laps of six legs each: every sixth leg comes back to where the lap began.
void expectLaps(const Image& star, int laps) {
  // Works on the moves so that rests do not shift the count of six. A star with 14 segments and
  // two laps has twelve legs and two holds.
  std::vector<SceneSegment> legs = star.moves();
  // Keeps the indexing below in range. A failure here leaves only this helper; the calling test
  // goes on with its next statement.
  ASSERT_EQ(legs.size(), size_t(6 * laps)) << star.where;
  for (int l = 0; l < laps; ++l) {
    // Each lap is measured from its own beginning: the second one starts at leg 6 and must close
    // with leg 11.
    const ImageState& from = legs[l * 6].start;
    EXPECT_TRUE(same(legs[l * 6 + 5].end, from)) << star.where << " lap " << l << " is closed";
    // The first five legs must not end at the starting state, so a shorter loop run twice, such as
    // three legs and three legs, does not count as a lap of six.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(same(legs[l * 6 + k].end, from)) << star.where << " leg " << k;
  }
}

}  // namespace

TEST(Pack2Level0Table, ScenesImagesSequencesSegmentsAndEasesAreThoseOfTheCutscene) {
  // The totals come from the rows above: 3 + 7 + 8 + 5 images and 11 + 54 + 64 + 32 segments. Of
  // these 161, all but the piñata's four and the crash's one are linear.
  expectShape(cut().table, EXPECTED, 23, 161, {{"linear", 156}, {"easeInOut", 4}, {"easeOut", 1}});
  int frames = 0;
  for (const Scene& s : cut().table) frames += s.frames;
  // 649 + 461 = 1110 frames, which is 18.5 s at 60 frames per second.
  EXPECT_EQ(frames, 649) << "18.5 s with the borrowed 461 frames";
}

TEST(Pack2Level0Table, EveryChainIsContinuousFillsItsSceneAndEndsWithAHold) { expectChainFacts(cut().table); }

TEST(Pack2Level0Atlas, HoldsTheEighteenSequencesOneFrameEach) {
  expectAtlasHolds(cut().atlas, SEQUENCES);
  expectSequencesInAtlas(cut().table, cut().atlas);
}

TEST(Pack2Level0Table, OnlyTheForegroundFadesAndOnlyThePinataAndTheRemediesTurn) {
  // Membership only permits a turn, up to thirty degrees; that these four do turn is shown by the
  // scene tests. Any image not listed must have an angle of exactly zero.
  const std::set<std::string> turning = {"scene2_pinata", "scene3_bule", "scene3_venda", "scene3_menta"};
  for (const Scene& s : cut().table) {
    for (const Image& img : s.images) {
      for (size_t k = 0; k < img.chain().size(); ++k) {
        const SceneSegment& seg = img.chain()[k];
        // Neighbouring segments share a state, so one faded moment shows up twice: as the end of
        // segment 2, the fade, and as the start of segment 3, the jump back.
        bool fadedEnd = img.name == "scene1_front" && k == 2, fadedStart = img.name == "scene1_front" && k == 3;
        // Compares two truth values, so it fails both when an opaque state has faded and when the
        // expected fade is missing.
        EXPECT_EQ(seg.start.alpha == 1, !fadedStart) << img.where << " segment " << k;
        EXPECT_EQ(seg.end.alpha == 1, !fadedEnd) << img.where << " segment " << k;
        for (const ImageState& st : {seg.start, seg.end}) {
          EXPECT_GT(st.alpha, 0.2) << img.where << ": fades only partly";
          if (turning.count(img.name))
            EXPECT_LE(std::abs(st.rotation), THIRTY_DEGREES) << img.where;
          else
            EXPECT_EQ(st.rotation, 0) << img.where;
        }
      }
    }
  }
}

TEST(Pack2Level0Table, SceneOneIsACrash) {
  const Scene& s = cut().scene("Scene1");
  const Image& crash = s.image("scene1_crash");
  // One move out of two segments: the burst, then a hold. It is the only easeOut in the whole
  // cutscene.
  ASSERT_EQ(crash.moves().size(), 1u);
  EXPECT_EQ(crash.moves()[0].ease, "easeOut");
  EXPECT_LT(crash.chain()[0].start.scaleX, 0.5) << "grows from small";
  EXPECT_GT(crash.last().scaleX, 1);
  EXPECT_LT(crash.last().scaleX, 1.3) << "to a little over its full size";

  const Image& bg = s.image("scene1_bg");
  std::vector<double> z = zooms(bg);
  ASSERT_EQ(z.size(), 3u);
  // The signs alone are fixed, not the amounts, so the shake may be retuned as long as its three
  // directions stay.
  EXPECT_TRUE(z[0] < 0 && z[1] > 0 && z[2] < 0) << "zooms out, in and out again";
  // Looking at the ends is enough for the later starts too, since each segment begins where the
  // one before ended.
  for (const SceneSegment& seg : bg.chain()) EXPECT_TRUE(coversStage(cut().picture(bg), seg.end)) << bg.where;

  // the foreground jumps to a second place, fades there, and jumps back opaque
  const Image& front = s.image("scene1_front");
  std::vector<int> cuts = front.cuts();
  ASSERT_EQ(cuts.size(), 2u);
  // The segment at a cut frame is the jump itself, so its start and end are the two places. The
  // frame after it belongs to the next segment, here the fade.
  const SceneSegment& away = front.at(cuts[0]);
  const SceneSegment& back = front.at(cuts[1]);
  EXPECT_NE(away.end.x, away.start.x);
  EXPECT_TRUE(same(back.end, away.start)) << "back to its first place";
  const SceneSegment& fade = front.at(cuts[0] + 1);
  // The fade happens on the spot: x stands still while alpha falls, which sets it apart from the
  // jumps around it.
  EXPECT_EQ(fade.start.x, fade.end.x);
  EXPECT_LT(fade.end.alpha, fade.start.alpha);
}

TEST(Pack2Level0Table, SceneTwoSwingsThePinataOverTheDazedCreatures) {
  const Scene& s = cut().scene("Scene2");
  const Image& pinata = s.image("scene2_pinata");
  // Includes the closing hold, so all four segments count as easeInOut in EXPECTED. In the
  // piñata-party cutscene the piñata's hold is linear instead.
  for (const SceneSegment& seg : pinata.chain()) EXPECT_EQ(seg.ease, "easeInOut");
  std::vector<double> swings = turns(pinata);
  ASSERT_EQ(swings.size(), 3u) << "three half-swings";
  EXPECT_LT(swings[0] * swings[1], 0);
  EXPECT_LT(swings[1] * swings[2], 0);
  EXPECT_LT(edges(cut().picture(pinata), pinata.chain()[0].start).top, 0) << "hangs from above the picture";

  for (const char* still : {"scene2_moravels", "scene2_bg"}) EXPECT_TRUE(s.image(still).moves().empty()) << still;
  // The creatures do not move in this scene, so their last state serves as the fixed point that
  // stars and pain marks are measured from.
  const ImageState creatures = s.image("scene2_moravels").last();
  EXPECT_TRUE(coversStage(cut().picture(s.image("scene2_bg")), s.image("scene2_bg").last()));

  // A set drops equal values, so it reaches three entries only if no two stars share a size.
  std::set<double> sizes;
  for (const char* name : {"scene2_estrella1", "scene2_estrella2", "scene2_estrella3"}) {
    const Image& star = s.image(name);
    expectLaps(star, 1);
    sizes.insert(star.chain()[0].start.scaleX);
    for (const SceneSegment& seg : star.chain()) {
      EXPECT_LT(std::abs(seg.end.x - creatures.x), 250) << star.where << ": near the creatures";
      // Smaller y is higher up. Every leg must end above the creatures' position and within 250 of
      // it sideways.
      EXPECT_LT(seg.end.y, creatures.y) << star.where << ": over them";
    }
  }
  EXPECT_EQ(sizes.size(), 3u) << "each star at its own size";

  // six flashes beside the creatures, twelve jumps, waiting right of the stage otherwise
  const Image& pain = s.image("scene2_dolor");
  // Two jumps for each flash, one in and one out. With 25 segments that leaves 13 holds: six
  // flashes and seven waits, the first and last of which are checked at the end.
  EXPECT_EQ(pain.cuts().size(), 12u);
  int flashes = 0;
  for (size_t k = 0; k < pain.chain().size(); ++k) {
    const SceneSegment& seg = pain.chain()[k];
    // A hold is either a flash on the stage or a wait to its right; a rest anywhere else fails.
    // Whatever is not a hold must be a jump of one frame, so the mark is not seen sliding in.
    if (isHold(seg)) {
      bool beside = onStage(cut().picture(pain), seg.start);
      EXPECT_TRUE(beside || waitsRight(cut().picture(pain), seg.start)) << pain.where << " segment " << k;
      if (beside) {
        ++flashes;
        EXPECT_LT(std::abs(seg.start.y - creatures.y), 200) << pain.where;
      }
    } else {
      EXPECT_EQ(seg.frames, 1) << pain.where << ": moves only by jumps";
    }
  }
  EXPECT_EQ(flashes, 6);
  EXPECT_TRUE(waitsRight(cut().picture(pain), pain.chain().front().start));
  EXPECT_TRUE(waitsRight(cut().picture(pain), pain.last()));
}

TEST(Pack2Level0Table, SceneThreeShowsTheGrandmotherWithHerRemedies) {
  const Scene& s = cut().scene("Scene3");
  const Image& abuela = s.image("scene3_abuela");
  const Image& bg = s.image("scene3_fondo");
  // Last x minus first x, negative for a move to the left. The checks want herDrift < bgDrift < 0,
  // for instance -40 and -25, which makes her pass in front of a slower background.
  double herDrift = abuela.last().x - abuela.chain()[0].start.x, bgDrift = bg.last().x - bg.chain()[0].start.x;
  EXPECT_LT(bgDrift, 0) << "drifts left";
  EXPECT_LT(herDrift, bgDrift) << "she a little further";
  for (const SceneSegment& seg : bg.chain()) EXPECT_TRUE(coversStage(cut().picture(bg), seg.end));

  // gourd and bandage: to one side and back upright twice; the mint side to side and back twice
  for (const char* name : {"scene3_bule", "scene3_venda"}) {
    const Image& img = s.image(name);
    std::vector<SceneSegment> m = img.moves();
    // Four moves out of six segments: over, back, over, back, with two holds besides.
    ASSERT_EQ(m.size(), 4u) << name;
    EXPECT_EQ(img.chain()[0].start.rotation, 0) << name;
    EXPECT_NE(m[0].end.rotation, 0) << name;
    EXPECT_EQ(m[0].end.rotation, m[2].end.rotation) << name << ": the same side both times";
    EXPECT_EQ(m[1].end.rotation, 0) << name;
    EXPECT_EQ(m[3].end.rotation, 0) << name;
  }
  std::vector<double> mint = turns(s.image("scene3_menta"));
  ASSERT_EQ(mint.size(), 4u);
  // A negative product means the first move crosses the upright position. It also rules out a
  // start or an end at zero, the very thing the gourd and the bandage must have.
  EXPECT_LT(s.image("scene3_menta").chain()[0].start.rotation * s.image("scene3_menta").moves()[0].end.rotation, 0)
      << "from one side to the other";
  for (size_t k = 1; k < mint.size(); ++k) EXPECT_LT(mint[k] * mint[k - 1], 0);

  const Scene& before = cut().scene("Scene2");
  for (int i = 1; i <= 3; ++i) {
    const Image& star = s.image("scene3_estrella" + std::to_string(i));
    expectLaps(star, 2);
    // The stars are paired by number, each with its namesake one scene earlier, so all three have
    // to grow and not just their average.
    EXPECT_GT(star.chain()[0].start.scaleX, before.image("scene2_estrella" + std::to_string(i)).chain()[0].start.scaleX)
        << star.where << ": larger than in the scene before";
  }
}

TEST(Pack2Level0Table, SceneFourBringsTheCreaturesInOneAfterAnother) {
  const Scene& s = cut().scene("Scene4");
  const Image& bg = s.image("scene4_bg");
  EXPECT_GT(bg.chain()[0].start.scaleX, 1) << "from a slight close-up";
  EXPECT_LT(bg.chain()[0].start.scaleX, 1.2);
  EXPECT_EQ(bg.last().scaleX, 1);
  EXPECT_EQ(bg.moves().size(), 1u) << "then stays";

  // the order of arrival: Brixo, Gurdok, Tolbo, Yelba
  int previousEntrance = -1;
  // Zero means not set yet. The first creature in the list supplies the height, and the others
  // must match it exactly.
  double floor = 0;
  // In order of arrival, which is the reverse of their order in the table.
  for (const char* name : {"scene4_brixo", "scene4_gurdo", "scene4_tolbo", "scene4_yelba"}) {
    const Image& c = s.image(name);
    const SceneSegment& wait = c.chain()[0];
    EXPECT_TRUE(isHold(wait)) << name;
    EXPECT_TRUE(waitsRight(cut().picture(c), wait.start)) << name;
    EXPECT_GT(wait.frames, previousEntrance) << name << " comes in after the one before";
    previousEntrance = wait.frames;
    EXPECT_TRUE(onStage(cut().picture(c), c.last())) << name << " stays to the end";
    EXPECT_EQ(c.last().scaleX, 1) << name;
    EXPECT_EQ(c.last().scaleY, 1) << name;
    if (floor == 0) floor = c.last().y;
    EXPECT_EQ(c.last().y, floor) << name << " stands with the others";
  }
  // Checks absence as well as presence: Brixo must stretch but must not squash at the end of any
  // segment. Heights from 0.95 to 1.05 count as neither, so small changes are ignored.
  auto stretches = [&](const char* name, bool squash, bool stretch) {
    const Image& c = s.image(name);
    bool squashed = false, stretched = false;
    for (const SceneSegment& seg : c.chain()) {
      squashed = squashed || seg.end.scaleY < 0.95;
      stretched = stretched || seg.end.scaleY > 1.05;
    }
    EXPECT_EQ(squashed, squash) << name;
    EXPECT_EQ(stretched, stretch) << name;
  };
  stretches("scene4_brixo", false, true);
  stretches("scene4_gurdo", true, true);

  // Brixo, Gurdok and Tolbo slide in from where they waited
  for (const char* name : {"scene4_brixo", "scene4_gurdo", "scene4_tolbo"}) {
    // Segment 1 follows directly on the wait, so its start is the waiting place. More than one
    // frame makes it a visible slide and not a jump.
    const SceneSegment& slide = s.image(name).chain()[1];
    EXPECT_GT(slide.frames, 1) << name;
    EXPECT_EQ(slide.start.y, slide.end.y) << name;
    EXPECT_LT(slide.end.x, slide.start.x) << name;
  }
  // Yelba is moved above the stage in one frame and drops in with a squash
  const Image& yelba = s.image("scene4_yelba");
  // Yelba's chain runs wait, lift, drop, squash. The lift takes a single frame so that she is not
  // seen travelling from the right up to her place above the stage.
  const SceneSegment& lift = yelba.chain()[1];
  EXPECT_EQ(lift.frames, 1);
  // With y growing downwards, a bottom edge below zero means that no part of her shows before the
  // drop.
  EXPECT_LT(edges(cut().picture(yelba), lift.end).bottom, 0) << "above the stage";
  // Uses the height the arrival loop took from the first creature, so this part has to come after
  // it.
  EXPECT_EQ(yelba.chain()[2].end.y, floor);
  EXPECT_EQ(yelba.chain()[2].end.x, lift.end.x) << "drops straight in";
  EXPECT_LT(yelba.chain()[3].end.scaleY, 1) << "lands with a squash";
}
