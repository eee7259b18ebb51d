// The sequence registry on the null renderer.
#include <gtest/gtest.h>

#include "animation/FrameClip.h"
#include "animation/Sequence.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"
#include "platform/display/Image.h"
#include "platform/display/NullRenderer.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/SequenceManager.h"

using moravels::SequenceManager;

namespace {

// Holds the two walk regions, and a prize_taken that competes with the one on the second page.
const char* kRegionsPage = R"(<TextureAtlas imagePath="entities" isSequence="true">
  <SubTexture name="walk0" x="0" y="0" width="8" height="8" length="1" offsetX="0" offsetY="0"/>
  <SubTexture name="walk1" x="8" y="0" width="8" height="8" length="1" offsetX="0" offsetY="0"/>
  <sequence name="prize_taken" info='[{"name":"walk0","length":2,"x":1,"y":2}]'/>
</TextureAtlas>)";

// Its sequences name walk0 and walk1, which exist only on the other page, so they resolve only
// across the whole atlas. The rest are faulty on purpose: a region found nowhere, text that is not
// JSON, and lengths out of range.
const char* kSequencesPage = R"(<TextureAtlas imagePath="entities" isSequence="true">
  <SubTexture name="other" x="0" y="0" width="4" height="4" length="1" offsetX="0" offsetY="0"/>
  <sequence name="yelba_walk" info='[{"name":"walk0","length":3,"x":-3.7,"y":2.9},{"name":"walk1","length":0,"x":5,"y":0},{"name":"walk1"}]'/>
  <sequence name="prize_taken" info='[{"name":"other","length":9}]'/>
  <sequence name="holes" info='[{"name":"walk0","length":1},{"name":"missing","length":4},{"name":"walk1","length":1}]'/>
  <sequence name="broken" info='not json'/>
  <sequence name="endless" info='[{"name":"walk0","length":2147483647}]'/>
  <sequence name="backwards" info='[{"name":"walk0","length":-3}]'/>
</TextureAtlas>)";

// Gives each test a null renderer that counts textures and a log it can read. The registry itself
// is static and outlives a test, so it has to be emptied every time.
struct Registry : ::testing::Test {
  std::shared_ptr<platform::NullRenderer> renderer = platform::NullRenderer::create();
  std::vector<std::string> logged;

  void SetUp() override {
    platform::Renderer::setCurrent(renderer);
    platform::log::setSink([this](platform::log::Level, const std::string& m) { logged.push_back(m); });
  }
  void TearDown() override {
    // Comes first, while the renderer that made the textures is still current.
    SequenceManager::dispose();
    // The sink captures this fixture, so it must be gone before the fixture is.
    platform::log::setSink(nullptr);
    platform::Renderer::setCurrent(nullptr);
  }
  static std::vector<std::uint8_t> png(int w, int h) {
    return platform::Bitmap(w, h, true, 0xFF336699).encodePngToMemory();
  }
  void registerPage(const std::string& atlas, const char* xml, const std::string& source) {
    // Wide enough for the two 8 by 8 regions that lie side by side.
    auto bytes = png(16, 8);
    SequenceManager::registerCompressedAtlas(atlas, bytes, moravels::AtlasDescription::parse(xml, source), source);
    // A successful registration takes the bytes and leaves the caller's buffer empty.
    EXPECT_TRUE(bytes.empty());
  }
  // Both pages go under one atlas name, and their order matters: a sequence listed on both is
  // taken from the first.
  void twoPages() {
    registerPage("entities", kRegionsPage, "entities/entities_0.xml");
    registerPage("entities", kSequencesPage, "entities/entities_1.xml");
  }
};

}  // namespace

TEST_F(Registry, SequenceListedOnOnePageUsesRegionsOfAnother) {
  twoPages();
  auto atlas = SequenceManager::getAtlas("entities");
  ASSERT_TRUE(atlas);
  auto walk = SequenceManager::getSequenceFromAtlas(atlas.get(), "yelba_walk");
  // The id is what follows the owner's prefix, here yelba_.
  EXPECT_EQ(walk->id, "walk");
  EXPECT_TRUE(walk->isLoop);
  ASSERT_EQ(walk->frames.size(), 3u);
  // Offsets are cut toward zero, so -3.7 becomes -3 and 2.9 becomes 2.
  EXPECT_EQ(walk->frames[0]->offsetX, -3);
  EXPECT_EQ(walk->frames[0]->offsetY, 2);
  EXPECT_EQ(walk->frames[1]->frameLength, 1);  // length 0
  EXPECT_EQ(walk->frames[2]->frameLength, 1);  // no length
  // Lengths 0 and missing each count as 1 here, so 3 + 1 + 1; the clip made from the same list
  // treats them differently.
  EXPECT_EQ(walk->totalFrames(), 5);
  EXPECT_FLOAT_EQ(walk->frames[1]->texture->region().x, 8);
}

TEST_F(Registry, FirstPageWithTheSequenceWinsAndEntitiesGetOwnRecords) {
  twoPages();
  auto atlas = SequenceManager::getAtlas("entities");
  auto a = SequenceManager::getSequenceFromAtlas(atlas.get(), "prize_taken");
  EXPECT_EQ(a->id, "taken");
  ASSERT_EQ(a->frames.size(), 1u);
  EXPECT_EQ(a->frames[0]->frameLength, 2);  // the first page's list
  auto b = SequenceManager::getSequenceFromAtlas(atlas.get(), "prize_taken");
  // Each call builds new frame records, so one entity changing its lengths cannot disturb another.
  b->frames[0]->frameLength = 7;
  EXPECT_EQ(a->frames[0]->frameLength, 2);
}

TEST_F(Registry, MissingSequencesAndRegions) {
  twoPages();
  auto atlas = SequenceManager::getAtlas("entities");
  // An unknown name gives an empty sequence, never null, and so does a null atlas; the id is still
  // worked out from the name.
  auto none = SequenceManager::getSequenceFromAtlas(atlas.get(), "nothing");
  EXPECT_EQ(none->id, "nothing");
  EXPECT_TRUE(none->frames.empty());
  EXPECT_EQ(SequenceManager::getSequenceFromAtlas(nullptr, "tolbo_push")->id, "push");
  logged.clear();
  auto holes = SequenceManager::getSequenceFromAtlas(atlas.get(), "holes");
  // The entry with the unknown region is dropped with one log line naming atlas and region, and
  // the two around it survive.
  EXPECT_EQ(holes->frames.size(), 2u);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"entities\""), std::string::npos);
  EXPECT_NE(logged[0].find("\"missing\""), std::string::npos);
  logged.clear();
  EXPECT_TRUE(SequenceManager::getSequenceFromAtlas(atlas.get(), "broken")->frames.empty());
  ASSERT_EQ(logged.size(), 1u);
  // A list that cannot be parsed is reported by the page file it came from, not just by atlas.
  EXPECT_NE(logged[0].find("entities/entities_1.xml"), std::string::npos);
}

// A length no drawn frame has would ask for gigabytes of clip frames, or
// overflow once scaled; such a sequence is refused, naming its file.
TEST_F(Registry, FrameLengthsAndCountsOutOfRangeAreRefused) {
  twoPages();
  std::string many = "[";
  // Builds a list of 257 entries, one more than allowed, with a comma before all but the first.
  for (int i = 0; i < 257; ++i) many += std::string(i ? "," : "") + R"({"name":"other","length":1})";
  many += "]";
  const std::string page = R"(<TextureAtlas imagePath="more" isSequence="true">
    <SubTexture name="other" x="0" y="0" width="4" height="4"/><sequence name="crowd" info=')" +
                           many + R"('/></TextureAtlas>)";
  registerPage("entities", page.c_str(), "entities/entities_2.xml");
  auto atlas = SequenceManager::getAtlas("entities");
  // Each row gives the page file and the wording that the first log line must contain.
  const struct {
    const char* name;
    const char* file;
    const char* fault;
  } cases[] = {
      {"endless", "entities/entities_1.xml", "frame length of 2147483647, not 0 to 1000"},
      {"backwards", "entities/entities_1.xml", "frame length of -3, not 0 to 1000"},
      {"crowd", "entities/entities_2.xml", "has 257 frames, more than 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so the first line belongs to the sequence lookup below.
    logged.clear();
    EXPECT_TRUE(SequenceManager::getSequenceFromAtlas(atlas.get(), c.name)->frames.empty());
    // The clip is built from the same list and has to refuse it too, giving no frames rather than
    // a shortened run.
    EXPECT_EQ(SequenceManager::getClipFromAtlas(atlas.get(), c.name, 30)->numFrames(), 0);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find(c.file), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(c.fault), std::string::npos) << logged[0];
  }
}

TEST_F(Registry, ClipRepeatsAnImageForItsLength) {
  twoPages();
  auto atlas = SequenceManager::getAtlas("entities");
  auto clip = SequenceManager::getClipFromAtlas(atlas.get(), "yelba_walk", 64);
  EXPECT_EQ(clip->name, "walk");
  ASSERT_EQ(clip->numFrames(), 3);  // 3 positions of the first entry, none for lengths 0 and missing
  // Repeats are the same image object at several positions, not copies.
  EXPECT_EQ(clip->getFrameDisplayObject(0), clip->getFrameDisplayObject(2));
  EXPECT_DOUBLE_EQ(clip->totalTime(), 3.0 / 64);
  // A clip keeps the fraction that the sequence above cuts off.
  EXPECT_FLOAT_EQ(clip->getFrameDisplayObject(0)->x, -3.7f);
  // The last argument turns the offsets off, leaving the image at 0; three positions at 60 fps
  // last 0.05 s.
  auto flat = SequenceManager::getClipFromAtlas(atlas.get(), "yelba_walk", 60, false);
  EXPECT_FLOAT_EQ(flat->getFrameDisplayObject(0)->x, 0);
  EXPECT_NEAR(flat->totalTime(), 0.05, 1e-12);
  auto empty = SequenceManager::getClipFromAtlas(atlas.get(), "nothing_here", 60);
  EXPECT_EQ(empty->numFrames(), 0);
  EXPECT_EQ(empty->name, "here");
}

TEST_F(Registry, TwoPagesOneAtlasEachTextureReleasedOnce) {
  twoPages();
  auto atlas = SequenceManager::getAtlas("entities");
  EXPECT_EQ(atlas->length(), 2);
  // The atlas name alone stands for the page registered last.
  EXPECT_EQ(SequenceManager::getTexture("entities"), atlas->list()[1]->texture());
  int created = renderer->texturesCreated;
  EXPECT_EQ(renderer->texturesReleased(), 0);
  SequenceManager::disposeAtlas("entities");
  // Equality catches both a texture left behind and one released twice.
  EXPECT_EQ(renderer->texturesReleased(), created);
  EXPECT_FALSE(SequenceManager::getAtlas("entities"));
  EXPECT_FALSE(SequenceManager::getTexture("entities"));
}

TEST_F(Registry, DisposeEmptiesTheRegistry) {
  twoPages();
  // A second atlas under another name shows that dispose clears them all, not just one.
  registerPage("Pack0Level0", kRegionsPage, "cinematics/Pack0Level0_0.xml");
  SequenceManager::dispose();
  EXPECT_FALSE(SequenceManager::getAtlas("entities"));
  EXPECT_FALSE(SequenceManager::getAtlas("Pack0Level0"));
  EXPECT_EQ(renderer->liveTextures(), 0);
}

TEST_F(Registry, BadPagesLeaveTheRegistryAsItWas) {
  // These bytes are no image, so registration throws. The atlas must not appear, and the buffer,
  // which success would have emptied, keeps its three bytes.
  std::vector<std::uint8_t> junk{1, 2, 3};
  EXPECT_ANY_THROW(SequenceManager::registerCompressedAtlas(
      "entities", junk, moravels::AtlasDescription::parse(kRegionsPage, "x.xml"), "entities/bad_0.png"));
  EXPECT_FALSE(SequenceManager::getAtlas("entities"));
  EXPECT_EQ(junk.size(), 3u);
}

TEST(FixStringLength, PadsAtEitherEnd) {
  // Padding goes in front unless the last argument is false. Only the first character of the
  // filler is used, so xy gives 7xx, and text already longer than the length is returned uncut.
  EXPECT_EQ(SequenceManager::fixStringLength("7", 4, "0"), "0007");
  EXPECT_EQ(SequenceManager::fixStringLength("7", 3, "xy", false), "7xx");
  EXPECT_EQ(SequenceManager::fixStringLength("12345", 3, "0"), "12345");
  EXPECT_EQ(SequenceManager::fixStringLength("7", 4, ""), "7");
}
