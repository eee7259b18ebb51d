// Atlas pages read from descriptions: regions, frames, offsets, frame lengths.
#include <gtest/gtest.h>

#include "../TextureTestSupport.h"
#include "platform/display/Texture.h"
#include "texture/TextureAtlasExtended.h"
#include "texture/TextureExtended.h"

using namespace moravels;
using moravels::testing::description;

namespace {

// Supplies atlases to the tests here. The renderer comes from the base fixture, and page wraps the
// given SubTexture elements in a TextureAtlas root, so a test states just the regions it cares
// about. The backing texture is an empty 256 by 256 one, which is enough because these tests look
// at sizes and records, not at pixels.
class TextureAtlasExtendedTest : public moravels::testing::NullRendererTest {
 protected:
  std::shared_ptr<TextureAtlasExtended> page(const std::string& subTextures) {
    return std::make_shared<TextureAtlasExtended>(platform::Texture::empty(256, 256),
                                                  description("<TextureAtlas>" + subTextures + "</TextureAtlas>"));
  }
};

}  // namespace

TEST_F(TextureAtlasExtendedTest, RegionsFramesAndInfoFromTheDescription) {
  auto p = page(
      R"(<SubTexture name="plain" x="10" y="20" width="30" height="40" length="2.7" offsetX="1.5" offsetY="0"/>
                   <SubTexture name="noFrameW" x="0" y="0" width="8" height="8" frameX="-1" frameY="-1" frameWidth="0" frameHeight="10"/>
                   <SubTexture name="noFrameH" x="0" y="0" width="8" height="8" frameWidth="40" frameHeight="0"/>
                   <SubTexture name="trimmed" x="0" y="0" width="8" height="8" frameX="-2" frameY="-3" frameWidth="12" frameHeight="14"/>
                   <SubTexture name="dup" x="0" y="0" width="5" height="5" length="1"/>
                   <SubTexture name="dup" x="50" y="60" width="7" height="9" length="4" offsetX="2"/>)");
  ASSERT_NE(p->getRegion("plain"), nullptr);
  EXPECT_EQ(*p->getRegion("plain"), (platform::Rectangle{10, 20, 30, 40}));
  // The frame length is cut to a whole number, not rounded: 2.7 gives 2.
  EXPECT_EQ(p->getRegionInfo("plain")->frameLength, 2);
  EXPECT_EQ(p->getRegionInfo("plain")->offsetX, 1.5);  // offsets keep their fractions

  EXPECT_EQ(p->getFrame("plain"), nullptr);
  // A frame with either side zero counts as no frame, even when the other side and the frame
  // position are given: 0 by 10 and 40 by 0 both yield null.
  EXPECT_EQ(p->getFrame("noFrameW"), nullptr);
  EXPECT_EQ(p->getFrame("noFrameH"), nullptr);
  ASSERT_NE(p->getFrame("trimmed"), nullptr);
  EXPECT_EQ(*p->getFrame("trimmed"), (platform::Rectangle{-2, -3, 12, 14}));
  // A trimmed picture reports the width of its frame, 12, and not the 8 pixels it takes up on the
  // page.
  EXPECT_EQ(p->getTexture("trimmed")->width(), 12);

  // When a name occurs twice, the later element replaces the earlier one in both the region and
  // its info, so the two lookups agree: 7 by 9 at (50, 60), with length 4 and offset 2.
  EXPECT_EQ(*p->getRegion("dup"), (platform::Rectangle{50, 60, 7, 9}));
  EXPECT_EQ(p->getRegionInfo("dup")->frameLength, 4);
  EXPECT_EQ(p->getRegionInfo("dup")->offsetX, 2);

  // An unknown name gives an empty result from each lookup rather than an exception, so callers
  // have to test before they dereference.
  EXPECT_EQ(p->getTexture("nothing"), nullptr);
  EXPECT_EQ(p->getRegion("nothing"), nullptr);
  EXPECT_EQ(p->getImage("nothing"), nullptr);
  EXPECT_FALSE(p->getRegionInfo("nothing"));
}

TEST_F(TextureAtlasExtendedTest, ImagesAreShiftedByTheDrawOffset) {
  auto p = page(R"(<SubTexture name="a" x="0" y="0" width="10" height="10" length="1" offsetX="3" offsetY="-2"/>)");
  auto image = p->getImage("a");
  ASSERT_NE(image, nullptr);
  // The pivot is the draw offset with its sign turned, because a pivot is subtracted when an
  // object is placed: 100 - (-3) = 103 across and 100 - 2 = 98 down.
  EXPECT_EQ(image->pivotX, -3);
  EXPECT_EQ(image->pivotY, 2);
  image->x = 100;
  image->y = 100;
  EXPECT_EQ(image->bounds().x, 103);
  EXPECT_EQ(image->bounds().y, 98);

  p->addRegion("crop", {1, 1, 4, 4});  // no region info: no offset
  EXPECT_EQ(p->getImage("crop")->pivotX, 0);
}

TEST_F(TextureAtlasExtendedTest, NarrowingTheStoredRegionChangesLaterTexturesOnly) {
  auto p = page(R"(<SubTexture name="bk" x="10" y="10" width="100" height="50" length="1"/>)");
  auto before = p->getTexture("bk");
  // The pointer leads into the atlas's own record, so writing through it changes what the next
  // getTexture cuts: 100 - 4 = 96 wide and 50 - 4 = 46 high. A texture handed out earlier has its
  // own size and stays as it was.
  platform::Rectangle* r = p->getRegion("bk");
  r->x += 2;
  r->y += 2;
  r->width -= 4;
  r->height -= 4;
  auto after = p->getTexture("bk");
  EXPECT_EQ(after->width(), 96);
  EXPECT_EQ(after->height(), 46);
  EXPECT_EQ(before->width(), 100);
  EXPECT_EQ(before->height(), 50);
}

TEST_F(TextureAtlasExtendedTest, PrefixRuleAndCaseInsensitiveOrder) {
  auto p = page(R"(<SubTexture name="walk_0003" x="0" y="0" width="1" height="1" length="1"/>
                   <SubTexture name="walk_03" x="0" y="0" width="2" height="1" length="1"/>
                   <SubTexture name="walk" x="0" y="0" width="3" height="1" length="1"/>
                   <SubTexture name="Walk_0001" x="0" y="0" width="4" height="1" length="1"/>
                   <SubTexture name="walkFast" x="0" y="0" width="5" height="1" length="1"/>
                   <SubTexture name="walk_00002" x="0" y="0" width="6" height="1" length="1"/>
                   <SubTexture name="run" x="0" y="0" width="7" height="1" length="1"/>)");
  // The answer depends on the prefix as well as the name: "walk_03" is refused for "walk", yet the
  // image list further down takes it for "w". Longer numbers such as "_0003" and "_00002" pass
  // after "walk", but a numbered name is refused for the empty prefix.
  struct Case {
    std::string name, prefix;
    bool taken;
  } cases[] = {
      {"walk", "walk", true},     {"walk_0003", "walk", true}, {"walk_03", "walk", false}, {"walk_00002", "walk", true},
      {"walkFast", "walk", true}, {"walk_0003", "", false},    {"run", "", true},          {"run", "walk", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextureAtlasExtended::matchesFramePrefix(c.name, c.prefix), c.taken) << c.name << " / " << c.prefix;
  }
  // "Walk_0001" does not begin with the prefix: the test is case-sensitive, the order is not.
  std::vector<float> widths;
  // Each region has a different width, so the widths tell which regions came back and in what
  // order. Letters compare as lower case, which puts "_" before the "f" of "walkFast"; by plain
  // character codes "F" would come first and 5 would precede 6.
  for (const auto& t : p->getTextures("walk")) widths.push_back(t->width());
  EXPECT_EQ(widths, (std::vector<float>{3, 6, 1, 5}));
  std::vector<std::string> names;
  // With the empty prefix the four names that end in an underscore and digits drop out, leaving
  // the three plain ones.
  for (const auto& info : p->getRegionsInfo("")) names.push_back(info.name);
  EXPECT_EQ(names, (std::vector<std::string>{"run", "walk", "walkFast"}));
  std::vector<float> imageWidths;
  for (const auto& image : p->getImages("w")) imageWidths.push_back(image->texture()->width());
  EXPECT_EQ(imageWidths, (std::vector<float>{3, 6, 1, 2, 5}));
}

TEST_F(TextureAtlasExtendedTest, DisposeReleasesThePageTextureOnce) {
  auto p = page(R"(<SubTexture name="a" x="0" y="0" width="1" height="1" length="1"/>)");
  // Held across the disposal so that its state can still be asked for afterwards.
  auto texture = p->getTexture("a");
  // Counted just before the disposal, so the comparison covers the two dispose calls alone; the
  // second must release nothing more.
  const int released = renderer->texturesReleased();
  p->dispose();
  p->dispose();
  EXPECT_EQ(renderer->texturesReleased(), released + 1);
  // Disposal also empties the records, so later lookups act as they do for an unknown name.
  EXPECT_FALSE(p->getRegionInfo("a"));
  EXPECT_EQ(p->getTexture("a"), nullptr);
  EXPECT_TRUE(texture->isDisposed());
}

TEST(TextureExtended, FrameLengthAtLeastOneAndWholeOffsets) {
  // Offsets are cut towards zero, 2.9 to 2 and -2.9 to -2, and values beyond the int range stop at
  // its ends. Lengths below one become 1. This differs from the atlas's region info, which keeps
  // fractional offsets.
  struct Case {
    double offsetX, offsetY, frameLength;
    int x, y, length;
  } cases[] = {{0, 0, 0, 0, 0, 1},
               {0, 0, -5, 0, 0, 1},
               {2.9, -2.9, 3.6, 2, -2, 3},
               {1e12, -1e12, 7, 2147483647, -2147483647 - 1, 7}};
  for (const auto& c : cases) {
    TextureExtended t(nullptr, c.offsetX, c.offsetY, c.frameLength);
    EXPECT_EQ(t.offsetX, c.x);
    EXPECT_EQ(t.offsetY, c.y);
    EXPECT_EQ(t.frameLength, c.length);
  }
  EXPECT_EQ(TextureExtended().frameLength, 1);
}
